#include "presets/SafeTextFile.h"

bool writeTextFileSafely (const juce::File& target, const juce::String& text)
{
    if (target == juce::File() || target.isDirectory())
        return false;

    juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);
    {
        juce::FileOutputStream out (temporary.getFile(), 16384);
        if (out.failedToOpen())
            return false;
        const bool written = out.writeText (text, false, false, "\r\n");
        out.flush();
        if (! written || ! out.getStatus().wasOk())
            return false;
    }
    // The stream is closed here; a short file means the data never reached the disk.
    if (temporary.getFile().getSize() != (juce::int64) text.replace ("\r\n", "\n").replace ("\n", "\r\n").getNumBytesAsUTF8())
        return false;
    return temporary.overwriteTargetFileWithTemporary();
}

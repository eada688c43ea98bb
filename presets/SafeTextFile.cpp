/*
 * Writes whole files through a hidden temporary file beside the target. The byte-block and text
 * forms both end in the pointer-and-size form, which checks the open, the write, the flush and the
 * final size before the temporary replaces the target.
 */
#include "presets/SafeTextFile.h"

bool writeFileSafely (const juce::File& target, const void* data, size_t size)
{
    if (target == juce::File() || target.isDirectory())
        return false;

    juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);
    {
        // The inner scope closes the stream before the file size is read and the temporary is
        // moved over the target.
        juce::FileOutputStream out (temporary.getFile(), 16384);
        if (out.failedToOpen())
            return false;
        // An empty write counts as written, since there is nothing to write; the size check below
        // then expects zero bytes.
        const bool written = size == 0 || out.write (data, size);
        out.flush();
        if (! written || ! out.getStatus().wasOk())
            return false;
    }
    // The stream is closed here; a short file means the data never reached the disk.
    if (temporary.getFile().getSize() != (juce::int64) size)
        return false;
    return temporary.overwriteTargetFileWithTemporary();
}

bool writeFileSafely (const juce::File& target, const juce::MemoryBlock& bytes)
{
    return writeFileSafely (target, bytes.getData(), bytes.getSize());
}

bool writeTextFileSafely (const juce::File& target, const juce::String& text)
{
    juce::MemoryOutputStream bytes;
    bytes.writeText (text, false, false, "\r\n");
    return writeFileSafely (target, bytes.getData(), bytes.getDataSize());
}

/*
 * Picks where the state file choosers open: the last file's folder, then documents, then home,
 * else the working directory, and a legal file name built from the sound's name.
 */
#include "app/StateFiles.h"

namespace app::stateFiles
{
juce::File startFolder (const juce::File& lastFile)
{
    // A default-constructed `lastFile` (none saved or loaded yet) contributes an empty File, which
    // the check below skips.
    for (const auto& folder : { lastFile == juce::File() ? juce::File() : lastFile.getParentDirectory(),
                                juce::File::getSpecialLocation (juce::File::userDocumentsDirectory),
                                juce::File::getSpecialLocation (juce::File::userHomeDirectory) })
        if (folder != juce::File() && folder.isDirectory())
            return folder;
    return juce::File::getCurrentWorkingDirectory();
}

juce::File suggestedFile (const juce::File& lastFile, const juce::String& soundName)
{
    // A name made only of illegal characters or spaces ends up empty and takes the default.
    auto name = juce::File::createLegalFileName (soundName.trim()).trim();
    name = name.isEmpty() ? juce::String ("Orblith state") : name + " state";
    return startFolder (lastFile).getChildFile (name + suffix);
}
} // namespace app::stateFiles

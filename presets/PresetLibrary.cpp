#include "presets/DocumentInput.h"
#include "presets/PresetLibrary.h"
#include "presets/SafeTextFile.h"
#include "presets/UserPresetPath.h"

void PresetLibrary::rescan()
{
    presets = buildFactoryPresets();

    const auto folder = getPresetFolder();
    if (folder != juce::File() && folder.isDirectory())
    {
        // Hidden entries are skipped: an interrupted save leaves a hidden temporary file.
        const auto files = folder.findChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles, true,
                                                  "*.svpreset", juce::File::FollowSymlinks::noCycles);
        for (const auto& file : files)
        {
            // Only regular files of a document's size are read: a larger one is no preset, and a
            // FIFO or a link to a device would hang the start or read without end.
            juce::String text;
            PresetEntry entry;
            if (loadDocumentFile (file, text) && parsePresetEntry (text, entry))
            {
                entry.file = file;
                presets.push_back (std::move (entry));
            }
        }
    }

    sortPresetEntries (presets.begin(), presets.end());
}

int PresetLibrary::indexOf (const juce::String& genre, const juce::String& name) const
{
    for (size_t i = 0; i < presets.size(); ++i)
        if (presets[i].genre == genre && presets[i].name == name)
            return (int) i;
    return -1;
}

juce::File PresetLibrary::presetFolderIn (const juce::File& musicFolder)
{
    const auto path = musicFolder.getFullPathName();
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path) || musicFolder.isRoot())
        return {};
    return musicFolder.getChildFile ("Orblith").getChildFile ("Presets");
}

juce::File PresetLibrary::getPresetFolder()
{
    return presetFolderIn (juce::File::getSpecialLocation (juce::File::userMusicDirectory));
}

juce::File PresetLibrary::saveUserPreset (const juce::String& json, const juce::String& genre, const juce::String& name)
{
    const auto file = userPresetFile (getPresetFolder(), genre, name);
    if (file == juce::File())
        return {};

    const auto folder = file.getParentDirectory();
    if (! folder.createDirectory().wasOk() || ! folder.isDirectory())
        return {};
    if (! writeTextFileSafely (file, json))
        return {};

    rescan();
    return file;
}

juce::StringArray PresetLibrary::getCategories() const
{
    juce::StringArray categories;
    for (const auto& entry : presets)
        categories.addIfNotAlreadyThere (entry.category);
    categories.sortNatural();
    return categories;
}

juce::StringArray PresetLibrary::getGenres() const
{
    juce::StringArray genres;
    for (const auto& entry : presets)
        genres.addIfNotAlreadyThere (entry.genre);
    return genres;
}

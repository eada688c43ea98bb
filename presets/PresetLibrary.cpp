#include "presets/DocumentInput.h"
#include "presets/PresetLibrary.h"
#include "presets/PresetListing.h"
#include "presets/SafeTextFile.h"
#include "presets/UserPresetPath.h"

#include <algorithm>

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
            // FIFO or a link to a device would hang the start or read without end. Only what the
            // list shows is read; the load reads the rest.
            PresetEntry entry;
            if (readPresetListing (file, entry))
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

    // Only this file changed: its entry is replaced, or added in library order.
    PresetEntry entry;
    if (! readPresetListing (json, entry))
        return file;   // written, but not a preset the list could show
    entry.file = file;
    presets.erase (std::remove_if (presets.begin(), presets.end(), [&file] (const PresetEntry& e) { return ! e.isFactory && e.file == file; }),
                   presets.end());
    presets.insert (std::upper_bound (presets.begin(), presets.end(), entry, presetEntryLess), std::move (entry));
    return file;
}

bool PresetLibrary::readDocument (const PresetEntry& entry, juce::String& text)
{
    if (entry.isFactory || entry.file == juce::File())
    {
        text = entry.json;
        return text.isNotEmpty();
    }
    return loadDocumentFile (entry.file, text);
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

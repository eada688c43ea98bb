#pragma once

#include "presets/DocumentScan.h"
#include "presets/PresetEntry.h"

#include <juce_core/juce_core.h>

#include <vector>

// The catalogue of factory and user presets in library order, with the user's favourites and
// ratings. Message thread only.
class PresetLibrary
{
public:
    // Rebuilds the list: the factory presets, then every user preset file below the preset folder,
    // each read only as far as the list shows it.
    void rescan();
    // First entry with exactly this genre and name, -1 when none.
    int indexOf (const juce::String& genre, const juce::String& name) const;
    // <user's music folder>/Orblith/Presets, or an empty file when the music folder is unknown.
    static juce::File getPresetFolder();
    // The preset folder below a given music folder; empty when that folder is empty or the root.
    static juce::File presetFolderIn (const juce::File& musicFolder);
    // Writes a user preset file and adds its entry (or replaces the one of the same file) in
    // library order, without reading any other file; the written file, or an empty file on failure.
    juce::File saveUserPreset (const juce::String& json, const juce::String& genre, const juce::String& name);
    // The whole document of an entry: a factory preset's text, or a user preset's file read now
    // (the list holds only what it shows of it). False when there is none.
    static bool readDocument (const PresetEntry& entry, juce::String& text);
    juce::StringArray getCategories() const;
    juce::StringArray getGenres() const;

    // Favourites and ratings, kept by preset key in library.json beside the preset folder.
    bool isFavourite (const PresetEntry& entry) const;
    int getRating (const PresetEntry& entry) const;
    void setFavourite (const PresetEntry& entry, bool favourite);
    void setRating (const PresetEntry& entry, int stars);
    static juce::File getLibraryFile();
    void load();
    void save();

    std::vector<PresetEntry> presets;
    juce::StringArray favourites;
    juce::NamedValueSet ratings;

    // What library.json may hold: at most maxMarks favourites and maxMarks ratings, in a text within
    // libraryLimits (room for the ratings' members and as many others as still read back quickly).
    // load() refuses a file beyond either; save() never writes one.
    static constexpr int maxMarks = 32768;
    static const DocumentLimits libraryLimits;

private:
    // Set when library.json exists but cannot be read as marks (not a regular file, not JSON,
    // beyond the limits, or members of other types): it is kept aside as a new "library.json.bak"
    // (then "library.json(2).bak" and so on) before the first save replaces it.
    bool backupBeforeSave = false;
    // Members of library.json other than the marks (a later version's, or the user's own), in
    // their order: written back after the marks.
    juce::NamedValueSet otherMembers;

    // The text of library.json. Should the marks ever be more than reading back allows, marks give
    // way until it fits: first every mark of a preset the library does not hold, then the oldest.
    juce::String marksText();
};

// The embedded factory presets, parsed once per process.
const std::vector<PresetEntry>& buildFactoryPresets();

// The embedded factory presets parsed afresh, in set order; what buildFactoryPresets keeps.
std::vector<PresetEntry> readFactoryPresets();

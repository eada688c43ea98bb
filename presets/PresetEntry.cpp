/*
 * Reads a preset document's header into a library entry, orders entries and derives their key. The
 * text goes through parseDocument, so anything beyond the document limits or not JSON is refused
 * like a non-preset.
 */
#include "presets/PresetEntry.h"
#include "presets/DocumentInput.h"
#include "presets/PresetDocument.h"

#include <algorithm>

bool parsePresetEntry (const juce::String& json, PresetEntry& out)
{
    const auto document = parseDocument (json);
    if (documentFormat (document) != presetDocumentFormat)
        return false;

    out.name = document.getProperty ("name", "Untitled").toString();
    out.genre = document.getProperty ("genre", "User").toString();
    out.category = document.getProperty ("category", "Other").toString();
    out.author = document.getProperty ("author", {}).toString();
    // The whole text is kept, for readDocument to hand back later.
    out.json = json;
    return true;
}

bool presetEntryLess (const PresetEntry& a, const PresetEntry& b)
{
    if (const int c = a.genre.compareNatural (b.genre); c != 0)
        return c < 0;
    if (const int c = a.category.compareNatural (b.category); c != 0)
        return c < 0;
    if (const int c = a.name.compareNatural (b.name); c != 0)
        return c < 0;
    // Exact comparison separates texts that the natural order calls equal, such as names differing
    // only in case.
    if (const int c = a.genre.compare (b.genre); c != 0)
        return c < 0;
    if (const int c = a.category.compare (b.category); c != 0)
        return c < 0;
    if (const int c = a.name.compare (b.name); c != 0)
        return c < 0;
    return a.file.getFullPathName().compare (b.file.getFullPathName()) < 0;
}

void sortPresetEntries (std::vector<PresetEntry>::iterator first, std::vector<PresetEntry>::iterator last)
{
    std::sort (first, last, presetEntryLess);
}

juce::String presetKey (const PresetEntry& entry)
{
    // Entries with one genre and name but different categories share a key.
    return entry.genre + "/" + entry.name;
}

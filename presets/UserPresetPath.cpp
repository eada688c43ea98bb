/*
 * Turns typed genre and preset names into path parts and builds the preset file from them,
 * checking that the file lies two levels under the preset folder.
 */
#include "presets/UserPresetPath.h"

namespace
{
// Leaves room for ".svpreset" under the usual 255-byte limit of a file name.
constexpr int maxPartBytes = 200;
// Caps the characters before the byte loop below, so that loop drops only a few; 128 characters of
// up to four UTF-8 bytes each can still pass 200 bytes.
constexpr int maxPartCharacters = 128;

bool isForbidden (juce::juce_wchar c)
{
    return c < 0x20 || c == 0x7f || juce::String ("\"#@,;:<>*^|?\\/").containsChar (c);
}

juce::String trimSpacesAndDots (const juce::String& s)
{
    return s.trimCharactersAtStart (" .").trimCharactersAtEnd (" .");
}
} // namespace

juce::String cleanPresetPathPart (const juce::String& text, const juce::String& fallback)
{
    juce::String kept;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        if (! isForbidden (*p))
            kept << juce::String::charToString (*p);

    auto part = trimSpacesAndDots (kept);
    // Stripping and trimming repeat together, so "~ ~name" becomes " ~name", then "~name", and
    // ends as "name".
    while (part.startsWithChar ('~'))
        part = trimSpacesAndDots (part.substring (1));

    if (part.length() > maxPartCharacters)
        part = part.substring (0, maxPartCharacters);
    while (part.getNumBytesAsUTF8() > (size_t) maxPartBytes)
        part = part.dropLastCharacters (1);
    // Cutting to length may leave a space or dot at the end, which is trimmed again.
    part = trimSpacesAndDots (part);

    if (part.isEmpty() || part == "." || part == "..")
        return fallback;
    return part;
}

juce::File userPresetFile (const juce::File& presetFolder, const juce::String& genre, const juce::String& name)
{
    if (presetFolder == juce::File())
        return {};

    const auto folder = presetFolder.getChildFile (cleanPresetPathPart (genre, "User"));
    const auto file = folder.getChildFile (cleanPresetPathPart (name, "Untitled") + ".svpreset");
    // These parent checks reject any cleaned part that getChildFile would resolve anywhere but
    // directly inside the expected folder.
    if (file.getParentDirectory() != folder || ! folder.isAChildOf (presetFolder)
        || folder.getParentDirectory() != presetFolder)
        return {};
    return file;
}

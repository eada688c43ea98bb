#include "presets/DocumentInput.h"
#include "presets/PresetLibrary.h"
#include "presets/SafeTextFile.h"

#include <cmath>

bool PresetLibrary::isFavourite (const PresetEntry& entry) const
{
    return favourites.contains (presetKey (entry));
}

int PresetLibrary::getRating (const PresetEntry& entry) const
{
    const auto* value = ratings.getVarPointer (juce::Identifier (presetKey (entry)));
    if (value == nullptr)
        return 0;
    if (value->isDouble())
    {
        // A hand-edited file may hold any number; converting a huge one to int would be undefined.
        const double stars = (double) *value;
        return std::isfinite (stars) ? (int) juce::jlimit (-1.0e9, 1.0e9, stars) : 0;
    }
    return (int) *value;
}

void PresetLibrary::setFavourite (const PresetEntry& entry, bool favourite)
{
    const auto key = presetKey (entry);
    if (favourite)
        favourites.addIfNotAlreadyThere (key);
    else
        favourites.removeString (key);
    save();
}

void PresetLibrary::setRating (const PresetEntry& entry, int stars)
{
    const juce::Identifier key (presetKey (entry));
    if (stars > 0)
        ratings.set (key, juce::jmin (stars, 5));
    else
        ratings.remove (key);
    save();
}

juce::File PresetLibrary::getLibraryFile()
{
    const auto folder = getPresetFolder();
    if (folder == juce::File())
        return {};
    return folder.getParentDirectory().getChildFile ("library.json");
}

namespace
{
// True when the document is library.json as this program writes it: an object whose
// "favourites", when present, is an array of strings and whose "ratings", when present, is an
// object of numbers. Anything else would not survive a rewrite unchanged.
bool isMarksDocument (const juce::var& document)
{
    if (document.getDynamicObject() == nullptr)   // (an array also counts as an object to var)
        return false;
    const auto& favourites = document.getProperty ("favourites", {});
    if (! favourites.isVoid())
    {
        const auto* keys = favourites.getArray();
        if (keys == nullptr)
            return false;
        for (const auto& key : *keys)
            if (! key.isString())
                return false;
    }
    const auto& ratings = document.getProperty ("ratings", {});
    if (! ratings.isVoid())
    {
        auto* stars = ratings.getDynamicObject();
        if (stars == nullptr)
            return false;
        for (const auto& member : stars->getProperties())
            if (! (member.value.isInt() || member.value.isInt64() || member.value.isDouble()))
                return false;
    }
    return true;
}
} // namespace

void PresetLibrary::load()
{
    favourites.clear();
    ratings.clear();
    backupBeforeSave = false;

    const auto file = getLibraryFile();
    if (file == juce::File() || ! file.existsAsFile())
        return;

    juce::String text;
    const auto document = loadDocumentFile (file, text) ? parseDocument (text) : juce::var();
    // A file that is not the marks as written here is kept aside before the first rewrite.
    backupBeforeSave = ! isMarksDocument (document);
    if (! document.isObject())
        return;

    if (const auto* keys = document.getProperty ("favourites", {}).getArray())
        for (const auto& key : *keys)
            favourites.add (key.toString());

    if (auto* stars = document.getProperty ("ratings", {}).getDynamicObject())
        for (const auto& member : stars->getProperties())
            ratings.set (member.name, member.value);
}

void PresetLibrary::save()
{
    const auto file = getLibraryFile();
    if (file == juce::File())
        return;

    juce::Array<juce::var> keys;
    for (const auto& key : favourites)
        keys.add (key);
    auto* stars = new juce::DynamicObject();
    for (const auto& member : ratings)
        stars->setProperty (member.name, member.value);

    auto* root = new juce::DynamicObject();
    root->setProperty ("favourites", keys);
    root->setProperty ("ratings", juce::var (stars));

    file.getParentDirectory().createDirectory();
    if (backupBeforeSave && file.existsAsFile())
    {
        // Without its backup an unreadable file is not replaced: it may hold every mark by hand.
        // Each one gets a name of its own, so a later corruption never replaces an earlier backup.
        const auto backup = file.getParentDirectory().getNonexistentChildFile ("library.json", ".bak", true);
        if (! file.copyFileTo (backup))
            return;
    }
    backupBeforeSave = false;

    // A failed write leaves the previous file; the marks in memory stay as they are.
    writeTextFileSafely (file, juce::JSON::toString (juce::var (root), false, 15));
}

#include "presets/DocumentInput.h"
#include "presets/PresetLibrary.h"
#include "presets/SafeTextFile.h"

#include <cmath>
#include <set>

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
// Members of library.json beyond the ratings: "favourites", "ratings" and those of a later
// version or the user's own, with everything inside them.
constexpr int maxOtherMembers = 1024;

// As many favourites and ratings as library.json may hold: the same bound for reading and writing.
bool marksFit (int favouriteCount, int ratingCount)
{
    return favouriteCount <= PresetLibrary::maxMarks && ratingCount <= PresetLibrary::maxMarks;
}

// True when the document is library.json as this program writes it: an object whose
// "favourites", when present, is an array of strings and whose "ratings", when present, is an
// object of numbers, neither holding more than maxMarks. Anything else would not survive a
// rewrite unchanged.
bool isMarksDocument (const juce::var& document)
{
    if (document.getDynamicObject() == nullptr)   // (an array also counts as an object to var)
        return false;
    int favouriteCount = 0, ratingCount = 0;
    const auto& favourites = document.getProperty ("favourites", {});
    if (! favourites.isVoid())
    {
        const auto* keys = favourites.getArray();
        if (keys == nullptr)
            return false;
        for (const auto& key : *keys)
            if (! key.isString())
                return false;
        favouriteCount = keys->size();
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
        ratingCount = stars->getProperties().size();
    }
    return marksFit (favouriteCount, ratingCount);
}

// More marks than library.json may hold: the file is refused whole, as an unreadable one is.
bool holdsTooManyMarks (const juce::var& document)
{
    const auto* favourites = document.getProperty ("favourites", {}).getArray();
    auto* ratings = document.getProperty ("ratings", {}).getDynamicObject();
    return ! marksFit (favourites != nullptr ? favourites->size() : 0, ratings != nullptr ? ratings->getProperties().size() : 0);
}
} // namespace

// Reading the largest such file takes about half a second (the framework builds objects at a cost
// that grows with the square of their members).
const DocumentLimits PresetLibrary::libraryLimits { documentLimits.maxDepth, maxMarks + maxOtherMembers, documentLimits.maxValues,
                                                    documentLimits.maxBytes };

void PresetLibrary::load()
{
    favourites.clear();
    ratings.clear();
    otherMembers.clear();
    backupBeforeSave = false;

    const auto file = getLibraryFile();
    if (file == juce::File() || ! file.existsAsFile())
        return;

    juce::String text;
    const auto document = loadDocumentFile (file, text) ? parseDocument (text, libraryLimits) : juce::var();
    // A file that is not the marks as written here is kept aside before the first rewrite.
    backupBeforeSave = ! isMarksDocument (document);
    auto* root = document.getDynamicObject();
    if (root == nullptr || holdsTooManyMarks (document))
        return;

    for (const auto& member : root->getProperties())
    {
        if (member.name == juce::Identifier ("favourites"))
        {
            if (const auto* keys = member.value.getArray())
                for (const auto& key : *keys)
                    favourites.add (key.toString());
        }
        else if (member.name == juce::Identifier ("ratings"))
        {
            if (auto* stars = member.value.getDynamicObject())
                ratings = stars->getProperties();   // whole, in order: one by one costs the square
        }
        else
            otherMembers.set (member.name, member.value);
    }
}

juce::String PresetLibrary::marksText()
{
    const auto text = [this]
    {
        juce::Array<juce::var> keys;
        for (const auto& key : favourites)
            keys.add (key);
        auto* root = new juce::DynamicObject();
        root->setProperty ("favourites", keys);
        auto* stars = new juce::DynamicObject();
        stars->getProperties() = ratings;   // whole: one by one costs the square of the count
        root->setProperty ("ratings", juce::var (stars));
        for (const auto& member : otherMembers)
            root->setProperty (member.name, member.value);
        return juce::JSON::toString (juce::var (root), false, 15);
    };

    // What load() accepts: the same bounds on the marks, the same limits on the text.
    const auto readsBack = [this] (const juce::String& written)
    { return marksFit (favourites.size(), ratings.size()) && documentTextIsSafe (written, libraryLimits); };

    auto result = text();
    if (readsBack (result))
        return result;

    // Beyond what reading back allows: the marks of presets the library does not hold go first.
    std::set<juce::String> present;
    for (const auto& entry : presets)
        present.insert (presetKey (entry));
    const auto isGone = [&present] (const juce::String& key) { return present.count (key) == 0; };
    juce::StringArray keptFavourites;
    for (const auto& key : favourites)
        if (! isGone (key))
            keptFavourites.add (key);
    favourites = keptFavourites;
    juce::NamedValueSet keptRatings;
    for (const auto& member : ratings)
        if (! isGone (member.name.toString()))
            keptRatings.set (member.name, member.value);
    ratings = keptRatings;

    // Then the oldest beyond the count allowed.
    if (ratings.size() > maxMarks)
    {
        // Few beyond it (marks come one at a time): removed one by one, each at the cost of the count.
        juce::Array<juce::Identifier> oldest;
        for (int i = 0; i < ratings.size() - maxMarks; ++i)
            oldest.add (ratings.getName (i));
        for (const auto& key : oldest)
            ratings.remove (key);
    }
    if (favourites.size() > maxMarks)
        favourites.removeRange (0, favourites.size() - maxMarks);

    // Then, should the text still be too large, the oldest a quarter at a time until it fits.
    for (result = text(); ! readsBack (result); result = text())
    {
        if (ratings.size() > 0)
        {
            juce::NamedValueSet newer;
            for (int i = juce::jmax (1, ratings.size() / 4); i < ratings.size(); ++i)
                newer.set (ratings.getName (i), ratings.getValueAt (i));
            ratings = newer;
        }
        else if (favourites.size() > 0)
            favourites.removeRange (0, juce::jmax (1, favourites.size() / 4));
        else
            otherMembers.clear();
    }
    return result;
}

void PresetLibrary::save()
{
    const auto file = getLibraryFile();
    if (file == juce::File())
        return;
    const auto text = marksText();

    file.getParentDirectory().createDirectory();
    if (backupBeforeSave && file.existsAsFile())
    {
        // Without its backup an unreadable file is not replaced: it may hold every mark by hand.
        // Each one gets a name of its own, so a later corruption never replaces an earlier backup.
        // A regular file is copied; anything else (a FIFO, a link to a device) is never opened,
        // just moved aside.
        const auto backup = file.getParentDirectory().getNonexistentChildFile ("library.json", ".bak", true);
        if (! (isRegularFile (file) ? file.copyFileTo (backup) : file.moveFileTo (backup)))
            return;
    }
    backupBeforeSave = false;

    // A failed write leaves the previous file; the marks in memory stay as they are.
    writeTextFileSafely (file, text);
}

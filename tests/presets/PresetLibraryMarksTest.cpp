/*
 * Checks how the preset library keeps favourites and ratings in library.json inside a test home.
 * Marks are keyed by "genre/name", each change through setFavourite or setRating rewrites the
 * file, and a later library that loads it sees the same marks. The tests cover clamping of ratings
 * when set and lenient reading of hand-edited values. They also check that unknown members are
 * written back and that limits apply to what may be read and written. A file that could not be
 * read is copied aside before the first save replaces it. Results are read through a second
 * PresetLibrary or straight from the file.
 */
#include "presets/DocumentScan.h"
#include "presets/PresetLibrary.h"
#include "tests/support/ScopedTestHome.h"
#include "tests/presets/HostileDocuments.h"

#include <gtest/gtest.h>

namespace
{
// A user entry gets a file path and a factory entry none; only genre and name form the mark's key.
PresetEntry markedEntry (const juce::String& genre, const juce::String& name, bool factory = false)
{
    PresetEntry e;
    e.genre = genre;
    e.name = name;
    e.isFactory = factory;
    if (! factory)
        e.file = juce::File ("/tmp/" + name + ".svpreset");
    return e;
}

juce::var storedMarks()
{
    // Reads the file directly, bypassing the library, to see what was actually written.
    return juce::JSON::parse (PresetLibrary::getLibraryFile().loadFileAsString());
}

class PresetMarksTest : public ::testing::Test
{
protected:
    ScopedTestHome home;
    // Initialised after home by declaration order, so the path is taken inside the test home.
    juce::File libraryFile = PresetLibrary::getLibraryFile();
};
} // namespace

TEST_F (PresetMarksTest, FavouritesAreKeyedByGenreAndNameAndPersist)
{
    PresetLibrary library;
    library.load();
    EXPECT_TRUE (library.favourites.isEmpty());
    // Loading with no file leaves it absent; only a change creates it.
    EXPECT_FALSE (libraryFile.exists());

    const auto factory = markedEntry ("House", "Velvet Bass", true);
    const auto user = markedEntry ("House", "Velvet Bass");
    library.setFavourite (factory, true);
    // Setting the same mark twice keeps one entry.
    library.setFavourite (factory, true);
    EXPECT_EQ (library.favourites, juce::StringArray ("House/Velvet Bass"));
    EXPECT_TRUE (library.isFavourite (user)) << "a factory and a user preset with the same key share the mark";
    // Keys compare with case, so "house" is another key.
    EXPECT_FALSE (library.isFavourite (markedEntry ("house", "Velvet Bass")));

    // The first change creates the folder and writes the file.
    ASSERT_TRUE (libraryFile.existsAsFile());
    EXPECT_EQ (libraryFile.getParentDirectory(), home.folder().getChildFile ("Music/Orblith"));
    const auto stored = storedMarks();
    ASSERT_EQ (stored["favourites"].size(), 1);
    EXPECT_EQ (stored["favourites"][0].toString(), "House/Velvet Bass");
    // The file is written with CR LF line breaks.
    EXPECT_TRUE (libraryFile.loadFileAsString().contains ("\r\n"));

    PresetLibrary later;
    later.load();
    EXPECT_TRUE (later.isFavourite (factory));
    // Clearing through the user entry clears the factory mark too, since the key is the same.
    later.setFavourite (user, false);
    EXPECT_FALSE (later.isFavourite (factory));
    EXPECT_EQ (storedMarks()["favourites"].size(), 0);
}

TEST_F (PresetMarksTest, RatingsClampWhenSetAndRemoveAtZero)
{
    PresetLibrary library;
    library.load();
    const auto a = markedEntry ("Trance", "Gate Pad");
    const auto b = markedEntry ("Trap", "808 Classic");

    struct Step
    {
        const PresetEntry& target;
        int stars;
        int expected;
    };
    // Traced: 3 stays 3, 7 clamps to 5, 0 removes a's rating, -1 on b gives 0 and removes it, and
    // a ends at 2.
    const std::vector<Step> steps { { a, 3, 3 }, { a, 7, 5 }, { b, 1, 1 }, { a, 0, 0 }, { b, -1, 0 }, { a, 2, 2 } };
    for (const auto& step : steps)
    {
        library.setRating (step.target, step.stars);
        EXPECT_EQ (library.getRating (step.target), step.expected) << step.stars;
    }

    PresetLibrary later;
    later.load();
    EXPECT_EQ (later.getRating (a), 2);
    EXPECT_EQ (later.getRating (b), 0);
    const auto ratings = storedMarks()["ratings"];
    EXPECT_TRUE (ratings["Trance/Gate Pad"].isInt());
    // A rating of zero leaves no member for that key in the file.
    EXPECT_FALSE (ratings.hasProperty ("Trap/808 Classic"));
}

TEST_F (PresetMarksTest, HandEditedFileIsReadAsItIs)
{
    ASSERT_TRUE (libraryFile.getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE (libraryFile.replaceWithText (R"({"favourites": ["A/x", "A/x", "B/y"],
        "ratings": {"A/x": 9, "B/y": "4", "C/z": 2.9, "D/w": 1e300, "E/v": [1]}, "other": 1})"));

    PresetLibrary library;
    library.load();
    // Duplicates in the list are read as they are, giving three.
    EXPECT_EQ (library.favourites.size(), 3);
    // Reading does not clamp: 9 stays 9, the text "4" gives 4, 2.9 truncates to 2, 1e300 is capped
    // at 1000000000, and a list gives 0.
    EXPECT_EQ (library.getRating (markedEntry ("A", "x")), 9);
    EXPECT_EQ (library.getRating (markedEntry ("B", "y")), 4);
    EXPECT_EQ (library.getRating (markedEntry ("C", "z")), 2);
    EXPECT_EQ (library.getRating (markedEntry ("D", "w")), 1000000000);
    EXPECT_EQ (library.getRating (markedEntry ("E", "v")), 0);

    library.setFavourite (markedEntry ("A", "x"), false);
    // Clearing A/x removes both copies of it.
    EXPECT_EQ (library.favourites, juce::StringArray ("B/y"));
    // Marks of presets that do not exist now are written back unchanged.
    EXPECT_EQ ((int) storedMarks()["ratings"]["A/x"], 9);
}

// Ratings of presets that are gone are kept, so the file only grows: whatever the writer writes,
// the next start reads back whole, and what it does not know of stays in it.
TEST_F (PresetMarksTest, AFileTheProgramWroteAlwaysReadsBack)
{
    ASSERT_TRUE (libraryFile.getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE (libraryFile.replaceWithText (R"({"favourites": ["A/x"], "ratings": {"A/x": 4}, "theme": {"hue": 3}, "version": 7})"));

    PresetLibrary library;
    library.load();
    // Set straight into the map, so nothing is saved until the favourite below; 19999 % 79 is 12
    // and 1 + 19999 % 5 is 5, which the checks read back.
    for (int i = 0; i < 20000; ++i)
        library.ratings.set ("Genre " + juce::String (i % 79) + "/Preset " + juce::String (i), 1 + i % 5);
    library.setFavourite (markedEntry ("B", "y"), true);

    PresetLibrary later;
    later.load();
    // The 20000 added ratings plus the A/x one from the file.
    EXPECT_EQ (later.ratings.size(), 20001);
    EXPECT_EQ (later.getRating (markedEntry ("A", "x")), 4);
    EXPECT_EQ (later.getRating (markedEntry ("Genre 12", "Preset 19999")), 5);
    EXPECT_EQ (later.favourites, juce::StringArray ({ "A/x", "B/y" }));
    const auto stored = storedMarks();
    const auto& members = stored.getDynamicObject()->getProperties();
    ASSERT_EQ (members.size(), 4);
    // Unknown members keep their place after favourites and ratings.
    EXPECT_EQ (members.getName (2).toString(), "theme");
    EXPECT_EQ ((int) stored["theme"]["hue"], 3);
    EXPECT_EQ ((int) stored["version"], 7);
    // A file that read correctly is not backed up.
    EXPECT_TRUE (libraryFile.getParentDirectory().findChildFiles (juce::File::findFiles, false, "*.bak").isEmpty());

    // Marks beyond what reading back allows: those of presets that are gone give way.
    PresetLibrary crowded;
    const PresetEntry kept = markedEntry ("House", "Kept");
    crowded.presets.push_back (kept);
    // maxMembers ratings of presets not in the list, plus one for the only preset present, exceed
    // what reading back allows, so the save drops the "Gone" ones.
    for (int i = 0; i < PresetLibrary::libraryLimits.maxMembers; ++i)
        crowded.ratings.set ("Gone/" + juce::String (i), 2);
    crowded.setFavourite (markedEntry ("Gone", "0"), true);
    crowded.setRating (kept, 4);
    // Checks the written text against the same limits reading uses.
    EXPECT_TRUE (documentTextIsSafe (libraryFile.loadFileAsString(), PresetLibrary::libraryLimits));
    PresetLibrary last;
    last.load();
    EXPECT_EQ (last.getRating (kept), 4);
    EXPECT_EQ (last.ratings.size(), 1);
    EXPECT_EQ (crowded.ratings.size(), 1) << "what is in memory is what was written";
    // The favourite of a gone preset is dropped along with the ratings.
    EXPECT_TRUE (last.favourites.isEmpty());
}

TEST_F (PresetMarksTest, MalformedFileGivesNoMarksAndIsKeptAsBackup)
{
    // The missing comma between the two members makes this unreadable JSON.
    const juce::String typo = R"({"favourites": ["A/x"] "ratings": {"A/x": 5}})";
    ASSERT_TRUE (libraryFile.getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE (libraryFile.replaceWithText (typo));

    PresetLibrary library;
    library.load();
    EXPECT_TRUE (library.favourites.isEmpty());
    EXPECT_EQ (library.ratings.size(), 0);

    library.setFavourite (markedEntry ("B", "y"), true);
    // The first save after a failed load copies the old text to library.json.bak before writing.
    const auto backup = libraryFile.getSiblingFile ("library.json.bak");
    ASSERT_TRUE (backup.existsAsFile());
    EXPECT_EQ (backup.loadFileAsString(), typo);
    EXPECT_EQ (storedMarks()["favourites"][0].toString(), "B/y");

    // Only once: the next save does not replace the backup with the new, valid file.
    library.setRating (markedEntry ("B", "y"), 4);
    EXPECT_EQ (backup.loadFileAsString(), typo);

    // Members of the wrong type leave just that list empty.
    ASSERT_TRUE (libraryFile.replaceWithText (R"({"favourites": {"A/x": 1}, "ratings": {"A/x": 3}})"));
    library.load();
    EXPECT_TRUE (library.favourites.isEmpty());
    // Ratings still read when favourites had the wrong type.
    EXPECT_EQ (library.getRating (markedEntry ("A", "x")), 3);
}

TEST_F (PresetMarksTest, EveryUnreadableFileIsKeptAsideUnderANewName)
{
    ASSERT_TRUE (libraryFile.getParentDirectory().createDirectory().wasOk());
    struct Row
    {
        const char* what;
        std::string bytes;
    };
    std::vector<Row> rows {
        { "syntax", R"({"favourites": ["A/x"] "ratings": {"A/x": 5}})" },
        { "favourites not a list", R"({"favourites": "A/x", "ratings": {"A/x": 5}})" },
        { "a favourite not a text", R"({"favourites": ["A/x", 7], "ratings": {}})" },
        { "ratings not an object", R"({"favourites": [], "ratings": [5]})" },
        { "a rating not a number", R"({"favourites": [], "ratings": {"A/x": "5"}})" },
        { "not an object", R"(["A/x"])" },
    };
    // Adds the hostile documents as further rows, each under its own name.
    for (const auto& document : hostileDocuments())
        rows.push_back ({ document.name, document.bytes });

    // Each file is copied aside before the save that replaces it, and no copy replaces another.
    std::vector<juce::File> backups;
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        // Written as raw bytes, so documents that are not UTF-8 or are very large reach the file
        // exactly.
        ASSERT_TRUE (libraryFile.replaceWithData (row.bytes.data(), row.bytes.size()));
        PresetLibrary library;
        library.load();
        library.setFavourite (markedEntry ("B", "y"), true);
        EXPECT_TRUE (library.favourites.contains ("B/y"));
        EXPECT_TRUE (storedMarks()["favourites"].getArray()->contains ("B/y"));

        // One new .bak per row: the count grows by one, and the new file is the one not seen
        // before.
        const auto found = libraryFile.getParentDirectory().findChildFiles (juce::File::findFiles, false, "*.bak");
        ASSERT_EQ ((size_t) found.size(), backups.size() + 1);
        for (const auto& file : found)
            if (std::find (backups.begin(), backups.end(), file) == backups.end())
                backups.push_back (file);
        juce::MemoryBlock kept;
        ASSERT_TRUE (backups.back().loadFileAsData (kept));
        // Compares the copy's length as well as its content with the original bytes.
        EXPECT_EQ (kept.toString().toStdString().size(), row.bytes.size());
        EXPECT_TRUE (kept.matches (row.bytes.data(), row.bytes.size()));
    }
    EXPECT_EQ (backups.front().getFileName(), "library.json.bak");
    // The second copy gets "(2)" before the extension instead of replacing the first.
    EXPECT_EQ (backups[1].getFileName(), "library.json(2).bak");

    // The marks as written here need no backup.
    PresetLibrary library;
    library.load();
    library.setRating (markedEntry ("B", "y"), 3);
    // Saving over a file this library wrote and read back adds no backup.
    EXPECT_EQ (libraryFile.getParentDirectory().findChildFiles (juce::File::findFiles, false, "*.bak").size(), (int) backups.size());
}

// As many favourites or ratings as library.json may hold read back, a change keeps them all and
// writes them back; one more and the file is refused whole, as an unreadable one is, and kept
// aside before the first change replaces it.
TEST_F (PresetMarksTest, TheLargestFileReadsAndOneMarkMoreIsRefusedAndKept)
{
    ASSERT_TRUE (libraryFile.getParentDirectory().createDirectory().wasOk());
    // Key i is "Genre i % 79/Preset i", spread over 79 genres as in the set.
    const auto keyOf = [] (int i) { return "Genre " + juce::String (i % 79) + "/Preset " + juce::String (i); };
    for (const bool rated : { true, false })
        for (const int count : { PresetLibrary::maxMarks, PresetLibrary::maxMarks + 1 })
        {
            SCOPED_TRACE (juce::String (count) + (rated ? " ratings" : " favourites"));
            // Clears backups from the previous round, so each round starts with none.
            for (const auto& old : libraryFile.getParentDirectory().findChildFiles (juce::File::findFiles, false, "*.bak"))
                ASSERT_TRUE (old.deleteFile());

            juce::StringArray members;
            for (int i = 0; i < count; ++i)
                members.add (rated ? "\"" + keyOf (i) + "\": " + juce::String (1 + i % 5) : "\"" + keyOf (i) + "\"");
            // The other list holds a single mark, so each round fills only one list to the limit.
            const auto text = (rated ? "{\"favourites\": [\"A/x\"],\r\n \"ratings\": {" : "{\"ratings\": {\"A/x\": 2},\r\n \"favourites\": [")
                              + members.joinIntoString (", ") + (rated ? "}}" : "]}");
            // No byte-order header, and the null line-ending argument keeps the CR LF as written.
            ASSERT_TRUE (libraryFile.replaceWithText (text, false, false, nullptr));

            PresetLibrary library;
            library.load();
            const int marks = rated ? library.ratings.size() : library.favourites.size();
            const auto last = markedEntry ("Genre " + juce::String ((count - 1) % 79), "Preset " + juce::String (count - 1));
            if (count <= PresetLibrary::maxMarks)
            {
                EXPECT_EQ (marks, count);
                EXPECT_TRUE (rated ? library.getRating (last) == 1 + (count - 1) % 5 : library.isFavourite (last));
                // A change to one mark writes every mark back, with no backup of a file that was fine.
                if (rated)
                    library.setRating (last, 5);
                else
                    library.setFavourite (markedEntry ("A", "x"), false);
                PresetLibrary later;
                later.load();
                EXPECT_EQ (rated ? later.ratings.size() : later.favourites.size(), count);
                EXPECT_TRUE (rated ? later.getRating (last) == 5 : later.isFavourite (last));
                EXPECT_TRUE (libraryFile.getParentDirectory().findChildFiles (juce::File::findFiles, false, "*.bak").isEmpty());
            }
            else
            {
                // One mark too many refuses the whole file, so the other list is empty as well.
                EXPECT_EQ (library.ratings.size(), 0);
                EXPECT_TRUE (library.favourites.isEmpty());
                // The first change writes a new file, but only once the refused one is kept as it was.
                library.setFavourite (markedEntry ("B", "y"), true);
                const auto backup = libraryFile.getSiblingFile ("library.json.bak");
                ASSERT_TRUE (backup.existsAsFile());
                EXPECT_EQ (backup.loadFileAsString(), text);
                // The new file holds just the favourite added after the refusal.
                EXPECT_EQ (storedMarks()["favourites"].size(), 1);
            }
        }
}

// Adding a mark to a library already at the most it may hold lets the oldest one go, and no other.
TEST_F (PresetMarksTest, AMarkBeyondTheMostLetsTheOldestGo)
{
    // Never loaded, so setRating below writes these marks to a fresh file.
    PresetLibrary library;
    // Every rated preset is present, so no mark goes for being gone and the limit must be met by
    // age.
    for (int i = 0; i < PresetLibrary::maxMarks; ++i)
    {
        library.presets.push_back (markedEntry ("G", juce::String (i)));
        library.ratings.set ("G/" + juce::String (i), 3);
    }
    const auto newest = markedEntry ("G", "new");
    library.presets.push_back (newest);
    // One past the most: G/0, set first, is dropped and G/1 stays.
    library.setRating (newest, 4);

    PresetLibrary later;
    later.load();
    EXPECT_EQ (later.ratings.size(), PresetLibrary::maxMarks);
    EXPECT_EQ (later.getRating (markedEntry ("G", "0")), 0);
    EXPECT_EQ (later.getRating (markedEntry ("G", "1")), 3);
    EXPECT_EQ (later.getRating (newest), 4);
}

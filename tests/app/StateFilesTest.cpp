#include "app/StateFiles.h"
#include "tests/support/ScopedTestHome.h"

#include <gtest/gtest.h>

TEST (StateFiles, TheSaveChooserSuggestsAFileNamedAfterTheSoundInAFolderThatExists)
{
    ScopedTestHome home;
    const auto documents = home.folder().getChildFile ("Documents");

    // No documents folder yet (a fresh home): the home folder, never a file named "Documents".
    auto suggested = app::stateFiles::suggestedFile ({}, "Init");
    EXPECT_EQ (suggested, home.folder().getChildFile ("Init state.json"));

    ASSERT_TRUE (documents.createDirectory());
    suggested = app::stateFiles::suggestedFile ({}, "Init");
    EXPECT_EQ (suggested, documents.getChildFile ("Init state.json"));
    EXPECT_FALSE (suggested.isDirectory());

    // The folder of the last state file, once there is one; names the file system would refuse
    // are made legal, and a sound without a name still gives a name.
    const auto sets = home.folder().getChildFile ("Sets");
    ASSERT_TRUE (sets.createDirectory());
    EXPECT_EQ (app::stateFiles::suggestedFile (sets.getChildFile ("gig.json"), "Acid: Lead/2"),
               sets.getChildFile ("Acid Lead2 state.json"));
    EXPECT_EQ (app::stateFiles::suggestedFile (sets.getChildFile ("gig.json"), "  "), sets.getChildFile ("Orblith state.json"));

    // A last file whose folder has gone: back to the documents folder.
    EXPECT_EQ (app::stateFiles::startFolder (home.folder().getChildFile ("gone/gig.json")), documents);
}

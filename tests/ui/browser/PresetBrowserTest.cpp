/*
 * Tests of the preset browser, driven through the BrowserFixture's browser, processor, library()
 * and helpers such as settle(), clickRow(), entryOfRow() and the closes counter. The tests change
 * the controls: category chips, genre list, search box, top-rated button and keys. Calls that
 * change a control are followed by settle(), or by a direct refilter(), before browser->filtered
 * is read. That list holds positions into library().presets and is checked against fixed values or
 * against ui::filterPresets. Other tests click row zones, send state broadcasts, or paint the
 * browser and probe pixels at fixed coordinates.
 */
#include "generator/AuditionPattern.h"
#include "presets/FactoryPresetResources.h"
#include "ui/browser/BrowserRows.h"
#include "ui/browser/PresetRowZones.h"
#include "ui/look/Palette.h"
#include "tests/ui/browser/BrowserFixture.h"
#include "tests/ui/support/ComponentPainting.h"
#include "tests/ui/support/KeyDelivery.h"
#include "tests/ui/support/PixelProbe.h"
#include "tests/ui/support/RepaintCounter.h"
#include "tests/ui/support/Screenshots.h"

namespace
{
using Browser = uitest::BrowserFixture;

// Gathers the chips' button texts in on-screen order, so a whole label set is compared in one
// expectation.
juce::StringArray chipTexts (const ui::PresetBrowser& browser)
{
    juce::StringArray texts;
    for (const auto& chip : browser.getCategoryChips())
        texts.add (chip->getButtonText());
    return texts;
}

TEST_F (Browser, RebuildFiltersOnTheFactorySet)
{
    // The chip labels, the 80 genres and the 1216 count below all assume the full factory set is
    // loaded.
    ASSERT_EQ ((int) library().presets.size(), presetResourceCount) << "the full factory set";
    const auto& chips = browser->getCategoryChips();
    EXPECT_EQ (chipTexts (*browser), juce::StringArray ({ "All", "Arp", "Bass", "Bell", "Chord", "FX", "Keys", "Lead", "Pad",
                                                          "Pluck", "Stab", "Favourites" }));
    // Chip widths follow label order, with a 4 px gap after each chip starting from x 250. The
    // widths sum to 672 and the eleven gaps to 44, so the last chip ends at 250 + 716 = 966.
    const int widths[] = { 46, 46, 54, 54, 62, 38, 54, 54, 46, 62, 54, 102 };
    int x = 250;
    for (size_t i = 0; i < chips.size(); ++i)
    {
        EXPECT_EQ (chips[i]->getBounds(), juce::Rectangle<int> (x, 84, widths[i], 24)) << chips[i]->getButtonText();
        EXPECT_TRUE (chips[i]->getClickingTogglesState());
        // All chips share radio group 77, so toggling one clears the rest; "All" starts toggled.
        EXPECT_EQ (chips[i]->getRadioGroupId(), 77);
        x += widths[i] + 4;
    }
    EXPECT_EQ (chips.back()->getRight(), 966);
    EXPECT_TRUE (chips.front()->getToggleState());

    const auto& genres = browser->getGenres();
    // Row 0 is the "All Genres" entry, so 79 real genres follow it.
    ASSERT_EQ (genres.size(), 80);
    EXPECT_EQ (genres[0], "All Genres");
    EXPECT_EQ (genres[1], "90s Rave");
    EXPECT_EQ (browser->getGenreList().getSelectedRow(), 0);
    // With genre row 0 and the "All" chip, nothing is filtered out.
    EXPECT_EQ ((int) browser->filtered.size(), presetResourceCount);

    // A genre and a chip chosen; a rebuild keeps the genre row and returns to "All".
    browser->getGenreList().selectRow (5);
    // Index 2 is "Bass" in the label order checked above.
    chips[2]->triggerClick();
    settle();
    ASSERT_TRUE (chips[2]->getToggleState());
    // Copied so its size can be compared after the rebuild.
    const auto before = browser->filtered;
    ASSERT_FALSE (before.empty());
    for (const int position : before)
    {
        EXPECT_EQ (library().presets[(size_t) position].genre, genres[5]);
        EXPECT_EQ (library().presets[(size_t) position].category, "Bass");
    }

    // After the rebuild the genre row survives but the chip falls back to "All". The result is
    // then narrowed by genre alone, so it must be strictly larger than the genre-plus-Bass set.
    // This holds only if genre 5 has presets outside Bass.
    browser->rebuildFilters();
    browser->refilter();
    EXPECT_EQ (browser->getGenreList().getSelectedRow(), 5);
    EXPECT_TRUE (browser->getCategoryChips().front()->getToggleState());
    EXPECT_EQ (browser->getCategoryChips().size(), 12u);
    for (const int position : browser->filtered)
        EXPECT_EQ (library().presets[(size_t) position].genre, genres[5]);
    EXPECT_GT (browser->filtered.size(), before.size());
}

TEST_F (Browser, RowZeroNoSelectionAndVanishedRowsAllMeanEveryGenre)
{
    // Kept as size_t to compare directly with filtered.size().
    const auto all = (size_t) presetResourceCount;
    // Row 3 is a real genre, so some presets drop out.
    browser->getGenreList().selectRow (3);
    EXPECT_LT (browser->filtered.size(), all);
    browser->getGenreList().deselectAllRows();
    EXPECT_EQ (browser->filtered.size(), all);
    browser->getGenreList().selectRow (0);
    EXPECT_EQ (browser->filtered.size(), all);

    // The selected row lies past the genres (they shrank under it).
    browser->getGenreList().selectRow (7);
    // Row 7 stays selected while the genre array shrinks to two entries. Refilter must treat the
    // now out-of-range row as "every genre" rather than reading past the array.
    browser->genres = juce::StringArray ("All Genres", "Acid");
    browser->refilter();
    EXPECT_EQ (browser->filtered.size(), all);
}

TEST_F (Browser, SearchFavouritesAndTopRatedFollowTheControls)
{
    // Blanks around the text and mixed case. The browser's result must equal filterPresets given
    // the trimmed text.
    browser->getSearchBox().setText ("  rave BASS ", juce::sendNotification);
    settle();
    ui::PresetFilter expected;
    expected.search = "rave BASS";
    EXPECT_EQ (browser->filtered, ui::filterPresets (library(), expected));
    EXPECT_FALSE (browser->filtered.empty());
    // The count text is the filtered size over the factory total, e.g. "12 / 1216 presets" for
    // twelve matches.
    EXPECT_EQ (browser->getCountText(), juce::String ((int) browser->filtered.size()) + " / 1216 presets");
    // Cleared so the search does not narrow the favourite and rating checks that follow.
    browser->getSearchBox().setText ({}, juce::sendNotification);
    settle();

    // Two favourites in different categories and three ratings.
    library().setFavourite (library().presets[10], true);
    library().setFavourite (library().presets[500], true);
    library().setRating (library().presets[700], 4);
    library().setRating (library().presets[20], 2);
    library().setRating (library().presets[900], 4);

    // The last chip is "Favourites": exactly the two marked presets, in library order.
    browser->getCategoryChips().back()->triggerClick();
    settle();
    EXPECT_EQ (browser->filtered, (std::vector<int> { 10, 500 }));

    // Back to "All", then top rated: every preset stays. The two 4-star presets (700, 900) come
    // first in library order, then the 2-star one (20), then the unrated ones from position 0 on.
    browser->getCategoryChips().front()->triggerClick();
    browser->getTopRatedButton().triggerClick();
    settle();
    ASSERT_TRUE (browser->getTopRatedButton().getToggleState());
    ASSERT_EQ (browser->filtered.size(), (size_t) presetResourceCount);
    EXPECT_EQ (std::vector<int> (browser->filtered.begin(), browser->filtered.begin() + 5), (std::vector<int> { 700, 900, 20, 0, 1 }));
}

TEST_F (Browser, StarAndRatingClicksMarkWithoutLoading)
{
    const auto& entry = entryOfRow (2);
    // Zone positions are derived from the drawing width, not from the row width itself.
    const float w = ui::presetRowDrawWidth (rowWidth());
    ASSERT_EQ (rowWidth(), 900) << "1216 rows need the scroll bar";

    // x 12 lies in the favourite star column. The mark must also reach the library file under the
    // preset's key.
    clickRow (2, 12);
    EXPECT_TRUE (library().isFavourite (entry));
    EXPECT_TRUE (PresetLibrary::getLibraryFile().loadFileAsString().contains (presetKey (entry)));
    // A second click in the same column clears the favourite.
    clickRow (2, 25);
    EXPECT_FALSE (library().isFavourite (entry));

    // Rating zone start plus two and a half 16 px cells is the middle of the third star. With the
    // scroll bar the zone starts at 539.4, so this gives 579, and adding 16 gives 595, the middle
    // of the fourth.
    const int thirdStar = (int) (ui::ratingZoneStart (w) + 2.5f * 16.0f);
    clickRow (2, thirdStar);
    EXPECT_EQ (library().getRating (entry), 3);
    clickRow (2, thirdStar + 16);
    EXPECT_EQ (library().getRating (entry), 4);
    // Clicking the star that matches the current rating resets it to 0.
    clickRow (2, thirdStar + 16);
    EXPECT_EQ (library().getRating (entry), 0) << "the same star clears";

    // -1 means no library preset was loaded by any of the clicks above.
    EXPECT_EQ (processor.currentPresetIndex, -1) << "marking loads nothing";
    EXPECT_EQ (processor.getPresetInfo().name, "Init");
}

TEST_F (Browser, AuditionButtonLoadsAndStagesTheCategorysPhrase)
{
    browser->getCategoryChips()[2]->triggerClick();   // "Bass"
    settle();
    ASSERT_FALSE (browser->filtered.empty());
    const auto& entry = entryOfRow (0);
    ASSERT_EQ (entry.category, "Bass");

    const float w = ui::presetRowDrawWidth (rowWidth());
    // Inside the audition button: this both loads the row's preset and stages the Bass phrase.
    clickRow (0, (int) ui::auditionZoneStart (w) + 13);
    EXPECT_EQ (processor.currentPresetIndex, browser->filtered[0]);
    EXPECT_EQ (processor.getPresetInfo().name, entry.name);

    const auto pattern = sv::auditionPattern ("Bass");
    // The staged count must be twice the pattern's length, and the first staged event must be the
    // pattern's first note as a note-on.
    ASSERT_EQ (processor.auditionStagedCount, (int) pattern.size() * 2);
    EXPECT_TRUE (processor.auditionPending.load());
    EXPECT_EQ (processor.auditionStaged[0].note, pattern[0].note);
    EXPECT_TRUE (processor.auditionStaged[0].noteOn);

    // A click beside the button loads the next row and plays nothing new.
    processor.stopAudition();
    // 20 px left of the button lies in the load zone.
    clickRow (1, (int) ui::auditionZoneStart (w) - 20);
    EXPECT_EQ (processor.currentPresetIndex, browser->filtered[1]);
    EXPECT_EQ (processor.auditionStagedCount, 0);
}

TEST_F (Browser, DoubleClickLoadsAndCloses)
{
    // x 200 is in the row's load area. A double-click there loads the preset and calls onClose
    // once.
    uitest::MouseSequence mouse (rowComponent (4));
    mouse.doubleClick ({ 200.0f, 15.0f });
    EXPECT_EQ (processor.currentPresetIndex, browser->filtered[4]);
    EXPECT_EQ (processor.getPresetInfo().name, entryOfRow (4).name);
    EXPECT_EQ (closes, 1);
}

TEST_F (Browser, EscapeClosesFromTheSearchFieldButNotWithModifiers)
{
    auto& search = browser->getSearchBox();
    const juce::KeyPress escape (juce::KeyPress::escapeKey);
    // Plain Escape in the search field is consumed and closes the browser.
    EXPECT_TRUE (uitest::deliverKey (search, escape));
    EXPECT_EQ (closes, 1);

    for (const auto mods : { juce::ModifierKeys::shiftModifier, juce::ModifierKeys::ctrlModifier, juce::ModifierKeys::altModifier })
    {
        // With Shift, Ctrl or Alt held, Escape is not consumed and nothing closes.
        EXPECT_FALSE (uitest::deliverKey (search, juce::KeyPress (juce::KeyPress::escapeKey, mods, 0))) << mods;
        EXPECT_EQ (closes, 1) << mods;
    }
    EXPECT_FALSE (uitest::deliverKey (*browser, juce::KeyPress ('a')));

    // With no close handler, Escape is reported unhandled so it can reach a parent.
    browser->onClose = nullptr;
    EXPECT_FALSE (browser->keyPressed (escape)) << "nothing to close: the key goes on";
}

TEST_F (Browser, RowsAndPositionsOutsideTheListDoNothing)
{
    const auto before = processor.getPresetInfo().name;
    // Rows -1 and one past the end must neither load a preset nor mark a favourite (x 12 is the
    // star column).
    browser->loadRow (-1);
    browser->loadRow ((int) browser->filtered.size());
    browser->rowClicked ((int) browser->filtered.size(), 12, 900);
    browser->rowDoubleClicked (-3);
    EXPECT_EQ (processor.currentPresetIndex, -1);
    EXPECT_TRUE (library().favourites.isEmpty());

    // A list that names a position past the library (it shrank under it).
    browser->filtered = { 99999 };
    browser->getPresetList().updateContent();
    browser->rowClicked (0, 12, 900);
    // x 600 falls in the rating zone at row width 900. Neither the star click nor the rating click
    // may touch the library.
    browser->rowClicked (0, 600, 900);
    browser->loadRow (0);
    EXPECT_EQ (processor.currentPresetIndex, -1);
    EXPECT_TRUE (library().favourites.isEmpty());
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    // Painting the stale row must also not load anything.
    browser->paintEntireComponent (g, false);
    EXPECT_EQ (processor.getPresetInfo().name, before);
}

TEST_F (Browser, BroadcastsRepaintTheListOnly)
{
    // Repaint counters are attached to both lists and detached at the end, so they do not outlive
    // the test.
    auto& counter = uitest::RepaintCounter::attachTo (browser->getPresetList());
    auto& genres = uitest::RepaintCounter::attachTo (browser->getGenreList());
    counter.count = genres.count = 0;
    const auto chipsBefore = browser->getCategoryChips().front().get();
    // A state broadcast must repaint the preset list and leave the genre list alone. The first
    // chip's object must be unchanged, so the filters are not rebuilt.
    processor.stateBroadcaster.sendSynchronousChangeMessage();
    EXPECT_GT (counter.count, 0);
    EXPECT_EQ (genres.count, 0);
    EXPECT_EQ (browser->getCategoryChips().front().get(), chipsBefore) << "filters are not rebuilt";
    uitest::RepaintCounter::detach (browser->getPresetList());
    uitest::RepaintCounter::detach (browser->getGenreList());
}

TEST_F (Browser, EmptyLibraryCountsNoneAndOffersTwoChips)
{
    // Presets are cleared and the filters rebuilt. Only "All" and "Favourites" chips, the "All
    // Genres" row and zero rows remain.
    library().presets.clear();
    browser->rebuildFilters();
    browser->refilter();
    EXPECT_TRUE (browser->filtered.empty());
    EXPECT_EQ (browser->getCountText(), "0 / 0 presets");
    EXPECT_EQ (chipTexts (*browser), juce::StringArray ("All", "Favourites"));
    EXPECT_EQ (browser->getGenres(), juce::StringArray ("All Genres"));
    EXPECT_EQ (browser->getPresetList().getModel()->getNumRows(), 0);
}

// Rows start at y 116 + 30 row, 30 px high, with 2 px of the panel above and below each; the list
// starts at x 250.
TEST_F (Browser, PaintProbesCurrentRowFavouriteStarAndDivider)
{
    // Row 1 is made current by setting the index directly; row 2 becomes a favourite.
    processor.currentPresetIndex = browser->filtered[1];
    library().setFavourite (entryOfRow (2), true);
    const auto image = uitest::paintComponent (*browser);
    const int x = 250 + 640;   // between the rating stars and the category pill
    // dy 0 falls in the panel gap above the row and dy 15 in the row's middle.
    const auto rowPixel = [&] (int row, int dy) { return uitest::pixelAt (image, x, 116 + 30 * row + dy); };

    // Each row's fill over what lies under it (the panel, seen in the row's top gap).
    EXPECT_TRUE (uitest::colourNear (rowPixel (1, 15), rowPixel (1, 0).overlaidWith (ui::Palette::cyan.withAlpha (0.18f)), 3));
    EXPECT_TRUE (uitest::colourNear (rowPixel (2, 15), rowPixel (2, 0).overlaidWith (juce::Colours::white.withAlpha (0.035f)), 3));
    EXPECT_TRUE (uitest::colourNear (rowPixel (3, 15), rowPixel (3, 0).overlaidWith (juce::Colours::white.withAlpha (0.015f)), 3));

    // The current row's glowing marker at x 5, the other rows without one.
    EXPECT_GT (uitest::brightestIn (image, { 254, 116 + 30 + 10, 3, 10 }).getBrightness(), 0.8f);
    EXPECT_LT (uitest::brightestIn (image, { 254, 116 + 60 + 10, 3, 10 }).getBrightness(), 0.3f);

    // The favourite star is filled at its centre (18, 15); the others are only outlined.
    EXPECT_TRUE (uitest::colourNear (uitest::pixelAt (image, 250 + 18, 116 + 60 + 15), ui::favouriteStarColour, 2));
    EXPECT_TRUE (uitest::colourNear (uitest::pixelAt (image, 250 + 18, 116 + 90 + 15), rowPixel (3, 15), 2));

    // The divider: 1 px of white at 0.06 at x 240, from y 50 to 16 px above the bottom.
    for (const int y : { 60, 300, 600 })
    {
        // x 240 is x 239 blended with white at 0.06, and x 241 equals x 239, so the divider is one
        // pixel wide.
        EXPECT_TRUE (uitest::colourNear (uitest::pixelAt (image, 240, y), uitest::pixelAt (image, 239, y).overlaidWith (juce::Colours::white.withAlpha (0.06f)), 2)) << y;
        EXPECT_TRUE (uitest::colourNear (uitest::pixelAt (image, 241, y), uitest::pixelAt (image, 239, y), 2)) << y;
    }
    // At y 612 the divider has ended and x 240 matches its neighbour.
    EXPECT_TRUE (uitest::colourNear (uitest::pixelAt (image, 240, 612), uitest::pixelAt (image, 239, 612), 1));
}
// Up and Down move the selection, from the playing preset when none is selected; Return loads the
// selected row. The keys work with the browser focused, from the search field and in the list.
TEST_F (Browser, UpDownAndReturnMoveAndLoadInTheList)
{
    auto& list = browser->getPresetList();
    auto& search = browser->getSearchBox();
    const juce::KeyPress up (juce::KeyPress::upKey), down (juce::KeyPress::downKey), enter (juce::KeyPress::returnKey);

    // Row 5 plays with no selection, so Down selects row 6.
    ASSERT_TRUE (processor.loadLibraryPreset (browser->filtered[5]));
    list.deselectAllRows();
    EXPECT_TRUE (uitest::deliverKey (*browser, down));
    EXPECT_EQ (list.getSelectedRow(), 6);
    EXPECT_EQ (processor.currentPresetIndex, browser->filtered[5]) << "moving loads nothing";
    // Down, Down, Up from the search field ends on row 7 and leaves the field's text untouched.
    EXPECT_TRUE (uitest::deliverKey (search, down));
    EXPECT_TRUE (uitest::deliverKey (search, down));
    EXPECT_TRUE (uitest::deliverKey (search, up));
    EXPECT_EQ (list.getSelectedRow(), 7);
    EXPECT_EQ (search.getText(), "");
    // Return loads the selected row but does not close, unlike a double-click.
    EXPECT_TRUE (uitest::deliverKey (search, enter));
    EXPECT_EQ (processor.currentPresetIndex, browser->filtered[7]);
    EXPECT_EQ (closes, 0);

    // The list itself: its own keys move, Return loads through the model.
    EXPECT_TRUE (uitest::deliverKey (list, down));
    EXPECT_TRUE (uitest::deliverKey (list, enter));
    EXPECT_EQ (processor.currentPresetIndex, browser->filtered[8]);

    // The ends hold; with nothing playing in the list Down starts at the top, Up at the bottom.
    list.selectRow (0);
    EXPECT_TRUE (uitest::deliverKey (*browser, up));
    EXPECT_EQ (list.getSelectedRow(), 0);
    // With nothing playing and nothing selected, Up jumps to the last row.
    processor.currentPresetIndex = -1;
    list.deselectAllRows();
    EXPECT_TRUE (uitest::deliverKey (*browser, up));
    EXPECT_EQ (list.getSelectedRow(), (int) browser->filtered.size() - 1);

    // A search, then Return: the first match loads.
    search.setText (entryOfRow (10).name, juce::sendNotification);
    browser->refilter();
    ASSERT_FALSE (browser->filtered.empty());
    list.deselectAllRows();
    EXPECT_TRUE (uitest::deliverKey (search, enter));
    EXPECT_EQ (processor.currentPresetIndex, browser->filtered[0]);

    // Modified keys are not the list's.
    EXPECT_FALSE (browser->keyPressed (juce::KeyPress (juce::KeyPress::downKey, juce::ModifierKeys::ctrlModifier, 0)));
}

// A preset loaded from outside the browser ("<" and ">" in the bar) is selected and scrolled into
// view once the load is announced.
TEST_F (Browser, ALoadedPresetScrollsIntoView)
{
    auto& list = browser->getPresetList();
    const int rowHeight = list.getRowHeight();
    // A far row, a near row and the last row make the view scroll both ways. The row's full span
    // must lie inside the visible area.
    for (const int row : { 400, 3, (int) browser->filtered.size() - 1 })
    {
        ASSERT_TRUE (processor.loadLibraryPreset (browser->filtered[(size_t) row]));
        processor.stateBroadcaster.sendSynchronousChangeMessage();
        EXPECT_EQ (list.getSelectedRow(), row);
        const int top = list.getViewport()->getViewPositionY();
        EXPECT_LE (top, row * rowHeight) << row;
        EXPECT_GE (top + list.getViewport()->getViewHeight(), (row + 1) * rowHeight) << row;
    }

    // A preset outside the list leaves the selection where it is.
    browser->getGenreList().selectRow (1);
    list.selectRow (2);
    const int elsewhere = (int) library().presets.size() - 1;
    ASSERT_NE (library().presets.back().genre, browser->getGenres()[1]);
    ASSERT_TRUE (processor.loadLibraryPreset (elsewhere));
    processor.stateBroadcaster.sendSynchronousChangeMessage();
    EXPECT_EQ (list.getSelectedRow(), 2);
}

// With nothing to show the list says so, in its own area.
TEST_F (Browser, AnEmptyListSaysSo)
{
    // Painted before the search, to show the title colour is not already present in that area.
    const auto before = uitest::paintComponent (*browser);
    browser->getSearchBox().setText ("qqqqqq", juce::sendNotification);
    browser->refilter();
    ASSERT_TRUE (browser->filtered.empty());
    const auto image = uitest::paintComponent (*browser);
    // The title, centred in the list 56 px below its top (250, 116, 906 wide).
    const juce::Rectangle<int> title (250 + 300, 116 + 56, 306, 22), hint (250 + 150, 116 + 84, 606, 20);
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (image, title, ui::Palette::text), ui::Palette::text, 24));
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (image, hint, ui::Palette::textDim), ui::Palette::textDim, 24));
    EXPECT_FALSE (uitest::colourNear (uitest::closestIn (before, title, ui::Palette::text), ui::Palette::text, 60));
    // Screenshots are saved at 1x and 2x, and each file must exist.
    for (const float scale : { 1.0f, 2.0f })
        EXPECT_TRUE (uitest::saveScreenshot (uitest::paintComponent (*browser, scale),
                                             juce::String ("preset_browser_nothing_matches_") + (scale == 1.0f ? "1x" : "2x"))
                         .existsAsFile());
}
} // namespace

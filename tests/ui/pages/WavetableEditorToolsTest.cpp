/*
 * Tests the wavetable editor's tool buttons by opening a user table in the editor, pressing
 * buttons through their onClick handlers and checking the editor's table, its current frame and
 * whether the processor plays the committed copy. Frame edits must keep the table between 1 and
 * 256 frames and commit only when they change something. Buttons that open a chooser or a menu are
 * checked through counters on the editor, and Close through the onClose callback. Smooth,
 * Normalise and Morph Fill are traced with worked numbers, and a commit must refresh the harmonic
 * bars for the current frame.
 */
#include "tests/ui/pages/WavetableEditorFixture.h"

#include <functional>

namespace
{
using Fixture = uitest::WavetableEditorFixture;
struct WavetableEditorTools : Fixture
{
};

// The buttons form one column at x 1022, each 132 by 26, stepping down 32 px from y 40.
TEST_F (WavetableEditorTools, TenButtonsInOrderWithTheirTooltipsBesideTheViews)
{
    struct Tool
    {
        const char* text;
        const char* tooltip;
    };
    const Tool tools[] = {
        { "Import", "Load a WAV/AIFF/FLAC: wavetables, single cycles or any sample" },
        { "Export", "Save as a 2048-sample-per-frame WAV" },
        { "Add", "Insert a new sine frame after this one" },
        { "Duplicate", "Duplicate this frame" },
        { "Delete", "Delete this frame" },
        { "Morph Fill", "Rebuild the table as a smooth morph from the first frame to the last" },
        { "Normalise", "Remove DC and bring the peak to full scale" },
        { "Smooth", "Soften the current frame" },
        { "Reset", "Reset this frame to a sine" },
        { "Close", "Back to the oscillators" },
    };
    ASSERT_EQ (editor->toolButtons.size(), std::size (tools));
    for (size_t i = 0; i < std::size (tools); ++i)
    {
        auto& b = *editor->toolButtons[i];
        EXPECT_EQ (b.getButtonText(), tools[i].text);
        EXPECT_EQ (b.getTooltip(), tools[i].tooltip);
        // For example, button 3 ("Duplicate") must sit at y 40 + 32 * 3 = 136.
        EXPECT_EQ (b.getBounds(), juce::Rectangle<int> (1022, 40 + 32 * (int) i, 132, 26)) << tools[i].text;
        EXPECT_TRUE (b.isVisible());
        EXPECT_EQ (b.getParentComponent(), editor.get());
    }
    EXPECT_EQ (editor->strip.getBounds(), juce::Rectangle<int> (12, 40, 150, 468));
    EXPECT_EQ (editor->wave.getBounds(), juce::Rectangle<int> (180, 62, 828, 252));
    EXPECT_EQ (editor->harmonics.getBounds(), juce::Rectangle<int> (180, 322, 828, 170));
    EXPECT_EQ (editor->table.name, "User");
    EXPECT_EQ (editor->harmonics.magnitudes, std::vector<float> (64, 0.0f));

    // The buttons whose work goes through a chooser, a menu or the main view.
    int closes = 0;
    editor->onClose = [&] { ++closes; };
    // These four buttons are clicked without an opened table, because their work is only counted
    // here and not applied to the table.
    for (const char* text : { "Import", "Export", "Morph Fill", "Close" })
        button (text).onClick();
    EXPECT_EQ (editor->importChoosers, 1);
    EXPECT_EQ (editor->exportChoosers, 1);
    EXPECT_EQ (editor->morphMenus, 1);
    EXPECT_EQ (closes, 1);
}

// Each case opens a table of distinct frames at one current frame and presses one button. It then
// checks the frame count, the new current frame and, through check, where the old frames went. The
// cases without a check are edits the limits refuse: Add or Duplicate on 256 frames, and Delete on
// the only frame.
TEST_F (WavetableEditorTools, FrameOperationsKeepOneTo256FramesAndCommitWhatTheyChange)
{
    const auto sine = Fixture::sine();
    using Check = std::function<void (const UserTable& before, const UserTable& after)>;
    struct Case
    {
        const char* button;
        int frames, current, expectedFrames, expectedCurrent;
        Check check;   // none: the table must be left alone
    };
    const Case cases[] = {
        { "Add", 256, 100, 256, 100, nullptr },
        { "Duplicate", 256, 255, 256, 255, nullptr },
        { "Delete", 1, 0, 1, 0, nullptr },
        { "Add", 3, 1, 4, 2,
          [&] (const UserTable& b, const UserTable& a)
          {
              // Add at frame 1 of 3 inserts a sine at index 2 and shifts the old frame 2 to index
              // 3. The current frame moves to the new frame, so it becomes 2.
              EXPECT_EQ (a.frames[1], b.frames[1]);
              EXPECT_EQ (a.frames[2], sine);
              EXPECT_EQ (a.frames[3], b.frames[2]);
          } },
        { "Add", 3, 2, 4, 3, [&] (const UserTable&, const UserTable& a) { EXPECT_EQ (a.frames[3], sine); } },
        { "Duplicate", 3, 0, 4, 1,
          [&] (const UserTable& b, const UserTable& a)
          {
              // Duplicate at frame 0 puts a copy at index 1, pushes the old frame 1 down to index
              // 2, and selects the copy.
              EXPECT_EQ (a.frames[0], b.frames[0]);
              EXPECT_EQ (a.frames[1], b.frames[0]);
              EXPECT_EQ (a.frames[2], b.frames[1]);
          } },
        { "Add", 255, 254, 256, 255, [&] (const UserTable&, const UserTable& a) { EXPECT_EQ (a.frames[255], sine); } },
        // Deleting the last frame moves to the new last one.
        { "Delete", 3, 2, 2, 1,
          [&] (const UserTable& b, const UserTable& a)
          { EXPECT_EQ (a.frames, std::vector<std::vector<float>> (b.frames.begin(), b.frames.begin() + 2)); } },
        { "Delete", 3, 0, 2, 0, [&] (const UserTable& b, const UserTable& a) { EXPECT_EQ (a.frames[0], b.frames[1]); } },
        { "Reset", 3, 1, 3, 1,
          [&] (const UserTable& b, const UserTable& a)
          {
              // Reset replaces only the current frame with a sine and leaves its neighbours alone.
              EXPECT_EQ (a.frames[0], b.frames[0]);
              EXPECT_EQ (a.frames[1], sine);
              EXPECT_EQ (a.frames[2], b.frames[2]);
          } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.button) + " on " + juce::String (c.frames) + " frames at " + juce::String (c.current));
        open (distinctFrames (c.frames), 1, c.current);
        // Away from the user table, so only a new commit switches the oscillator back to it.
        set ("osc_b_table", 0.0f);
        // This is a copy of the table taken before the click, so check can compare against the old
        // frames.
        const auto before = editor->table;

        button (c.button).onClick();
        EXPECT_EQ ((int) editor->table.frames.size(), c.expectedFrames);
        EXPECT_EQ (editor->currentFrame, c.expectedCurrent);
        if (c.check)
        {
            c.check (before, editor->table);
            // An edit that changed the table must have been committed, so the processor now plays
            // that copy.
            EXPECT_TRUE (processorPlaysTheCopy());
        }
        else
        {
            EXPECT_EQ (editor->table.frames, before.frames);
            // Osc B's table choice was set to 0 above, so it is still 0 only if no commit switched
            // it back to the user table.
            EXPECT_EQ (tableChoice (1), 0.0f) << "nothing was committed";
        }
    }
}

TEST_F (WavetableEditorTools, SmoothRunsTwoPassesOverTheCurrentFrameOnly)
{
    auto table = distinctFrames (2);
    auto& impulse = table.frames[1];
    std::fill (impulse.begin(), impulse.end(), 0.0f);
    impulse[0] = 1.0f;
    open (table, 2, 1);

    button ("Smooth").onClick();
    // Two passes of [0.25 0.5 0.25], wrapping around the cycle.
    const auto& after = editor->table.frames[1];
    // This traces an impulse of 1 through two passes. The first pass gives 0.5 at index 0 and 0.25
    // at indices 1 and 2047. The second pass gives 0.25*0.25 + 0.5*0.5 + 0.25*0.25 = 0.375 at
    // index 0, 0.25 at indices ±1, and 0.0625 at indices ±2.
    const std::pair<int, float> expected[] = { { 0, 0.375f }, { 1, 0.25f }, { 2047, 0.25f }, { 2, 0.0625f }, { 2046, 0.0625f } };
    float sum = 0.0f;
    for (float v : after)
        sum += v;
    for (const auto& [index, value] : expected)
        EXPECT_NEAR (after[(size_t) index], value, 1.0e-7f) << index;
    // The kernel weights add to 1, so each pass keeps the sum of the frame.
    EXPECT_NEAR (sum, 1.0f, 1.0e-6f) << "nothing reaches further than two samples";
    EXPECT_EQ (after[3], 0.0f);
    // The frame that was not current must be untouched.
    EXPECT_EQ (editor->table.frames[0], table.frames[0]);
    EXPECT_TRUE (processorPlaysTheCopy());
}

TEST_F (WavetableEditorTools, NormaliseRemovesEachFramesOffsetAndScalesTheTableTogether)
{
    UserTable table;
    auto lifted = Fixture::sine (0.5f);
    for (auto& v : lifted)
        v += 0.25f;
    table.frames = { lifted, Fixture::sine (0.25f) };
    open (table, 0, 1);

    button ("Normalise").onClick();
    // Removing the offsets leaves peaks of 0.5 and 0.25. One gain of 2 for the whole table brings
    // the larger peak to full scale, so the frames become a full sine and a half sine.
    const auto full = Fixture::sine (1.0f), half = Fixture::sine (0.5f);
    for (size_t i = 0; i < full.size(); ++i)
    {
        ASSERT_NEAR (editor->table.frames[0][i], full[i], 1.0e-5f) << i;
        ASSERT_NEAR (editor->table.frames[1][i], half[i], 1.0e-5f) << i;
    }
    // Normalising keeps the current frame selected.
    EXPECT_EQ (editor->currentFrame, 1);
    EXPECT_TRUE (processorPlaysTheCopy());
}

TEST_F (WavetableEditorTools, MorphFillOffersSixCountsAndRebuildsFromFirstToLast)
{
    // Each menu item's ID is the frame count it stands for.
    const auto menu = editor->buildMorphMenu();
    std::vector<std::pair<int, juce::String>> items;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        items.emplace_back (it.getItem().itemID, it.getItem().text);
    const std::vector<std::pair<int, juce::String>> expected = {
        { 8, "8 frames" }, { 16, "16 frames" }, { 32, "32 frames" }, { 64, "64 frames" }, { 128, "128 frames" }, { 256, "256 frames" }
    };
    EXPECT_EQ (items, expected);

    open (distinctFrames (3), 0, 2);
    set ("osc_a_table", 1.0f);
    const auto before = editor->table;
    editor->handleMorphMenuResult (0);   // dismissed
    EXPECT_EQ (editor->table.frames, before.frames);
    EXPECT_EQ (editor->currentFrame, 2);
    // A dismissed menu commits nothing, so osc A's table choice keeps the 1 set above.
    EXPECT_EQ (tableChoice (0), 1.0f);

    // Picking 16 rebuilds the table with 16 frames and selects frame 0.
    editor->handleMorphMenuResult (16);
    ASSERT_EQ (editor->table.frames.size(), 16u);
    EXPECT_EQ (editor->currentFrame, 0);
    // The ends are the old first and last frames (both had a peak of 0.9 before normalising).
    for (size_t i = 0; i < (size_t) UserTable::frameSize; i += 7)
    {
        ASSERT_NEAR (editor->table.frames.front()[i], before.frames.front()[i] / 0.9f, 1.0e-4f) << i;
        ASSERT_NEAR (editor->table.frames.back()[i], before.frames.back()[i] / 0.9f, 1.0e-4f) << i;
    }
    EXPECT_TRUE (processorPlaysTheCopy());

    editor->handleMorphMenuResult (256);
    EXPECT_EQ (editor->table.frames.size(), 256u);
    EXPECT_TRUE (processorPlaysTheCopy());
}

// The harmonic bars show the current frame: frame 1 is built from the magnitudes 0.5, 0 and 0.25,
// and the first three bars must read those values back.
TEST_F (WavetableEditorTools, CommitShowsTheCurrentFramesHarmonics)
{
    auto table = distinctFrames (3);
    table.frames[1] = harmonicsToFrame ({ 0.5f, 0.0f, 0.25f });
    open (table, 0, 1);
    const auto& bars = editor->harmonics.magnitudes;
    ASSERT_EQ (bars.size(), 64u);
    EXPECT_NEAR (bars[0], 0.5f, 1.0e-5f);
    EXPECT_NEAR (bars[1], 0.0f, 1.0e-5f);
    EXPECT_NEAR (bars[2], 0.25f, 1.0e-5f);

    // Changing currentFrame by itself does not refresh the bars. The commit reads frame 0, whose
    // bars must show 0.9 first and 0 at index 2.
    editor->currentFrame = 0;
    editor->commitTable();
    EXPECT_NEAR (bars[0], 0.9f, 1.0e-5f);
    EXPECT_NEAR (bars[2], 0.0f, 1.0e-5f);
}
} // namespace

#include "core/Parameters.h"
#include "ui/displays/ArpView.h"
#include "ui/look/Palette.h"
#include "tests/support/AllocationCounter.h"
#include "tests/ui/support/ComponentPainting.h"
#include "tests/ui/support/PixelProbe.h"
#include "tests/ui/support/ProcessorFixture.h"
#include "tests/ui/support/RepaintCounter.h"

#include <memory>
#include <optional>
#include <vector>

namespace
{
// Runs a sequence of sounding-note lists (newest first, as the processor publishes them), one
// per tick, through the history rule.
std::vector<int> historyAfter (const std::vector<std::vector<int>>& ticks)
{
    std::vector<int> history;
    int lastNote = -1;
    for (const auto& sounding : ticks)
        ui::ArpView::advanceHistory (history, lastNote, sounding.empty() ? -1 : sounding.front());
    return history;
}

TEST (ArpViewHistory, AppendsOnlyWhenTheNewestSoundingNoteChangesOrReturns)
{
    struct Case
    {
        const char* name;
        std::vector<std::vector<int>> ticks;
        std::vector<int> expected;
    };
    const Case cases[] = {
        { "one note held over three ticks", { { 60 }, { 60 }, { 60 } }, { 60 } },
        { "the same note after a silent tick", { { 60 }, {}, { 60 } }, { 60, 60 } },
        { "a newer note on top", { { 60 }, { 64, 60 } }, { 60, 64 } },
        { "an older note returning to the top", { { 60 }, { 64, 60 }, { 60 } }, { 60, 64, 60 } },
        { "silence alone", { {}, {} }, {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ (historyAfter (c.ticks), c.expected) << c.name;

    // The 33rd entry drops the oldest.
    std::vector<std::vector<int>> ticks;
    for (int i = 0; i < 33; ++i)
        ticks.push_back ({ 40 + i });
    const auto history = historyAfter (ticks);
    ASSERT_EQ (history.size(), 32u);
    EXPECT_EQ (history.front(), 41);
    EXPECT_EQ (history.back(), 72);
}

TEST (ArpViewHistory, EmptyTextFollowsTheArpSwitch)
{
    EXPECT_EQ (ui::ArpView::emptyText (false), "Turn the arp on and hold a chord");
    EXPECT_EQ (ui::ArpView::emptyText (true), "Hold a chord to start the pattern");
}

// The view on a real processor whose readouts the test writes, as the audio thread would.
struct ArpViewTest : uitest::ProcessorFixture
{
    std::unique_ptr<ui::ArpView> view;

    void SetUp() override
    {
        view = std::make_unique<ui::ArpView> (processor);
        view->stopTimer();
        view->setBounds (0, 0, 732, 370);
        view->setVisible (true);
    }

    void TearDown() override { view.reset(); }

    // Publishes the notes (newest first) and a count, the number of notes unless given, then ticks.
    void sound (std::initializer_list<int> notes, std::optional<int> count = {})
    {
        int i = 0;
        for (const int n : notes)
            processor.soundingNotes[i++] = n;
        processor.soundingNoteCount = count.value_or ((int) notes.size());
        view->timerCallback();
    }
};

TEST_F (ArpViewTest, StartsItsOwnSixteenMillisecondTimerAndAnEmptyHistory)
{
    ui::ArpView fresh (processor);
    EXPECT_TRUE (fresh.isTimerRunning());
    EXPECT_EQ (fresh.getTimerInterval(), 16);
    EXPECT_TRUE (fresh.getHistory().empty());
    EXPECT_EQ (fresh.getLastNote(), -1);
}

TEST_F (ArpViewTest, ReadsTheNewestSoundingNoteAndTrustsNoCountBeyondEight)
{
    sound ({ 60 });
    sound ({ 67, 60 });
    sound ({}, 0);
    EXPECT_EQ (view->getHistory(), (std::vector<int> { 60, 67 }));

    // A count beyond the eight published notes, or a note that is no MIDI note, is read safely.
    sound ({ 72 }, 1000);
    sound ({ 500 }, 1);
    sound ({ 48 }, -7);
    EXPECT_EQ (view->getHistory(), (std::vector<int> { 60, 67, 72 }));
}

TEST_F (ArpViewTest, RepaintsOnlyWhenWhatItDrawsChanged)
{
    auto& repaints = uitest::RepaintCounter::attachTo (*view);
    repaints.reset();
    const auto ticksRepaint = [&] (auto change)
    {
        repaints.reset();
        change();
        return repaints.wholeCount;
    };

    EXPECT_EQ (ticksRepaint ([&] { view->timerCallback(); view->timerCallback(); }), 0);
    EXPECT_EQ (ticksRepaint ([&] { set ("arp_on", 1.0f); view->timerCallback(); }), 1);
    EXPECT_EQ (ticksRepaint ([&] { sound ({ 60 }); }), 1);
    EXPECT_EQ (ticksRepaint ([&] { sound ({ 60 }); sound ({ 60 }); }), 0);
    EXPECT_EQ (ticksRepaint ([&] { sound ({ 64, 60 }); }), 1);
    EXPECT_EQ (ticksRepaint ([&] { sound ({}, 0); }), 1);   // the glow goes out
    EXPECT_EQ (ticksRepaint ([&] { sound ({}, 0); }), 0);

    // An unchanged tick allocates nothing, even with a full history.
    for (int i = 0; i < 40; ++i)
        sound ({ 30 + i });
    const auto before = allocationsOnThisThread();
    view->timerCallback();
    sound ({ 90 });
    EXPECT_EQ (allocationsOnThisThread(), before);
    uitest::RepaintCounter::detach (*view);
}

TEST_F (ArpViewTest, EmptyViewShowsItsTextInDimText)
{
    const auto off = uitest::paintComponent (*view);
    const juce::Rectangle<int> middle (200, 170, 332, 30);
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (off, middle, ui::Palette::textDim), ui::Palette::textDim, 20));
    set ("arp_on", 1.0f);
    view->timerCallback();
    const auto on = uitest::paintComponent (*view);
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (on, middle, ui::Palette::textDim), ui::Palette::textDim, 20));
    EXPECT_GT (uitest::differingPixels (off, on, 10), 100);
}

TEST_F (ArpViewTest, OneNoteTakesTheMiddleOfFiveRowsAndGlowsWhileItSounds)
{
    sound ({ 60 });
    const auto image = uitest::paintComponent (*view);
    // rollH 338 over 5 rows: the note's row starts at 16 + 338 - 3 x 67.6 = 151.2; column 0 is 22 wide.
    const juce::Rectangle<int> cell (15, 153, 18, 62);
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (image, cell.withTrimmedLeft (14), ui::Palette::cyan), ui::Palette::cyan, 60));
    EXPECT_TRUE (uitest::colourNear (uitest::brightestIn (image, juce::Rectangle<int> (8, 8).withCentre ({ 24, 185 })), juce::Colours::white, 30));
    // Nothing of the note above or below its row.
    EXPECT_GT (uitest::channelDistance (uitest::closestIn (image, { 15, 90, 18, 55 }, ui::Palette::cyan), ui::Palette::cyan), 120);
    EXPECT_GT (uitest::channelDistance (uitest::closestIn (image, { 15, 225, 18, 55 }, ui::Palette::cyan), ui::Palette::cyan), 120);

    sound ({}, 0);
    const auto silent = uitest::paintComponent (*view);
    EXPECT_LT (uitest::brightestIn (silent, juce::Rectangle<int> (4, 4).withCentre ({ 24, 185 })).getBrightness(), 0.95f);
}

TEST_F (ArpViewTest, FullHistoryReachesTheRightEdgeAtAnyWidth)
{
    // 710 px: whole-pixel columns (21) would stop 10 px short of the roll's right edge.
    view->setSize (710, 300);
    for (int i = 0; i < 32; ++i)
        sound ({ i % 2 == 0 ? 50 : 70 });
    const auto image = uitest::paintComponent (*view);
    // The newest column (70, the highest note) ends at 14 + 682 - 2 = 694, its row two rows below the top.
    const juce::Rectangle<int> newest (688, 38, 5, 9);
    EXPECT_GT (uitest::brightestIn (image, newest).getBrightness(), 0.5f);
    EXPECT_EQ (view->getHistory().size(), 32u);
}
} // namespace

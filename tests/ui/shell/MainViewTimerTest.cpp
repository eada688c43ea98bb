#include "core/ModSource.h"
#include "ui/controls/Knob.h"
#include "ui/controls/KnobBadge.h"
#include "tests/support/AllocationCounter.h"
#include "tests/ui/shell/MainViewFixture.h"
#include "tests/ui/support/RepaintCounter.h"

#include <memory>

namespace
{
// A page's knob on a modulatable parameter, registered like every knob of the editor.
struct MainViewTimer : uitest::MainViewFixture
{
    std::unique_ptr<ui::Knob> cutoff;

    void SetUp() override
    {
        MainViewFixture::SetUp();
        cutoff = std::make_unique<ui::Knob> (tree, indexOf ("flt_cutoff"), "Cutoff");
        cutoff->setBounds (0, 0, 60, 76);
        view->getPage (0).addAndMakeVisible (*cutoff);
        view->allKnobs.push_back (cutoff.get());
    }

    void TearDown() override
    {
        view->allKnobs.pop_back();
        cutoff.reset();
        MainViewFixture::TearDown();
    }
};

TEST_F (MainViewTimer, ARoutedSlotShowsItsBadgeAfterOneTick)
{
    view->timerCallback();
    EXPECT_FALSE (cutoff->getBadge().isVisible());
    route (3, modLfo2, "flt_cutoff", 0.4f);
    view->timerCallback();
    EXPECT_TRUE (cutoff->getBadge().isVisible());
    ASSERT_EQ (cutoff->getModulations().size(), 1u);
    EXPECT_EQ (cutoff->getModulations()[0].source, modLfo2);
}

TEST_F (MainViewTimer, HandsEachKnobItsLiveModulation)
{
    route (0, modLfo1, "flt_cutoff", 0.5f);
    processor.liveModulation[indexOf ("flt_cutoff")] = 0.2f;
    view->timerCallback();
    EXPECT_EQ (cutoff->getLiveOffset(), 0.2f);
}

TEST_F (MainViewTimer, HighlightedSourceRingsTheKnobsItModulatesAndADragTakesPrecedence)
{
    route (0, modLfo1, "flt_cutoff", 0.5f);
    auto& overlay = view->getDragOverlay();
    struct Case
    {
        int highlight, drag;
        bool ringed;
    };
    const Case cases[] = { { modLfo1, 0, true }, { modEnv1, 0, false }, { 0, modLfo1, true },
                           { modLfo1, modEnv1, false }, { modEnv1, modLfo1, true }, { 0, 0, false } };
    for (const auto& c : cases)
    {
        overlay.highlightSource = c.highlight;
        overlay.dragSource = c.drag;
        view->timerCallback();
        EXPECT_EQ (cutoff->isHighlighted(), c.ringed) << c.highlight << " " << c.drag;
    }
}

TEST_F (MainViewTimer, AnUnchangedTickAllocatesAndRepaintsNothing)
{
    route (0, modLfo1, "flt_cutoff", 0.5f);
    for (const int page : { 0, 4 })
    {
        view->showPage (page);
        view->timerCallback();
        view->timerCallback();

        auto& repaints = uitest::RepaintCounter::attachTo (*view);
        repaints.count = 0;
        const auto before = allocationsOnThisThread();
        view->timerCallback();
        EXPECT_EQ (allocationsOnThisThread(), before) << page;
        EXPECT_EQ (repaints.count, 0) << page;
        uitest::RepaintCounter::detach (*view);
    }
}

TEST_F (MainViewTimer, MatrixPageRepaintsOnlyWhenARoutingChanged)
{
    view->showPage (4);
    view->timerCallback();
    // The page's own repaints: its boxes and sliders repaint themselves when their values change.
    auto& repaints = uitest::RepaintCounter::attachTo (view->getMatrixView());
    repaints.wholeCount = 0;

    route (2, modEnv3, "flt_cutoff", 0.3f);
    view->timerCallback();
    EXPECT_EQ (repaints.wholeCount, 1);
    view->timerCallback();
    EXPECT_EQ (repaints.wholeCount, 1);

    set (ParamIndex::modSlot1 + 3 * 2 + ParamIndex::modAmt, -0.6f);   // the amount is the slider's own business
    view->timerCallback();
    EXPECT_EQ (repaints.wholeCount, 1);

    // While another page shows, nothing repaints; the change still shows when the page returns.
    view->showPage (0);
    route (2, modLfo4, "flt_cutoff", 0.3f);
    view->timerCallback();
    EXPECT_EQ (repaints.wholeCount, 1);
    view->showPage (4);
    const int shown = repaints.wholeCount;
    view->timerCallback();
    EXPECT_EQ (repaints.wholeCount, shown + 1);
    uitest::RepaintCounter::detach (view->getMatrixView());
}

// Only the shown page's displays tick: the others' timers stop with their page hidden and start
// again, at the interval each chose, when it shows.
TEST_F (MainViewTimer, OnlyTheShownPagesDisplaysTick)
{
    // Osc: the wavetable and filter displays; Mod: the envelope displays, the LFO editor and the
    // page's own; FX: the page and its rack; Arp: the chord view. Matrix has none of its own.
    for (const int page : { 0, 1, 2, 3 })
        EXPECT_GT (view->getNumPageTimers (page), 0) << page;
    const auto running = [&] (int page)
    {
        int n = 0;
        for (int k = 0; k < view->getNumPageTimers (page); ++k)
            n += view->isPageTimerRunning (page, k) ? 1 : 0;
        return n;
    };
    for (const int shown : { 0, 2, 1, 3, 4, 0 })
    {
        view->showPage (shown);
        for (int page = 0; page < ui::MainView::numPages; ++page)
            EXPECT_EQ (running (page), page == shown ? view->getNumPageTimers (page) : 0) << shown << " " << page;
    }
    // The wavetable displays tick at their own 25 ms again.
    auto& display = *view->getOscPage().oscSections[0].display;
    EXPECT_TRUE (display.isTimerRunning());
    EXPECT_EQ (display.getTimerInterval(), ui::WavetableDisplay::timerIntervalMs);
    // The arp view records the notes played while its page is hidden too; the header and the
    // visualizer never stop.
    EXPECT_FALSE (view->getArpPage().isVisible());
    EXPECT_TRUE (view->getArpPage().arpView.isTimerRunning());
    EXPECT_TRUE (view->getHeader().isTimerRunning());
    EXPECT_TRUE (view->getVisualizer().isTimerRunning());
}
} // namespace

#include "ui/controls/Knob.h"
#include "tests/ui/shell/MainViewFixture.h"
#include "tests/ui/support/MessagePump.h"
#include "tests/ui/support/SyntheticMouse.h"

namespace
{
struct MainViewUndo : uitest::MainViewFixture
{
    // Drags Master's rotary down in steps, pumping the loop between them (the tree's own timer and
    // the view's timer both run) and ticking the view, with the button reported held or not.
    void dragMaster (bool heldDuringTicks)
    {
        auto& knob = view->getMasterKnob();
        const auto centre = knob.getSlider().getLocalBounds().getCentre().toFloat();
        uitest::MouseSequence mouse (knob.getSlider(), { &knob });
        view->buttonHeld = heldDuringTicks;
        mouse.down (centre);
        for (int step = 1; step <= 6; ++step)
        {
            mouse.dragTo (centre + juce::Point<float> (0.0f, 8.0f * (float) step));
            uitest::pumpMessages (40);
            view->timerCallback();
        }
        mouse.up();
        view->buttonHeld = false;
    }
};

TEST_F (MainViewUndo, OneDragIsOneStepThatUndoAndRedoTakeBackAndRestore)
{
    view->timerCallback();
    EXPECT_FALSE (view->getUndoButton().isEnabled());
    EXPECT_FALSE (view->getRedoButton().isEnabled());
    const float start = raw ("master");

    dragMaster (true);
    const float dragged = raw ("master");
    ASSERT_LT (dragged, start - 1.0f);

    // One tick after the release: Undo lights up at once, before the tree's own timer would.
    view->timerCallback();
    EXPECT_TRUE (view->getUndoButton().isEnabled());
    EXPECT_FALSE (view->getRedoButton().isEnabled());

    view->getUndoButton().triggerClick();
    uitest::pumpMessages (30);
    EXPECT_EQ (raw ("master"), start);
    view->timerCallback();
    EXPECT_FALSE (view->getUndoButton().isEnabled());
    EXPECT_TRUE (view->getRedoButton().isEnabled());

    view->getRedoButton().triggerClick();
    uitest::pumpMessages (30);
    EXPECT_EQ (raw ("master"), dragged);
    view->timerCallback();
    EXPECT_TRUE (view->getUndoButton().isEnabled());
    EXPECT_FALSE (view->getRedoButton().isEnabled());
}

// Without a held button every tick ends a step, so the same drag splits: the boundary really is
// the held button.
TEST_F (MainViewUndo, TicksWithoutAHeldButtonSplitADrag)
{
    view->timerCallback();
    const float start = raw ("master");
    dragMaster (false);
    view->timerCallback();
    view->undo();
    EXPECT_LT (raw ("master"), start - 0.1f);
}

TEST_F (MainViewUndo, ChangesBetweenTicksWithoutAButtonAreOneStepPerTick)
{
    view->timerCallback();
    set ("glide", 0.5f);
    set ("master", -12.0f);
    view->timerCallback();
    set ("glide", 1.0f);
    view->timerCallback();

    view->undo();
    EXPECT_EQ (raw ("glide"), 0.5f);
    EXPECT_EQ (raw ("master"), -12.0f);
    view->undo();
    EXPECT_EQ (raw ("glide"), 0.0f);
    EXPECT_EQ (raw ("master"), -6.0f);
}

// A change released just before the click on Undo has not met a tick yet: Undo still takes it.
TEST_F (MainViewUndo, UndoTakesAChangeNoTickHasSeenYet)
{
    view->timerCallback();
    set ("glide", 0.7f);
    view->undo();
    EXPECT_EQ (raw ("glide"), 0.0f);
}
} // namespace

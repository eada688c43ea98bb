/*
 * Tests how the main view's computer keyboard takes note keys and shortcuts. The fixture answers
 * every key-state query from a set the test fills, so only keys the test holds are down, and
 * holdKey announces each change so the keyboard reads that set again. One test checks where the
 * keyboard listens, one that a held note outlives clicks, a tab switch and a focus loss, and one
 * that Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y move the master value through undo and redo.
 */
#include "ui/controls/Knob.h"
#include "tests/ui/shell/MainViewFixture.h"
#include "tests/ui/support/MessagePump.h"
#include "tests/ui/support/SyntheticMouse.h"

#include <set>

namespace
{
// The view's computer keyboard with key states the test sets.
struct MainViewKeys : uitest::MainViewFixture
{
    // Codes of the keys the test holds; keyIsDown answers from here, so a key goes down or up by
    // changing this set and then calling keyStateChanged.
    std::set<int> down;

    void SetUp() override
    {
        MainViewFixture::SetUp();
        // Replaces the query of the real keyboard, so keys held on the machine running the test
        // never reach it.
        view->getComputerKeyboard().keyIsDown = [this] (int code) { return down.count (code) > 0; };
        // Reports that no text field is editing, whatever has focus.
        view->getComputerKeyboard().textFieldEdits = [] { return false; };
    }

    void holdKey (char c)
    {
        down.insert (c);
        // The set alone changes nothing: the keyboard only looks at keyIsDown when told that the
        // key states changed.
        view->getComputerKeyboard().keyStateChanged (true, nullptr);
    }

    // One audio block; the number of voices sounding after it.
    int voicesAfterABlock()
    {
        // Two channels of 256 samples, the block size given to prepareToPlay in the test that uses
        // this.
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
        // Read after the block, so it counts voices started from the notes in keyboardState during
        // that block.
        return processor.activeVoiceCount.load();
    }
};
} // namespace

TEST_F (MainViewKeys, KeysListenOnTheWindowAndTheOnScreenKeyboardTakesNoFocus)
{
    auto& keyboard = view->getKeyboard();
    EXPECT_FALSE (keyboard.getWantsKeyboardFocus());
    // The on-screen keyboard refuses a note key, so only the computer keyboard turns keys into
    // notes.
    EXPECT_FALSE (keyboard.keyPressed (juce::KeyPress ('a'))) << "only one owner of the note keys";
    EXPECT_EQ (view->getComputerKeyboard().getAttachedComponent(), view.get());

    // A bare parent pair: once the view sits inside it, the keyboard moves to the top component,
    // and after removal it returns to the view.
    juce::Component window, content;
    window.addAndMakeVisible (content);
    content.addAndMakeVisible (*view);
    EXPECT_EQ (view->getComputerKeyboard().getAttachedComponent(), &window) << "the top level, where every key arrives";
    content.removeChildComponent (view.get());
    EXPECT_EQ (view->getComputerKeyboard().getAttachedComponent(), view.get());
}

TEST_F (MainViewKeys, AHeldNoteSurvivesClicksOnControls)
{
    // Prepared before any block, at the rate and block size that voicesAfterABlock uses.
    processor.setPlayConfigDetails (0, 2, 48000.0, 256);
    processor.prepareToPlay (48000.0, 256);

    holdKey ('a');
    // Holding 'a' is expected to sound note 72 on channel 1.
    ASSERT_TRUE (processor.keyboardState.isNoteOn (1, 72));
    ASSERT_GT (voicesAfterABlock(), 0);

    auto& knob = view->getMasterKnob();
    uitest::MouseSequence mouse (knob.getSlider(), { &knob });
    mouse.click (knob.getSlider().getLocalBounds().getCentre().toFloat());
    // Each of these could end a held note: a click on a control, a tab switch, the on-screen
    // keyboard losing focus, then pumped messages and a tick.
    view->getTab (2).triggerClick();
    view->getKeyboard().focusLost (juce::Component::focusChangedByMouseClick);
    uitest::pumpMessages (300);
    view->timerCallback();

    EXPECT_TRUE (processor.keyboardState.isNoteOn (1, 72));
    EXPECT_GT (voicesAfterABlock(), 0) << "the note still sounds";

    // The release is announced the same way as the press.
    down.clear();
    view->getComputerKeyboard().keyStateChanged (false, nullptr);
    EXPECT_FALSE (processor.keyboardState.isNoteOn (1, 72));
}

TEST_F (MainViewKeys, CtrlZUndoesAndCtrlShiftZRedoes)
{
    view->timerCallback();
    const float start = raw ("master");
    set ("master", -24.0f);
    view->timerCallback();

    auto& keys = view->getComputerKeyboard();
    const auto ctrl = juce::ModifierKeys (juce::ModifierKeys::ctrlModifier);
    const auto ctrlShift = juce::ModifierKeys (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier);
    // Each shortcut must report itself handled; Ctrl+Z brings back the value from before the
    // change.
    ASSERT_TRUE (keys.keyPressed (juce::KeyPress ('z', ctrl, 0), view.get()));
    EXPECT_FLOAT_EQ (raw ("master"), start);
    ASSERT_TRUE (keys.keyPressed (juce::KeyPress ('z', ctrlShift, 0), view.get()));
    EXPECT_FLOAT_EQ (raw ("master"), -24.0f);
    ASSERT_TRUE (keys.keyPressed (juce::KeyPress ('z', ctrl, 0), view.get()));
    // After a further undo, Ctrl+Y redoes just as Ctrl+Shift+Z did.
    ASSERT_TRUE (keys.keyPressed (juce::KeyPress ('y', ctrl, 0), view.get()));
    EXPECT_FLOAT_EQ (raw ("master"), -24.0f);
}

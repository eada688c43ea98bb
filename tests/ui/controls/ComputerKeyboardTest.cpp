/*
 * Tests note input from the computer keyboard: the fixed key-to-note map, notes turned on and off
 * in a MidiKeyboardState on channel 1, and the undo and redo shortcuts. The fixture swaps the
 * keyboard's queries for key state, modifiers and text-field focus with lambdas over its own
 * fields. A test changes down, mods or editing, then calls keyStateChanged or keyPressed so the
 * keyboard reads them again.
 */
#include "ui/controls/ComputerKeyboard.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// A computer keyboard whose key states, modifiers and text focus the test sets.
struct ComputerKeysFixture : ::testing::Test
{
    juce::MidiKeyboardState state;
    std::set<int> down;
    juce::ModifierKeys mods;
    bool editing = false;
    int undos = 0, redos = 0;
    std::unique_ptr<ui::ComputerKeyboard> keys;

    void SetUp() override
    {
        keys = std::make_unique<ui::ComputerKeyboard> (state);
        // The keyboard asks which keys are down instead of reading an event, so press and release
        // edit this set before they call keyStateChanged.
        keys->keyIsDown = [this] (int code) { return down.count (code) > 0; };
        keys->currentModifiers = [this] { return mods; };
        keys->textFieldEdits = [this] { return editing; };
        keys->onUndo = [this] { ++undos; };
        keys->onRedo = [this] { ++redos; };
    }

    void press (char c)
    {
        down.insert (c);
        keys->keyStateChanged (true, nullptr);
    }

    void release (char c)
    {
        down.erase (c);
        keys->keyStateChanged (false, nullptr);
    }

    // Notes are checked on MIDI channel 1.
    bool on (int note) const { return state.isNoteOn (1, note); }
};
} // namespace

TEST (ComputerKeyboardMap, KeysPlaySemitonesFromC5)
{
    struct Case
    {
        int key, note;
    };
    // 'a' gives 72 and each key to its right goes up a semitone: 'w' 73, 's' 74, 'k' 84 (an octave
    // above 'a'), 'p' 87 and ';' 88. 'A' maps like 'a', and keys outside the row, including space
    // and arrows, give -1.
    for (const auto& c : { Case { 'a', 72 }, Case { 'A', 72 }, Case { 'w', 73 }, Case { 's', 74 }, Case { 'k', 84 },
                           Case { 'p', 87 }, Case { ';', 88 }, Case { 'z', -1 }, Case { 'q', -1 }, Case { '1', -1 },
                           Case { juce::KeyPress::spaceKey, -1 }, Case { juce::KeyPress::upKey, -1 } })
        EXPECT_EQ (ui::ComputerKeyboard::noteForKey (c.key), c.note) << c.key;
}

TEST_F (ComputerKeysFixture, NotesFollowTheKeysAndReleaseOnlyTheirOwn)
{
    press ('a');
    press ('e');
    EXPECT_TRUE (on (72));
    EXPECT_TRUE (on (75));
    // A state change of some other key repeats nothing and cuts nothing.
    down.insert ('1');
    // '1' is down but is not a note key, so the call reports nothing handled and 72 keeps
    // sounding.
    EXPECT_FALSE (keys->keyStateChanged (true, nullptr));
    EXPECT_TRUE (on (72));

    release ('a');
    EXPECT_FALSE (on (72));
    EXPECT_TRUE (on (75));
    EXPECT_TRUE (keys->isHolding (75));

    // Destroying the keyboard must release every note it still holds.
    keys.reset();   // the view closing
    EXPECT_FALSE (on (75)) << "no note outlives the keyboard";
}

TEST_F (ComputerKeysFixture, ShortcutChordsAndTextFieldsStartNoNoteButEndHeldOnes)
{
    mods = juce::ModifierKeys (juce::ModifierKeys::ctrlModifier);
    press ('a');
    EXPECT_FALSE (on (72)) << "Ctrl+A is a shortcut";
    release ('a');

    mods = {};
    press ('s');
    mods = juce::ModifierKeys (juce::ModifierKeys::ctrlModifier);
    // The state is read again with Ctrl now held. The note started before Ctrl must keep sounding.
    keys->keyStateChanged (true, nullptr);
    EXPECT_TRUE (on (74)) << "Ctrl pressed while a note holds does not cut it";
    mods = {};

    editing = true;
    press ('d');
    EXPECT_FALSE (on (76)) << "typing in a text field";
    // While a text field is being edited, keyPressed returns false so the field gets the
    // character.
    EXPECT_FALSE (keys->keyPressed (juce::KeyPress ('d'), nullptr)) << "the text field gets the character";
    release ('s');
    EXPECT_FALSE (on (74)) << "a key released while typing still ends its note";

    editing = false;
    EXPECT_TRUE (keys->keyPressed (juce::KeyPress ('d'), nullptr)) << "a note key is not passed on";
    EXPECT_FALSE (keys->keyPressed (juce::KeyPress ('q'), nullptr));
}

TEST_F (ComputerKeysFixture, DesktopUndoKeys)
{
    using MK = juce::ModifierKeys;
    struct Case
    {
        int key;
        int mods;
        int undos, redos;
        bool used;
    };
    // Only Ctrl+Z (undo), and Ctrl+Shift+Z or Ctrl+Y (redo) are used. Plain z, Ctrl+Alt+Z and
    // Ctrl+X call nothing and return false.
    const Case cases[] = {
        { 'z', MK::ctrlModifier, 1, 0, true },
        { 'Z', MK::ctrlModifier | MK::shiftModifier, 0, 1, true },
        { 'y', MK::ctrlModifier, 0, 1, true },
        { 'z', 0, 0, 0, false },
        { 'z', MK::ctrlModifier | MK::altModifier, 0, 0, false },
        { 'x', MK::ctrlModifier, 0, 0, false },
    };
    for (const auto& c : cases)
    {
        undos = redos = 0;
        EXPECT_EQ (keys->keyPressed (juce::KeyPress (c.key, MK (c.mods), 0), nullptr), c.used) << c.key << " " << c.mods;
        EXPECT_EQ (undos, c.undos) << c.key << " " << c.mods;
        EXPECT_EQ (redos, c.redos) << c.key << " " << c.mods;
    }
}

/*
 * Turns computer key states into MIDI notes on a keyboard state and catches the undo and redo
 * chords. keyPressed only decides whether a key is consumed. keyStateChanged starts and ends the
 * notes: it polls every note key and compares it with the held array. The three probe functions
 * default to framework queries and can be replaced.
 */
#include "ui/controls/ComputerKeyboard.h"

namespace ui
{
namespace
{
// The array index is the semitone offset from firstNote; numKeys + 1 leaves room for the
// terminating null.
const char noteKeys[ComputerKeyboard::numKeys + 1] = "awsedftgyhujkolp;";
constexpr int midiChannel = 1;

// A key that plays with Ctrl, Alt or Cmd held would steal the desktop's shortcuts.
bool isShortcutChord (const juce::ModifierKeys& mods)
{
    return mods.isCtrlDown() || mods.isAltDown() || mods.isCommandDown();
}

bool focusedTextFieldEdits()
{
    auto* text = dynamic_cast<juce::TextEditor*> (juce::Component::getCurrentlyFocusedComponent());
    return text != nullptr && ! text->isReadOnly() && text->isShowing();
}
} // namespace

ComputerKeyboard::ComputerKeyboard (juce::MidiKeyboardState& s)
    : keyIsDown ([] (int code) { return juce::KeyPress::isKeyCurrentlyDown (code); }),
      currentModifiers ([] { return juce::ModifierKeys::currentModifiers; }),
      textFieldEdits (focusedTextFieldEdits),
      state (s)
{
}

ComputerKeyboard::~ComputerKeyboard()
{
    // Notes are ended before detaching, so none stays on in the keyboard state after this object
    // is gone.
    releaseAll();
    attachTo (nullptr);
}

void ComputerKeyboard::attachTo (juce::Component* component)
{
    if (attached.getComponent() == component)
        return;
    if (auto* previous = attached.getComponent())
        previous->removeKeyListener (this);
    attached = component;
    if (component != nullptr)
        component->addKeyListener (this);
}

int ComputerKeyboard::noteForKey (int keyCode) noexcept
{
    // Letter codes may arrive upper-case, so the code is lowered before matching; 'W' becomes 'w',
    // index 1, note 73.
    const auto lower = (int) juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) keyCode);
    for (int i = 0; i < numKeys; ++i)
        if (lower == noteKeys[i])
            return firstNote + i;
    return -1;
}

void ComputerKeyboard::releaseAll()
{
    for (int i = 0; i < numKeys; ++i)
        if (held[(size_t) i])
        {
            held[(size_t) i] = false;
            state.noteOff (midiChannel, firstNote + i, 0.0f);
        }
}

bool ComputerKeyboard::isHolding (int note) const noexcept
{
    const int i = note - firstNote;
    return i >= 0 && i < numKeys && held[(size_t) i];
}

bool ComputerKeyboard::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    const auto mods = key.getModifiers();
    const int code = key.getKeyCode();
    const bool z = code == 'z' || code == 'Z', y = code == 'y' || code == 'Y';
    if (mods.isCommandDown() && ! mods.isAltDown() && (z || y))
    {
        // Cmd+Z undoes and Cmd+Shift+Z redoes; Cmd+Y redoes and Cmd+Shift+Y undoes. The chord is
        // consumed even when no handler is set.
        const bool redo = y ? ! mods.isShiftDown() : mods.isShiftDown();
        if (auto& handler = redo ? onRedo : onUndo)
            handler();
        return true;
    }

    // A note key is this keyboard's alone; the notes themselves follow the key states.
    return ! isShortcutChord (mods) && noteForKey (code) >= 0 && ! textFieldEdits();
}

bool ComputerKeyboard::keyStateChanged (bool, juce::Component*)
{
    // Modifiers and text editing only block new notes; held keys are still checked below, so a
    // released key always ends its note.
    const bool mayStart = ! isShortcutChord (currentModifiers()) && ! textFieldEdits();
    bool used = false;
    for (int i = 0; i < numKeys; ++i)
    {
        const bool down = keyIsDown ((int) noteKeys[i]);
        auto& isHeld = held[(size_t) i];
        if (down && ! isHeld && mayStart)
        {
            isHeld = true;
            state.noteOn (midiChannel, firstNote + i, 1.0f);
            used = true;
        }
        else if (! down && isHeld)
        {
            isHeld = false;
            state.noteOff (midiChannel, firstNote + i, 0.0f);
            used = true;
        }
    }
    // True only when at least one note started or stopped.
    return used;
}
} // namespace ui

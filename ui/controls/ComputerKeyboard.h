#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

namespace ui
{
// Plays the instrument from the computer keyboard wherever the focus is, and takes the desktop's
// undo keys. It listens on the window's top-level component, so every key that the focused
// control does not use itself reaches it; a click that moves the focus releases nothing. While a
// text field edits, note keys type text: they start no note (a key already held still ends its
// note when released).
//
// Keys: A W S E D F T G Y H U J K O L P ; play C5 upwards by semitones. Ctrl+Z undoes,
// Ctrl+Shift+Z and Ctrl+Y redo.
class ComputerKeyboard : public juce::KeyListener
{
public:
    static constexpr int firstNote = 72;
    static constexpr int numKeys = 17;

    explicit ComputerKeyboard (juce::MidiKeyboardState& state);
    // Releases every note it holds and stops listening.
    ~ComputerKeyboard() override;

    // Listens on `component` (the top-level component of the editor's window) instead of where it
    // listened before; null stops listening.
    void attachTo (juce::Component* component);
    juce::Component* getAttachedComponent() const noexcept { return attached.getComponent(); }

    // The note a key code plays, -1 for any other key.
    static int noteForKey (int keyCode) noexcept;

    // Ends every note a key holds.
    void releaseAll();
    bool isHolding (int note) const noexcept;

    std::function<void()> onUndo, onRedo;

    // What the framework is asked by default; tests replace them.
    std::function<bool (int keyCode)> keyIsDown;
    std::function<juce::ModifierKeys()> currentModifiers;
    std::function<bool()> textFieldEdits;

    bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override;
    bool keyStateChanged (bool isKeyDown, juce::Component* origin) override;

private:
    juce::MidiKeyboardState& state;
    juce::Component::SafePointer<juce::Component> attached;
    std::array<bool, numKeys> held {};

    JUCE_DECLARE_NON_COPYABLE (ComputerKeyboard)
};
} // namespace ui

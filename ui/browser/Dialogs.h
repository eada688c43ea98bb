#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ui
{
// The boxes the preset controls open. Every one is asynchronous: the call returns at once and the
// answer arrives later on the message thread. They go through these replaceable functions so that
// tests can see and answer them without a display; by default they show the framework's own boxes.
struct Dialogs
{
    // A message box with the warning icon, the title, the message and the framework's default button.
    std::function<void (const juce::String& title, const juce::String& message)> warn;

    // A question with the warning icon and two buttons; `answer` gets true for `yes` (also Return)
    // and false for `no` (also Escape).
    std::function<void (const juce::String& title, const juce::String& message, const juce::String& yes,
                        const juce::String& no, std::function<void (bool)> answer)>
        ask;

    // Shows the window modally. Once the user dismisses it, `finished` gets the result while the
    // window still exists; then the window is deleted.
    std::function<void (std::unique_ptr<juce::AlertWindow> window, std::function<void (int result, juce::AlertWindow&)> finished)>
        open;

    // The framework's own boxes.
    static Dialogs framework();
};

// The set in use.
Dialogs& dialogs();
} // namespace ui

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace ui
{
// What a file chooser asks for: its title, the file patterns it shows ("*.wav;*.aif"), where it
// starts (a folder, or a file whose folder it opens and whose name it suggests) and whether it
// picks a file to write (asking before an existing one is replaced) or one to read.
struct ChooserRequest
{
    juce::String title, patterns;
    juce::File start;
    bool saving = false;
};

// The windows the editor opens of its own: boxes, questions, dialogs and file choosers. Every one is
// asynchronous: the call returns at once and the answer arrives later on the message thread. Each
// is opened for a component of the editor (`near`): it shows at that component's scale (the
// editor's, see windowScaleFor) and over it. They go through these replaceable functions so that
// tests can see and answer them without a display; by default they show the framework's own windows.
struct Dialogs
{
    // A message box with the warning icon, the title, the message and the framework's default button.
    std::function<void (juce::Component& near, const juce::String& title, const juce::String& message)> warn;

    // A question with the warning icon and two buttons; `answer` gets true for `yes` (also Return)
    // and false for `no` (also Escape).
    std::function<void (juce::Component& near, const juce::String& title, const juce::String& message,
                        const juce::String& yes, const juce::String& no, std::function<void (bool)> answer)>
        ask;

    // Shows the window modally (made for its component: an alert window's associated component
    // sets its scale and place). Once the user dismisses it, `finished` gets the result while the
    // window still exists; then the window is deleted.
    std::function<void (std::unique_ptr<juce::AlertWindow> window, std::function<void (int result, juce::AlertWindow&)> finished)>
        open;

    // Shows a file chooser; `chosen` gets the file picked, or no file when it was cancelled. The
    // returned window belongs to the caller while it is open: destroying it closes the chooser
    // without an answer.
    std::function<std::unique_ptr<juce::Component> (juce::Component& near, const ChooserRequest& request,
                                                   std::function<void (const juce::File& chosen)> chosen)>
        choose;

    // The framework's own windows.
    static Dialogs framework();
};

// The set in use.
Dialogs& dialogs();
} // namespace ui

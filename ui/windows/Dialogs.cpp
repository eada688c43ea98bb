/*
 * Builds the default set of dialog functions from the framework's alert windows and the scaled
 * file chooser, and keeps one shared set that callers reach through dialogs(). Each lambda opens
 * its window and returns at once; any answer reaches the caller's callback later, from the modal
 * manager. Because dialogs() hands out a non-const reference, a member can be swapped out and
 * every later caller gets the replacement.
 */
#include "ui/windows/Dialogs.h"

#include "ui/windows/ScaledFileChooser.h"
#include "ui/windows/WindowScale.h"

namespace ui
{
Dialogs Dialogs::framework()
{
    Dialogs d;
    // The boxes are made for their component: the framework sizes and places an alert window by
    // the scale of its associated component.
    d.warn = [] (juce::Component& near, const juce::String& title, const juce::String& message)
    {
        // No callback is passed, so dismissing the warning reports nothing back.
        juce::AlertWindow::showAsync (juce::MessageBoxOptions()
                                          .withIconType (juce::MessageBoxIconType::WarningIcon)
                                          .withTitle (title)
                                          .withMessage (message)
                                          .withButton (TRANS ("OK"))
                                          .withAssociatedComponent (&near),
                                      static_cast<juce::ModalComponentManager::Callback*> (nullptr));
    };
    d.ask = [] (juce::Component& near, const juce::String& title, const juce::String& message, const juce::String& yes,
                const juce::String& no, std::function<void (bool)> answer)
    {
        // The first button added (yes) reports a nonzero result and the last (no) reports 0, so
        // `result != 0` maps to true for yes.
        juce::AlertWindow::showAsync (juce::MessageBoxOptions()
                                          .withIconType (juce::MessageBoxIconType::WarningIcon)
                                          .withTitle (title)
                                          .withMessage (message)
                                          .withButton (yes)
                                          .withButton (no)
                                          .withAssociatedComponent (&near),
                                      [answer] (int result) { answer (result != 0); });
    };
    d.open = [] (std::unique_ptr<juce::AlertWindow> window, std::function<void (int, juce::AlertWindow&)> finished)
    {
        // Ownership passes to the modal manager: the final `true` to enterModalState asks it to
        // delete the window once it is dismissed.
        auto* shown = window.release();
        // The manager calls back before it deletes the window, so the callback may read its fields;
        // a window deleted by anything else answers nothing.
        juce::Component::SafePointer<juce::AlertWindow> safe (shown);
        shown->enterModalState (true, juce::ModalCallbackFunction::create ([finished, safe] (int result)
                                                                           {
                                                                               // Without this check, a window deleted some other
                                                                               // way would reach `finished` as a dangling
                                                                               // reference.
                                                                               if (safe != nullptr)
                                                                                   finished (result, *safe);
                                                                           }),
                                true);
    };
    d.choose = [] (juce::Component& near, const ChooserRequest& request, std::function<void (const juce::File&)> chosen)
        -> std::unique_ptr<juce::Component>
    {
        // The scale comes from `near`, so the chooser matches the editor's scale rather than the
        // desktop's.
        auto chooser = std::make_unique<ScaledFileChooser> (request, windowScaleFor (near));
        chooser->launch (near, std::move (chosen));
        // The caller keeps the chooser alive; destroying it exits the modal state, and its
        // callback then finds the window gone and answers nothing.
        return chooser;
    };
    return d;
}

Dialogs& dialogs()
{
    // A function-local static is built once, on the first call. Later calls return the same
    // object, so a replaced member stays in effect.
    static Dialogs inUse = Dialogs::framework();
    return inUse;
}
} // namespace ui

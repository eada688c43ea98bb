/*
 * Fills a Dialogs set with the framework's alert boxes and keeps one shared set, built on first
 * use, that dialogs() hands out by reference, so replacing one of its functions changes every
 * later box.
 */
#include "ui/browser/Dialogs.h"

namespace ui
{
Dialogs Dialogs::framework()
{
    Dialogs d;
    d.warn = [] (const juce::String& title, const juce::String& message)
    {
        juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, title, message);
    };
    d.ask = [] (const juce::String& title, const juce::String& message, const juce::String& yes, const juce::String& no,
                std::function<void (bool)> answer)
    {
        juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::WarningIcon, title, message, yes, no, nullptr,
                                            juce::ModalCallbackFunction::create ([answer] (int result) { answer (result != 0); }));
    };
    d.open = [] (std::unique_ptr<juce::AlertWindow> window, std::function<void (int, juce::AlertWindow&)> finished)
    {
        // The unique_ptr gives up the window here; the final `true` passed to enterModalState asks
        // the modal manager to delete it once dismissed.
        auto* shown = window.release();
        // The manager calls back before it deletes the window, so the callback may read its fields;
        // a window deleted by anything else answers nothing.
        juce::Component::SafePointer<juce::AlertWindow> safe (shown);
        shown->enterModalState (true, juce::ModalCallbackFunction::create ([finished, safe] (int result)
                                                                           {
                                                                               if (safe != nullptr)
                                                                                   finished (result, *safe);
                                                                           }),
                                true);
    };
    return d;
}

Dialogs& dialogs()
{
    // A function-local static: built on the first call and the same object for every caller after
    // that.
    static Dialogs inUse = Dialogs::framework();
    return inUse;
}
} // namespace ui

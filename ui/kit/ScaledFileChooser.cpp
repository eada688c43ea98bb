/*
 * Builds the framework's file browser inside a dialog window that reports a desktop scale of its
 * own, and runs it modally. The chosen file reaches the caller through a message posted after the
 * window is hidden, guarded by a weak pointer to a flag the chooser owns.
 */
#include "ui/kit/ScaledFileChooser.h"

namespace ui
{
// The framework's chooser window, drawn at a scale of its own.
class ScaledFileChooser::Window : public juce::FileChooserDialogBox
{
public:
    Window (const juce::String& title, juce::FileBrowserComponent& browser, bool warnAboutOverwriting, float s)
        : juce::FileChooserDialogBox (title, {}, browser, warnAboutOverwriting,
                                      browser.findColour (juce::AlertWindow::backgroundColourId)),
          scale (s)
    {
    }

    // The given scale multiplies the desktop's global scale: at a global 1.25 and a scale of 2,
    // the window draws at 2.5.
    float getDesktopScaleFactor() const override { return scale * juce::Desktop::getInstance().getGlobalScaleFactor(); }

private:
    const float scale;
};

// An empty or blank pattern becomes "*", so every file passes the filter.
ScaledFileChooser::ScaledFileChooser (const juce::String& t, const juce::File& i, const juce::String& patterns)
    : title (t),
      initial (i),
      filter (patterns.containsNonWhitespaceChars() ? patterns : juce::String ("*"), "*", {})
{
}

// The window is closed with result 0, which the callback treats as a cancel. It is deleted before
// the browser it shows.
ScaledFileChooser::~ScaledFileChooser()
{
    *alive = false;
    if (window != nullptr)
        window->exitModalState (0);
    window.reset();
    browser.reset();
}

void ScaledFileChooser::launch (int flags, float scale, juce::Component* centreAround,
                                std::function<void (const juce::File&)> finished)
{
    // On a relaunch, the old window goes before the browser it refers to is replaced.
    window.reset();
    browser = std::make_unique<juce::FileBrowserComponent> (flags, initial, &filter, nullptr);
    window = std::make_unique<Window> (title, *browser, (flags & juce::FileBrowserComponent::warnAboutOverwriting) != 0,
                                       juce::jmax (0.1f, scale));
    window->centreWithDefaultSize (centreAround);

    // Once the chooser is deleted, its shared flag dies with it, so this pointer expires and both
    // callbacks return without touching its members.
    std::weak_ptr<bool> stillHere = alive;
    window->enterModalState (true, juce::ModalCallbackFunction::create ([this, stillHere, finished] (int result)
    {
        if (stillHere.expired())
            return;
        // A result of 0 or an empty selection yields a default juce::File.
        const auto chosen = result != 0 && browser->getNumSelectedFiles() > 0 ? browser->getSelectedFile (0) : juce::File();
        window->setVisible (false);
        // Answered after the framework is done with the window, so the answer may delete this chooser.
        juce::MessageManager::callAsync ([stillHere, finished, chosen]
        {
            if (! stillHere.expired() && finished)
                finished (chosen);
        });
    }), false);
}
} // namespace ui

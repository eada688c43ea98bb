/*
 * Builds the framework's file chooser dialog and shows it at a chosen scale. The filter and
 * browser live in a base that is built first, because the dialog box takes the browser by
 * reference. launch() centres the window over a component and makes it modal without deleting it
 * on dismissal. When it closes, the callback reads the selection, takes the window off the screen
 * and passes the file on, while the owner keeps the object.
 */
#include "ui/windows/ScaledFileChooser.h"

namespace ui
{
namespace
{
// Only files can be picked, never folders; saveMode is used when writing and openMode when
// reading.
int browserFlags (const ChooserRequest& request)
{
    return juce::FileBrowserComponent::canSelectFiles
           | (request.saving ? juce::FileBrowserComponent::saveMode : juce::FileBrowserComponent::openMode);
}
} // namespace

namespace detail
{
// filter is declared before browser, so it exists when the browser takes a pointer to it.
ChooserParts::ChooserParts (const ChooserRequest& request)
    : filter (request.patterns, {}, {}),
      browser (browserFlags (request), request.start, &filter, nullptr)
{
}
} // namespace detail

// A scale of zero or below falls back to 1.
ScaledFileChooser::ScaledFileChooser (const ChooserRequest& request, float scaleToUse)
    : detail::ChooserParts (request),
      juce::FileChooserDialogBox (request.title, {}, browser, request.saving,
                                  browser.findColour (juce::AlertWindow::backgroundColourId)),
      scale (scaleToUse > 0.0f ? scaleToUse : 1.0f)
{
}

ScaledFileChooser::~ScaledFileChooser()
{
    // Exits with result 0. By the time the callback runs, the SafePointer is null, so `chosen` is
    // never called.
    if (isCurrentlyModal (false))
        exitModalState (0);
}

float ScaledFileChooser::getDesktopScaleFactor() const
{
    // Multiplying by the global factor keeps any desktop-wide scaling on top of the editor's.
    return scale * juce::Desktop::getInstance().getGlobalScaleFactor();
}

void ScaledFileChooser::launch (juce::Component& near, std::function<void (const juce::File&)> chosen)
{
    centreWithDefaultSize (&near);
    juce::Component::SafePointer<ScaledFileChooser> safe (this);
    // The final `false` leaves deletion to the owner, so the callback can still read `browser`.
    enterModalState (true, juce::ModalCallbackFunction::create ([safe, chosen] (int result)
                                                                {
                                                                    if (safe == nullptr)
                                                                        return;
                                                                    // A result of 0 means cancelled, which gives an
                                                                    // empty File.
                                                                    const auto file = result != 0 ? safe->browser.getSelectedFile (0) : juce::File();
                                                                    // The window is not deleted on dismissal, so it must
                                                                    // be taken off the screen here.
                                                                    safe->removeFromDesktop();
                                                                    if (chosen)
                                                                        chosen (file);
                                                                }),
                     false);
}
} // namespace ui

#pragma once

#include "ui/windows/Dialogs.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ui
{
namespace detail
{
// What the chooser's window shows, made before the window that holds it.
struct ChooserParts
{
    explicit ChooserParts (const ChooserRequest& request);

    juce::WildcardFileFilter filter;
    juce::FileBrowserComponent browser;
};
} // namespace detail

// The framework's own file chooser window (the one it opens where no desktop chooser is used),
// shown at a scale of its own: the editor's, so that it reads at the size of everything else the
// editor shows. It starts where the request says and, when saving, asks before replacing a file.
class ScaledFileChooser : private detail::ChooserParts, public juce::FileChooserDialogBox
{
public:
    ScaledFileChooser (const ChooserRequest& request, float scale);
    ~ScaledFileChooser() override;

    // Shows the window modally over `near`; `chosen` gets the file picked, or no file when the
    // chooser was cancelled. Once answered the window leaves the screen; destroyed while open, it
    // answers nothing.
    void launch (juce::Component& near, std::function<void (const juce::File&)> chosen);

    float getDesktopScaleFactor() const override;

private:
    const float scale;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScaledFileChooser)
};
} // namespace ui

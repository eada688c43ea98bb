#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace ui
{
// A file chooser of the framework's own (not the desktop's) in a window of its own, drawn at a given
// scale (the editor's, see editorScaleOf) and centred over a component, so that with the editor at
// 2x the chooser is not at 1x. The framework's own choosers are always drawn at the desktop's scale.
// The chooser belongs to its owner: deleting it closes the window without an answer.
class ScaledFileChooser
{
public:
    // `initial` is the file to suggest (its folder is where the chooser starts) or a folder to
    // start in; `patterns` as the framework's ("*.wav;*.aif"), empty for every file.
    ScaledFileChooser (const juce::String& title, const juce::File& initial, const juce::String& patterns);
    ~ScaledFileChooser();

    // Shows the chooser (flags as juce::FileBrowserComponent's, e.g. saveMode | canSelectFiles |
    // warnAboutOverwriting) and returns at once. `finished` gets the chosen file, or no file when
    // cancelled, on the message thread after the window has closed.
    void launch (int flags, float scale, juce::Component* centreAround, std::function<void (const juce::File&)> finished);

private:
    class Window;

    juce::String title;
    juce::File initial;
    juce::WildcardFileFilter filter;
    std::unique_ptr<juce::FileBrowserComponent> browser;
    std::unique_ptr<Window> window;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);

    JUCE_DECLARE_NON_COPYABLE (ScaledFileChooser)
};
} // namespace ui

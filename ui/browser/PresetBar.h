#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class SylvorProcessor;

namespace ui
{
// The strip in the top row that names the current sound and carries the preset buttons. It does
// no work itself: it calls the four callbacks the main view fills. Until it is built it shows its
// outline and name.
class PresetBar : public juce::Component
{
public:
    explicit PresetBar (SylvorProcessor& processor);

    // Open or close the preset browser.
    std::function<void()> onBrowse;
    // Open the save dialog.
    std::function<void()> onSave;
    // Step through the browser's list by -1 or +1.
    std::function<void (int)> onStep;
    // Generate a preset for a genre and a role.
    std::function<void (const juce::String& genre, const juce::String& role)> onGenerate;

    void paint (juce::Graphics&) override;

private:
    SylvorProcessor& processor;
};
} // namespace ui

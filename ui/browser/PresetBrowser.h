#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

class SylvorProcessor;

namespace ui
{
// The overlay in which a preset of the library is found and loaded. Until its filters and list
// are built it lists every preset of the library in library order and shows its outline and name.
class PresetBrowser : public juce::Component
{
public:
    explicit PresetBrowser (SylvorProcessor& processor);

    // Asks the main view to hide the browser.
    std::function<void()> onClose;

    // Rebuilds the genre list and the category chips from the library.
    void rebuildFilters();
    // Rebuilds `filtered` from the filters.
    void refilter();

    void paint (juce::Graphics&) override;

    SylvorProcessor& processor;
    // Library positions of the presets shown, in display order.
    std::vector<int> filtered;
};
} // namespace ui

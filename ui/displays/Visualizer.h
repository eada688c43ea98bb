#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class SylvorProcessor;

namespace ui
{
// The output scene under the pages. Until its drawing is built it shows its outline and name.
class Visualizer : public juce::Component
{
public:
    explicit Visualizer (SylvorProcessor& processor);

    void paint (juce::Graphics&) override;

private:
    SylvorProcessor& processor;
};
} // namespace ui

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class SylvorProcessor;

namespace ui
{
// The banner across the top of the editor. Until its drawing is built it shows its outline and
// name.
class Header : public juce::Component
{
public:
    explicit Header (SylvorProcessor& processor);

    void paint (juce::Graphics&) override;

private:
    SylvorProcessor& processor;
};
} // namespace ui

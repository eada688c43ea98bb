#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ui
{
// The notice over the visualizer while no audio output is open: the keys would light and nothing
// would sound. The whole plate is a button to the audio settings; the main view shows it only
// while the app reports no open output device.
class NoOutputNotice : public juce::Button
{
public:
    NoOutputNotice();

    static const juce::String headline, hint;

    void paintButton (juce::Graphics&, bool isHighlighted, bool isDown) override;
};
} // namespace ui

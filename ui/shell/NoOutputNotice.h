#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ui
{
// The notice over the visualizer while no audio output is open: the keys would light and nothing
// would sound. The whole plate is a button to the audio settings; the main view shows it only
// while the app reports no open output device. Its words tell the two cases apart: no device
// chosen (or none that opens), or the device lost on its way (its sound server gone), which the
// app opens again by itself once it is back.
class NoOutputNotice : public juce::Button
{
public:
    NoOutputNotice();

    static const juce::String headline, hint, lostHeadline, lostHint;

    // Which words it shows; repaints only on a change.
    void setLost (bool deviceLost);
    bool isLost() const noexcept { return lost; }

    void paintButton (juce::Graphics&, bool isHighlighted, bool isDown) override;

private:
    bool lost = false;
};
} // namespace ui

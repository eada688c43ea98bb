#pragma once

#include "ui/parameters/ModSlotValues.h"
#include "ui/render/FrameTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class SylvorProcessor;

namespace ui
{
// The magnitude response of one voice filter as set, on a log frequency axis from 20 Hz to 20 kHz
// and +24 to -36 dB, with the range the cutoff's modulation sweeps. A handle at the cutoff and
// resonance; dragging anywhere sets both (cutoff across, resonance up), one gesture each per
// drag. A filter that is off draws a flat dim line and no handle. Its 33 ms timer repaints only
// when one of the filter's values or the cutoff's modulation changed.
class FilterDisplay : public juce::Component, public FrameTimer
{
public:
    static constexpr int timerIntervalMs = 33;
    static constexpr int curvePoints = 221;

    FilterDisplay (SylvorProcessor& processor, int filterIndex);
    ~FilterDisplay() override;

    // The plot's mapping for a display of a size: frequency to x, level in dB to y, and back from
    // the mouse. The inverse mappings return false, leaving the value alone, when the display is
    // too small to map.
    static float frequencyToX (double frequency, int width) noexcept;
    static float levelToY (double levelDb, int height) noexcept;
    static float resonanceToY (float resonance, int height) noexcept;
    static bool cutoffAt (float x, int width, float& cutoff) noexcept;
    static bool resonanceAt (float y, int height, float& resonance) noexcept;

    void timerCallback() override;
    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    SylvorProcessor& processor;
    const int filterIndex;
    bool dragging = false;

private:
    // The filter's seven raw values in table order, then the cutoff's modulation sum.
    using Values = std::array<float, 8>;
    Values readValues() const;
    int parameterIndex (int field) const noexcept;

    // Compared value by value: a checksum of floats would miss small moves of large values.
    Values shownValues {};
    juce::Path curve;

    // Held so that the tree's shared slot table outlives every tick: the modulation sums a tick
    // reads never build it anew.
    std::shared_ptr<const ModSlotValues> slotValues;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterDisplay)
};
} // namespace ui

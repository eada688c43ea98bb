#pragma once

#include "ui/render/FrameTimer.h"
#include <juce_gui_basics/juce_gui_basics.h>

class SylvorProcessor;

namespace ui
{
// One envelope drawn as a curved attack-decay-sustain-release outline with three handles: the
// peak sets the attack, the knee the decay and the sustain level together, the end the release,
// each written inside one host gesture from press to release. Dragged anywhere else it is the
// envelope's modulation source, to be dropped on a knob. Its 33 ms timer repaints only when one of
// the five parameters changed.
class EnvelopeDisplay : public juce::Component, public juce::SettableTooltipClient, public FrameTimer
{
public:
    static constexpr int timerIntervalMs = 33;
    // Handles: 1 attack (the peak), 2 decay and sustain (the knee), 4 release (the end).
    static constexpr int noHandle = -1;
    static constexpr float handleReach = 12.0f;
    // Points per curved segment.
    static constexpr int segmentPoints = 24;

    // Where the outline's five corners lie in a view of a size: P0 the start, P1 the peak, P2 the
    // knee, P3 the end of the sustain stretch, P4 the end of the release. Each time takes the
    // square root of its share of its range over a quarter of the width, so short times stay
    // visible.
    struct Geometry
    {
        float top = 10.0f, bottom = 10.0f, quarter = 0.0f;
        juce::Point<float> points[5];

        // The handles can be dragged only when both divisions of the inverse mapping are defined.
        bool canDrag() const noexcept { return quarter > 0.0f && bottom > top; }
        // The value a handle takes with the pointer at x or y.
        float attackAt (float x) const noexcept;
        float decayAt (float x) const noexcept;
        float sustainAt (float y) const noexcept;
        float releaseAt (float x) const noexcept;
        // The nearest of handles 1, 2, 4 closer than handleReach to the point (the earlier one on a
        // tie), else noHandle: a handle lying over another can always be taken from its side.
        int handleAt (juce::Point<float> point) const noexcept;
    };

    static Geometry geometry (float width, float height, float attack, float decay, float sustain, float release) noexcept;
    // The fraction of the way up a curved segment at t (0..1) with the envelope's curve (0..1):
    // an exponential rise 6 x curve steep, straight below 0.001.
    static float segmentFraction (float t, float curve) noexcept;
    // The outline from P0 to P4: curved up to the peak and down to the knee, straight along the
    // sustain, curved down to the end.
    static juce::Path outline (const Geometry& g, float curve);

    EnvelopeDisplay (SylvorProcessor& processor, int envelope);
    ~EnvelopeDisplay() override;

    // This envelope's parameter k (0 attack, 1 decay, 2 sustain, 3 release, 4 curve).
    int parameterIndex (int k) const noexcept;
    float rawValue (int k) const noexcept;
    // The geometry of the current values at the current size.
    Geometry currentGeometry() const noexcept;
    // Cyan for the amplifier envelope, lime for the others.
    juce::Colour accent() const noexcept;

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    // Repaints when the checksum of the five parameters changed.
    void timerCallback() override;

    SylvorProcessor& processor;
    const int envelope;
    int activeHandle = noHandle;
    float lastChecksum = -1.0f;

private:
    // The parameters a handle edits (attack; decay and sustain; release).
    template <typename Call>
    void forHandleParameters (int handle, Call call);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EnvelopeDisplay)
};
} // namespace ui

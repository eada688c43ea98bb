#pragma once

#include "core/dsp/LfoShape.h"
#include "ui/displays/LfoEditorSurfaces.h"
#include "ui/displays/LfoPlot.h"
#include "ui/displays/LfoTrail.h"
#include "ui/render/FrameTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

class SylvorProcessor;

namespace ui
{
// The selected LFO's waveform on a grid, with a playhead and a fading trail at the LFO's current
// phase. With the custom shape it is a point editor (LfoPointEdits): a click adds a point, a drag
// moves it, a right click deletes an inner point and the circles on the segments bend them. Every
// edit hands the whole point list to the processor. With any other shape a click does nothing and
// a drag carries the LFO as a modulation source onto a knob. Its 16 ms timer repaints only when
// the phase, the values shown or the points changed, and then only what moved.
class LfoEditor : public juce::Component, public juce::SettableTooltipClient, public FrameTimer
{
public:
    static constexpr int timerIntervalMs = 16;
    static constexpr int curvePoints = 241;

    static constexpr const char* customHint = "CLICK: ADD  DRAG: MOVE  RIGHT-CLICK: DELETE  CIRCLES: CURVE";
    static constexpr const char* otherHint = "SET SHAPE TO CUSTOM TO DRAW  -  DRAG TO A KNOB TO MODULATE";

    explicit LfoEditor (SylvorProcessor& processor);
    ~LfoEditor() override;

    using Behind = LfoEditorSurfaces::Behind;
    using BehindSource = std::function<Behind (float scale)>;
    // Given a source of what lies behind it (the parent's opaque layer), the editor puts that
    // behind its rounded corners into its own kept surface and is opaque: a playhead repaint then
    // paints nothing of the parent. An empty source makes it see-through again.
    void setBehind (BehindSource source);

    // The LFO shown, kept inside 0..7.
    int lfoIndex() const noexcept;
    // The LFO's modulation source id.
    int modLfoSource() const noexcept;
    int parameterIndex (int k) const noexcept;
    float rawValue (int k) const noexcept;
    // The shape choice shown (6 the custom shape).
    int shape() const noexcept;
    bool isCustom() const noexcept;
    LfoPlot plot() const noexcept;
    // "LFO n" and the rate: the division with " SYNC" while synced, else the rate.
    juce::String titleText() const;
    // The value of the drawn curve at a phase.
    float curveValue (float phase) const noexcept;

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void timerCallback() override;

    SylvorProcessor& processor;
    int lfo = 0;
    int selectedPoint = -1;
    int curveHandle = -1;
    float dragStartY = 0.0f;

private:
    // What the view shows apart from the points, to tell whether a tick needs a repaint.
    struct Shown
    {
        int lfo = -1, shape = -1;
        float rate = 0.0f, division = 0.0f, sync = 0.0f;
        // The playhead in quarter pixels of the plot.
        int playhead = -1;
        // The phase read, which the frame draws; only its quarter pixel counts as a change.
        float phase = 0.0f;

        bool operator== (const Shown& o) const noexcept
        {
            return lfo == o.lfo && shape == o.shape && rate == o.rate && division == o.division && sync == o.sync
                   && playhead == o.playhead;
        }
    };

    // Where the trail and the playhead's dot lie at a phase: the two boxes, each with a pixel
    // more around it for the smoothing.
    struct PlayheadAreas
    {
        juce::Rectangle<int> trail, dot;
    };

    Shown readShown() const noexcept;
    PlayheadAreas playheadAreas (float phase) const noexcept;
    // The playhead's dot at a phase.
    juce::Point<float> dotCentre (float phase) const noexcept;
    // Draws everything under the playhead: the screen, grid, curve and, for the custom shape, the
    // points and curve handles.
    void paintPlot (juce::Graphics& g);
    // The title and the hint.
    void paintTexts (juce::Graphics& g);
    // Where the texts may put a pixel: a band across the top and one across the bottom.
    bool touchesTexts (juce::Rectangle<float> area) const noexcept;
    // Takes over the LFO's point list and renders its table when the list changed; true then.
    bool refreshShape();
    // Hands the list to the processor and takes it over.
    void commit (std::vector<LfoPoint> points);

    Shown shown;
    // The phase the last repainting tick read: a frame draws it, so what it paints lies inside
    // the areas that tick asked for. Before the first tick, the phase as it is.
    float framePhase = -1.0f;
    // The custom shape as last drawn, its table read at trunc(256 x), and the LFO it belongs to.
    std::vector<LfoPoint> shownPoints;
    float customTable[lfoShapeTableSize] {};
    int shownPointsLfo = -1;
    // Counts the point lists taken over, so the kept plot knows when it is stale.
    int shapeVersion = 0;
    BehindSource behindSource;
    LfoEditorSurfaces surfaces;
    LfoTrail playheadTrail;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoEditor)
};
} // namespace ui

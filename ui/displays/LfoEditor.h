#pragma once

#include "core/dsp/LfoShape.h"
#include "ui/kit/FrameTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

class SylvorProcessor;

namespace ui
{
// The selected LFO's waveform on a grid, with a playhead and a fading trail at the LFO's current
// phase. With the custom shape it is a point editor: a click adds a point (x on 1/32 steps), a
// drag moves it (y on 1/8 steps; inner points stay between their neighbours, the ends keep their
// x), a right click deletes an inner point and the circles on the segments bend them; Alt or Ctrl
// turns the snapping off. Every edit hands the whole point list to the processor. With any other
// shape a click does nothing and a drag carries the LFO as a modulation source onto a knob. Its
// 16 ms timer repaints only when the phase, the values shown or the points changed.
class LfoEditor : public juce::Component, public juce::SettableTooltipClient, public FrameTimer
{
public:
    static constexpr int timerIntervalMs = 16;
    static constexpr int curvePoints = 241;
    static constexpr float pointReach = 9.0f, curveHandleReach = 8.0f;
    static constexpr float xStep = 1.0f / 32.0f, yStep = 1.0f / 8.0f;
    // The gap an inner point keeps to its neighbours.
    static constexpr float neighbourGap = 0.001f;

    static constexpr const char* customHint = "CLICK: ADD  DRAG: MOVE  RIGHT-CLICK: DELETE  CIRCLES: CURVE";
    static constexpr const char* otherHint = "SET SHAPE TO CUSTOM TO DRAW  -  DRAG TO A KNOB TO MODULATE";

    // The plot area of a view of a size: x from 14 over cw, values from 20 over ch with 0 on ym.
    struct Plot
    {
        float cw = 0.0f, ch = 0.0f, ym = 20.0f;

        static Plot of (float width, float height) noexcept;
        // An edit divides by both sizes.
        bool canEdit() const noexcept { return cw > 0.0f && ch > 0.0f; }
        float xOf (float phase) const noexcept { return 14.0f + phase * cw; }
        float yOf (float value) const noexcept { return ym - value * ch / 2.0f; }
        juce::Point<float> at (const LfoPoint& p) const noexcept { return { xOf (p.x), yOf (p.y) }; }
        // The phase and value under a pointer, limited to 0..1 and -1..1.
        float phaseAt (float x) const noexcept;
        float valueAt (float y) const noexcept;
    };

    // The value the display draws for a fixed shape (0 sine .. 5 sample and hold, whose fixed
    // pattern stands for any random run); 0 for anything else.
    static float fixedShapeValue (int shape, float phase) noexcept;
    // The share of the way from a segment's start value to its end value at the segment's middle
    // for its curve, so the curve handle sits on the drawn segment.
    static float middleFraction (float curve) noexcept;
    static juce::Point<float> curveHandlePosition (const Plot& plot, const LfoPoint& from, const LfoPoint& to) noexcept;
    // The last point within pointReach of the pointer, else -1.
    static int pointAt (const std::vector<LfoPoint>& points, const Plot& plot, juce::Point<float> pointer) noexcept;
    // The last segment j (1..n - 1) whose curve handle lies within curveHandleReach, else -1.
    static int curveHandleAt (const std::vector<LfoPoint>& points, const Plot& plot, juce::Point<float> pointer) noexcept;
    // The value on the nearest multiple of the step.
    static float snap (float value, float step) noexcept;
    // Alt or Ctrl held: no snapping (several window managers keep Alt with a drag for themselves).
    static bool snapsWith (const juce::ModifierKeys& mods) noexcept;

    explicit LfoEditor (SylvorProcessor& processor);
    ~LfoEditor() override;

    // What lies behind the display: the parent's opaque layer at a pixel scale (its pixel (0, 0)
    // at the parent's origin) and a count that changes whenever the parent renders it again.
    struct Behind
    {
        const juce::Image* layer = nullptr;
        int renders = 0;
    };
    using BehindSource = std::function<Behind (float scale)>;
    // Given a source, the display puts what lies behind its rounded corners into its own cached
    // surface and is opaque: a playhead repaint then paints nothing of the parent. An empty
    // source makes it see-through again.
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
    Plot plot() const noexcept;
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

    // What the cached plot (screen, grid, curve, points and curve handles) was drawn for.
    struct PlotKey
    {
        int lfo = -1, shape = -1, selected = -1, handle = -1, version = -1, width = 0, height = 0;
        float scale = 0.0f;

        bool operator== (const PlotKey& o) const noexcept
        {
            return lfo == o.lfo && shape == o.shape && selected == o.selected && handle == o.handle && version == o.version
                   && width == o.width && height == o.height && scale == o.scale;
        }
    };

    // What the cached surfaces (the plot over what lies behind, then with the texts) were made of.
    struct SurfaceKey
    {
        int plotRenders = -1, behindRenders = -1, x = 0, y = 0;

        bool operator== (const SurfaceKey& o) const noexcept
        {
            return plotRenders == o.plotRenders && behindRenders == o.behindRenders && x == o.x && y == o.y;
        }
    };
    struct TextKey
    {
        int surfaceRenders = -1, lfo = -1, shape = -1;
        float rate = 0.0f, division = 0.0f, sync = 0.0f;

        bool operator== (const TextKey& o) const noexcept
        {
            return surfaceRenders == o.surfaceRenders && lfo == o.lfo && shape == o.shape && rate == o.rate
                   && division == o.division && sync == o.sync;
        }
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
    // Puts the opaque surface's rows under the trail with the trail blended in into trailStrip,
    // its pixel (0, 0) at the trail's top left rounded out to whole logical pixels; false where
    // the surface is not opaque or the scale not whole (the fill draws the trail then).
    bool composeTrail (const juce::Image& under, const juce::ColourGradient& gradient, float scale,
                       juce::Rectangle<float> trail);
    // Brings the cached plot and, with something behind, the opaque surfaces up to date.
    void refreshLayers (float scale);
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
    // Counts the point lists taken over, so the cached plot knows when it is stale.
    int shapeVersion = 0;
    // The plot at the display's pixel scale: while an LFO runs only the playhead moves, and a
    // frame draws the cached plot with the trail, the playhead and the texts over it.
    juce::Image plotImage;
    PlotKey plotKey;
    int plotRenders = 0;
    // With a parent layer behind: the plot over it, opaque, and that with the texts over it. A
    // frame puts down the one with the texts unless the playhead's dot reaches into a text band;
    // then the texts are drawn again over the dot, as they lie above it.
    BehindSource behindSource;
    juce::Image surface, labelledSurface;
    SurfaceKey surfaceKey;
    TextKey textKey;
    int surfaceRenders = 0;
    // The strip a frame composes the trail in, and the trail's colour table.
    juce::Image trailStrip;
    std::vector<juce::PixelARGB> trailColours;
    std::vector<juce::uint8> trailAdd;
    std::vector<juce::uint16> trailKeep;
    int trailColoursFor = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoEditor)
};
} // namespace ui

#pragma once

#include "ui/displays/ScopeGlow.h"
#include "ui/displays/SparkSprite.h"
#include "ui/displays/VisualizerState.h"
#include "ui/render/FrameTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class SylvorProcessor;

namespace ui
{
// The strip under the pages: the instrument's output as an animated scene. A sky over a ground
// with a floor grid running towards the viewer, a sun that swells with the level, the 56-band
// spectrum standing on the horizon, a triggered scope trace throwing sparks, two level meters, the
// number of sounding voices and the peak level. Ticks every 16 ms from construction; at silence a
// tick repaints only the rows the floor lines that moved or changed shade leave and reach.
class Visualizer : public juce::Component, public FrameTimer
{
public:
    static constexpr int timerIntervalMs = 16;
    static constexpr int numFloorLines = 10;
    // Spark colours kept as sprites at once; the sparks use two.
    static constexpr int numSparkSprites = 4;
    using Particle = VisualizerState::Particle;

    explicit Visualizer (SylvorProcessor& processor);
    ~Visualizer() override;

    // Takes in the new output samples and the processor's readouts, advances the scene, repaints.
    void timerCallback() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    VisualizerState& getState() noexcept { return state; }

    // The two readouts as drawn: "VOICES nn" and the held peak as "x.x dB" (at least -60.0).
    static juce::String voicesText (int voices);
    static juce::String peakText (float peakLeft, float peakRight);

private:
    // Brings the backdrop up to date for a paint at a physical scale and returns the image to
    // start from: sky, ground and perspective lines, which depend only on the size, rendered once
    // per scale, with the sun joining them in a second image while the loudness that sizes it
    // holds still. While it moves, `sunOver` asks for the sun to be drawn over the image.
    const juce::Image& backdropFor (float scale, float horizon, bool& sunOver);
    // Everything over the backdrop: the moving sun if asked, floor, bars, horizon, trace,
    // sparks, meters, readouts and border. With `pixels` (the context's own, at `scale`) the
    // trace and sparks are blended into them directly, else drawn through the context.
    void paintOver (juce::Graphics&, const juce::Image::BitmapData* pixels, float scale, bool sunOver);
    void paintSparks (juce::Graphics&, const juce::Image::BitmapData* pixels, float scale);
    // Draws the horizon's glow from a strip image of its rows, rendered again only when the
    // loudness that brightens it moved: at silence a repaint of the floor rows near the horizon
    // blends one image instead of stroking five lines. Every paint takes the image, so partial
    // repaints and whole ones give the same pixels.
    void drawHorizon (juce::Graphics&, float horizon);

    // What a tick asked to be shown, apart from the floor's phase: a tick that changes only the
    // floor repaints only its rows.
    struct Shown
    {
        float energy = -1.0f, peakHold[2] {};
        int voices = -1;
        std::array<float, VisualizerState::numBands> bands {};
        bool busy = true;   // a trace or sparks on show
        juce::Rectangle<int> size;
        std::array<int, numFloorLines> floorRows {};
        std::array<juce::uint8, numFloorLines> floorAlphas {};

        bool sameApartFromFloor (const Shown& other) const noexcept;
    };

    // A readout as last drawn, its plate and text kept as an image at whole physical pixels: the
    // text changes a few times a second at most, and its glyphs cost more than the image.
    struct Readout
    {
        juce::String text;
        juce::Rectangle<float> area;
        float scale = 0.0f;
        juce::Point<int> origin;   // physical pixels
        juce::Image image;
    };
    void drawReadout (juce::Graphics&, Readout&, const juce::String& text, juce::Rectangle<float> area, juce::Justification);

    SylvorProcessor& processor;
    VisualizerState state;
    std::array<Readout, 2> readouts;
    Shown shownAtTick;
    juce::Image backdrop, scene, horizonStrip;
    // The whole scene as last composed, for a repaint of all of it while trace or sparks show.
    juce::Image frame;
    std::array<SparkSprite, numSparkSprites> sparkSprites;
    ScopeGlow scopeGlow;
    float layerScale = 0.0f, sceneEnergy = 0.0f, energyAtLastPaint = -1.0f;
    float horizonEnergy = -1.0f, horizonScale = 0.0f;
    // The border's outline as stroked for the size and scale it was stroked at.
    juce::Path borderStroke;
    juce::Rectangle<int> borderSize;
    float borderScale = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Visualizer)
};
} // namespace ui

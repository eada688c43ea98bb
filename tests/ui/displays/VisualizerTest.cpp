#include "ui/displays/Visualizer.h"
#include "ui/look/Palette.h"
#include "tests/support/AllocationCounter.h"
#include "tests/ui/support/ComponentPainting.h"
#include "tests/ui/support/Drawings.h"
#include "tests/ui/support/PixelProbe.h"
#include "tests/ui/support/ProcessorFixture.h"
#include "tests/ui/support/RepaintCounter.h"
#include "tests/ui/support/Screenshots.h"

#include <cmath>
#include <memory>

namespace
{
constexpr int width = 1168, height = 96;

// The visualizer at its size in the layout, its timer stopped so each test decides the ticks.
struct VisualizerFixture : uitest::ProcessorFixture
{
    std::unique_ptr<ui::Visualizer> visualizer;

    void SetUp() override
    {
        visualizer = std::make_unique<ui::Visualizer> (processor);
        visualizer->stopTimer();
        visualizer->setBounds (0, 0, width, height);
    }

    ui::VisualizerState& state() { return visualizer->getState(); }
    juce::Image paint (float scale = 1.0f) { return uitest::paintComponent (*visualizer, scale); }

    // Runs the processor for `blocks` blocks of 512 samples at 48 kHz, a note starting with the
    // first block when `note` is not negative.
    void render (int blocks, int note = -1)
    {
        if (! prepared)
        {
            processor.setPlayConfigDetails (0, 2, 48000.0, 512);
            processor.prepareToPlay (48000.0, 512);
            prepared = true;
        }
        juce::AudioBuffer<float> buffer (2, 512);
        for (int b = 0; b < blocks; ++b)
        {
            juce::MidiBuffer midi;
            if (b == 0 && note >= 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 110), 0);
            buffer.clear();
            processor.processBlock (buffer, midi);
        }
    }

    bool prepared = false;

    // A busy scene: a loud, rich signal traced and thrown into sparks for a while, the bands up.
    void makeBusy()
    {
        auto& s = state();
        s.random.setSeed (2024);
        for (int tick = 0; tick < 40; ++tick)
        {
            std::array<float, 735> batch;
            for (size_t n = 0; n < batch.size(); ++n)
            {
                const double t = (double) (tick * 735 + (int) n) / 48000.0;
                batch[n] = (float) (0.55 * std::sin (2.0 * juce::MathConstants<double>::pi * 110.0 * t)
                                    + 0.25 * std::sin (2.0 * juce::MathConstants<double>::pi * 330.0 * t)
                                    + 0.1 * std::sin (2.0 * juce::MathConstants<double>::pi * 2750.0 * t));
            }
            s.appendScope (batch.data(), (int) batch.size());
            s.step (0.82f, 0.74f, 48000.0, (float) width, (float) height);
        }
        for (int b = 0; b < ui::VisualizerState::numBands; ++b)
            s.bands[(size_t) b] = juce::jmax (s.bands[(size_t) b], 0.2f + 0.5f * (float) std::abs (std::sin (b * 0.37)));
        processor.activeVoiceCount = 6;
    }
};

TEST_F (VisualizerFixture, RunsItsSixteenMillisecondTimerFromTheStart)
{
    ui::Visualizer fresh (processor);
    EXPECT_TRUE (fresh.isTimerRunning());
    EXPECT_EQ (fresh.getTimerInterval(), 16);
    EXPECT_TRUE (fresh.isOpaque());
}

TEST (VisualizerReadouts, VoicesAndPeakTexts)
{
    EXPECT_EQ (ui::Visualizer::voicesText (0), "VOICES 00");
    EXPECT_EQ (ui::Visualizer::voicesText (7), "VOICES 07");
    EXPECT_EQ (ui::Visualizer::voicesText (16), "VOICES 16");
    struct Case
    {
        float left, right;
        const char* text;
    };
    const Case cases[] = { { 0.0f, 0.0f, "-60.0 dB" }, { 1.0f, 0.2f, "0.0 dB" }, { 0.25f, 0.5f, "-6.0 dB" },
                           { 0.0001f, 0.0f, "-60.0 dB" }, { 0.001f, 0.0f, "-60.0 dB" }, { 2.0f, 0.0f, "6.0 dB" },
                           { 0.1f, 0.0f, "-20.0 dB" } };
    for (const auto& c : cases)
        EXPECT_EQ (ui::Visualizer::peakText (c.left, c.right), c.text) << c.left << " " << c.right;
}

TEST_F (VisualizerFixture, SettlesToSilenceAfterTheOutputStops)
{
    auto& s = state();
    s.peakHold[0] = 0.8f;
    s.peakHold[1] = 0.6f;
    s.bands.fill (0.5f);
    for (int tick = 0; tick < 200; ++tick)
        visualizer->timerCallback();
    EXPECT_EQ (ui::Visualizer::peakText (s.peakHold[0], s.peakHold[1]), "-60.0 dB");
    EXPECT_EQ (ui::Visualizer::voicesText (processor.activeVoiceCount), "VOICES 00");
    EXPECT_LT (s.bands[0], 0.5f * std::pow (0.9f, 199.0f));
    EXPECT_TRUE (s.scopePath.isEmpty());
}

TEST_F (VisualizerFixture, APlayedNoteRaisesTheBandOfItsFundamental)
{
    // A4 is 440 Hz.
    int band = -1;
    for (int b = 0; b < ui::VisualizerState::numBands; ++b)
    {
        const auto bins = ui::VisualizerState::bandBins (b, 48000.0);
        if (bins.lo <= (int) (440.0 / 48000.0 * 2048.0) && (int) (440.0 / 48000.0 * 2048.0) < bins.hi)
            band = b;
    }
    ASSERT_GE (band, 0);

    for (int tick = 0; tick < 8; ++tick)
    {
        render (tick == 0 ? 4 : 2, tick == 0 ? 69 : -1);
        visualizer->timerCallback();
    }
    const auto& s = state();
    EXPECT_GT (s.bands[(size_t) band], 0.3f);
    EXPECT_GT (s.bands[(size_t) band], 3.0f * s.bands[5]);   // far below the note
    EXPECT_FALSE (s.scopePath.isEmpty());
    EXPECT_GT (s.peakHold[0], 0.0f);
    EXPECT_GT (s.energy, 0.0f);
    EXPECT_EQ (ui::Visualizer::voicesText (processor.activeVoiceCount), "VOICES 01");
}

// At silence only the floor moves: a tick asks for the rows its lines leave and reach, below the
// horizon, and allocates nothing; anything else that changes brings back the whole scene.
TEST_F (VisualizerFixture, TickAtSilenceAllocatesNothingAndRepaintsOnlyTheFloorRows)
{
    visualizer->setVisible (true);
    visualizer->timerCallback();
    auto& counter = uitest::RepaintCounter::attachTo (*visualizer);
    const auto before = allocationsOnThisThread();
    // A line creeps a third of a pixel a tick at most and changes shade every few ticks: most
    // ticks leave most of the ten lines alone, and those are not repainted.
    int requests = 0;
    for (int tick = 0; tick < 20; ++tick)
    {
        counter.reset();
        visualizer->timerCallback();
        EXPECT_EQ (counter.wholeCount, 0) << tick;
        requests += counter.count;
        if (counter.count > 0)
        {
            EXPECT_GE (counter.partialArea.getY(), (int) (0.58f * height) - 1) << tick;
            EXPECT_EQ (counter.partialArea.getWidth(), width) << tick;
        }
    }
    EXPECT_EQ (allocationsOnThisThread(), before);
    EXPECT_GT (requests, 0);
    EXPECT_LT (requests, 20 * ui::Visualizer::numFloorLines) << "two strips for each line on every tick would be 400";

    const auto wholeAfter = [&] (auto change)
    {
        counter.reset();
        change();
        visualizer->timerCallback();
        return counter.wholeCount;
    };
    EXPECT_EQ (wholeAfter ([&] { processor.activeVoiceCount = 3; }), 1) << "the voice count";
    EXPECT_EQ (wholeAfter ([] {}), 0);
    EXPECT_EQ (wholeAfter ([&] { state().bands[7] = 0.4f; }), 1) << "a band";
    EXPECT_EQ (wholeAfter ([&] { processor.outputPeak[1] = 0.5f; }), 1) << "a level";
    processor.outputPeak[1] = 0.0f;
    visualizer->setSize (width, height + 10);
    EXPECT_EQ (wholeAfter ([] {}), 1) << "the size";
    uitest::RepaintCounter::detach (*visualizer);
}

// The pixel tests below run with the drawing shortcuts and without.
struct VisualizerPixels : VisualizerFixture, uitest::BothDrawings
{
};

// A scene painted where the silent ticks ask, and nowhere else, tick after tick, ends up as the
// whole scene painted at once.
TEST_P (VisualizerPixels, FloorRowRepaintsAddUpToTheWholeScene)
{
    visualizer->setVisible (true);
    for (const float scale : { 1.0f, 2.0f, 1.5f })
    {
        juce::Image screen (juce::Image::ARGB, (int) std::ceil (width * scale), (int) std::ceil (height * scale), true);
        const auto paintWhere = [&] (const juce::RectangleList<int>& areas)
        {
            // As the framework takes a repaint through a scaled parent: each area rounded to
            // whole physical pixels.
            juce::RectangleList<int> physical;
            for (const auto& area : areas)
                physical.add (area.transformedBy (juce::AffineTransform::scale (scale)));
            juce::Graphics g (screen);
            g.reduceClipRegion (physical);
            g.addTransform (juce::AffineTransform::scale (scale));
            visualizer->paintEntireComponent (g, false);
        };
        visualizer->timerCallback();
        paintWhere (juce::RectangleList<int> (visualizer->getLocalBounds()));
        auto& log = uitest::RepaintCounter::attachTo (*visualizer);
        log.keepAreas = true;
        for (int tick = 0; tick < 12; ++tick)
        {
            log.reset();
            visualizer->timerCallback();
            ASSERT_EQ (log.wholeCount, 0);
            ASSERT_LT (log.partialAreas.getBounds().getY(), height);
            paintWhere (log.partialAreas);
        }
        uitest::RepaintCounter::detach (*visualizer);
        const auto whole = paint (scale);
        int differ = 0;
        for (int y = 0; y < screen.getHeight(); ++y)
            for (int x = 0; x < screen.getWidth(); ++x)
                differ += screen.getPixelAt (x, y) != whole.getPixelAt (x, y) ? 1 : 0;
        EXPECT_EQ (differ, 0) << "scale " << scale;
    }
}

// A repaint of the whole scene is composed in an image of its own, a partial one drawn layer by
// layer in place: with the trace, the sparks and a moving or settled sun they give the same
// pixels.
TEST_P (VisualizerPixels, WholeAndPartialRepaintsGiveTheSamePixels)
{
    makeBusy();
    ASSERT_GT (state().numTracePoints(), 0);
    ASSERT_GT (state().particles.size(), 50u);
    const float energy = state().energy;
    for (const float scale : { 1.0f, 2.0f, 1.5f })
        for (const bool sunMoving : { true, false })
        {
            // All but the rightmost column is a partial repaint. The column is left out of the
            // comparison, and so is the one beside it, where the clip's edge changes how the
            // framework smooths the border's stroke.
            const auto paintWith = [&] (bool whole)
            {
                if (sunMoving)
                {
                    state().energy = energy * 0.5f;
                    paint (scale);
                }
                state().energy = energy;
                auto image = uitest::filledCanvas ((float) width, (float) height, scale, juce::Colours::black);
                juce::Graphics g (image);
                g.addTransform (juce::AffineTransform::scale (scale));
                if (! whole)
                    g.reduceClipRegion (0, 0, width - 1, height);
                visualizer->paintEntireComponent (g, false);
                return image;
            };
            const auto whole = paintWith (true), partial = paintWith (false);
            const int columns = (int) std::floor ((float) (width - 2) * scale);
            int differ = 0;
            for (int y = 0; y < whole.getHeight(); ++y)
                for (int x = 0; x < columns; ++x)
                    differ += whole.getPixelAt (x, y) != partial.getPixelAt (x, y) ? 1 : 0;
            EXPECT_EQ (differ, 0) << scale << (sunMoving ? " moving" : " settled");
        }
}

// What the visualizer keeps between paints (backdrop, border, glow, frame) follows a new size
// or scale: it paints as a visualizer that never had another.
TEST_P (VisualizerPixels, KeptLayersFollowTheSizeAndScale)
{
    makeBusy();
    for (const bool busy : { true, false })
    {
        if (! busy)
        {
            state().particles.clear();
            state().appendScope (std::array<float, ui::VisualizerState::historySize> {}.data(), ui::VisualizerState::historySize);
            state().step (0.0f, 0.0f, 48000.0, (float) width, (float) height);
        }
        paint (1.0f);
        paint (2.0f);
        visualizer->setSize (width - 200, height + 20);
        ui::Visualizer fresh (processor);
        fresh.stopTimer();
        fresh.setBounds (visualizer->getBounds());
        fresh.getState() = state();
        for (const float scale : { 2.0f, 1.0f })
            EXPECT_TRUE (uitest::imagesMatch (paint (scale), uitest::paintComponent (fresh, scale), 0)) << busy << " " << scale;
        visualizer->setSize (width, height);
    }
}

ORBLITH_BOTH_DRAWINGS (VisualizerPixels);

TEST_F (VisualizerFixture, SilentSceneProbes)
{
    const auto image = paint();
    // Sky at the top, the outline-coloured meter tracks, the border.
    EXPECT_TRUE (uitest::colourNear (uitest::pixelAt (image, 40, 4), juce::Colour (0xFF0A0418), 4));
    for (const int x : { 1146, 1154 })
        EXPECT_TRUE (uitest::colourNear (uitest::pixelAt (image, x + 2, 48), ui::Palette::outline, 3)) << x;
    EXPECT_FALSE (uitest::colourNear (uitest::pixelAt (image, 1152, 48), ui::Palette::outline, 3));
    const auto border = uitest::pixelAt (image, 300, 0);
    EXPECT_GT (border.getRed(), border.getGreen() + 50) << border.toDisplayString (true);
    EXPECT_GT (border.getBlue(), border.getGreen() + 40) << border.toDisplayString (true);
    // The ground goes dark towards the viewer.
    EXPECT_TRUE (uitest::colourNear (uitest::pixelAt (image, 40, 91), juce::Colour (0xFF020107), 16));
    // The sun glows magenta at the horizon's middle.
    const auto sun = uitest::pixelAt (image, 584, 52);
    EXPECT_GT (sun.getRed(), 70);
    EXPECT_GT (sun.getRed(), sun.getGreen() + 50);
    // The readouts are there, in cyan.
    const auto voices = uitest::closestIn (image, { 12, 8, 60, 12 }, ui::Palette::cyan);
    EXPECT_GT (voices.getGreen(), 150) << voices.toDisplayString (true);
    const auto peak = uitest::closestIn (image, { 1080, 8, 54, 12 }, ui::Palette::cyan);
    EXPECT_GT (peak.getGreen(), 150) << peak.toDisplayString (true);
}

// Sky, ground, sun, floor and perspective lines drawn straight, in their order, as a reference
// for the visualizer's cached backdrop.
juce::Image referenceScene (float scale, float energy, double phase)
{
    const float w = (float) width, h = (float) height, horizon = 0.58f * h;
    juce::Image image (juce::Image::ARGB, (int) std::ceil (w * scale), (int) std::ceil (h * scale), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF0A0418), 0.0f, 0.0f, juce::Colour (0xFF1A0630), 0.0f, horizon, false));
    g.fillRect (0.0f, 0.0f, w, horizon);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF12041F), 0.0f, horizon, juce::Colour (0xFF020107), 0.0f, h, false));
    g.fillRect (0.0f, horizon, w, h - horizon);
    const juce::Point<float> sun { 0.5f * w, horizon };
    g.setGradientFill (juce::ColourGradient (ui::Palette::magenta.withAlpha (0.35f + 0.35f * energy), sun, ui::Palette::magenta.withAlpha (0.0f),
                                             sun.translated ((0.55f + 0.3f * energy) * h, 0.0f), true));
    g.fillEllipse (juce::Rectangle<float> (0.7f * w, 1.4f * h).withCentre (sun));
    for (int i = 0; i < 10; ++i)
    {
        const auto p = (float) std::fmod (phase + i / 10.0, 1.0);
        g.setColour (ui::Palette::magenta.withAlpha (std::min (1.0f, 0.08f + 0.4f * p)));
        g.fillRect (0.0f, (float) (int) (horizon + p * p * (h - horizon)), w, 1.0f);
    }
    g.setColour (ui::Palette::magenta.withAlpha (0.18f));
    for (int i = -14; i <= 14; ++i)
        g.drawLine (0.5f * w + 0.03f * i * w, horizon, 0.5f * w + 0.16f * i * w, h, 1.0f);
    return image;
}

TEST_F (VisualizerFixture, CachedBackdropMatchesTheSceneDrawnLayerByLayer)
{
    for (const float scale : { 1.0f, 2.0f })
        for (const float energy : { 0.0f, 0.45f })
        {
            state().energy = energy;
            state().phase = 0.37;
            const auto reference = referenceScene (scale, energy, 0.37);
            // The first paint at a new loudness draws the sun over the image; the next one, the
            // loudness holding still, draws the sun into it.
            for (const char* pass : { "moving", "settled" })
            {
                const auto painted = paint (scale);
                // Away from the horizon's glow, the readouts, the meters and the border.
                for (const auto region : { juce::Rectangle<int> (100, 3, 900, 48), juce::Rectangle<int> (4, 62, 1120, 30) })
                {
                    const auto r = (region.toFloat() * scale).toNearestInt();
                    int worst = 0;
                    for (int y = r.getY(); y < r.getBottom(); ++y)
                        for (int x = r.getX(); x < r.getRight(); ++x)
                            worst = std::max (worst, uitest::channelDistance (painted.getPixelAt (x, y), reference.getPixelAt (x, y)));
                    EXPECT_LE (worst, 2) << scale << " " << energy << " " << pass << " " << region.toString();
                }
            }
        }
}

TEST_F (VisualizerFixture, BarsMetersAndTraceShowWhereTheyShould)
{
    const auto silent = paint();
    auto& s = state();
    s.bands[10] = 0.75f;
    s.peakHold[0] = 0.5f;
    const auto lit = paint();

    // Band 10 stands at x 209.6 to 228.4 from the horizon (55.7) up to 16; a cyan-leaning colour.
    const auto bar = uitest::pixelAt (lit, 219, 24);
    EXPECT_GT (uitest::channelDistance (bar, uitest::pixelAt (silent, 219, 24)), 40);
    EXPECT_GT (bar.getGreen(), uitest::pixelAt (silent, 219, 24).getGreen() + 40);
    EXPECT_TRUE (uitest::colourNear (uitest::pixelAt (lit, 219, 12), uitest::pixelAt (silent, 219, 12), 2));
    EXPECT_TRUE (uitest::colourNear (uitest::pixelAt (lit, 206, 30), uitest::pixelAt (silent, 206, 30), 2));
    // Its reflection below the horizon.
    EXPECT_GT (uitest::channelDistance (uitest::pixelAt (lit, 219, 62), uitest::pixelAt (silent, 219, 62)), 5);

    // The left meter fills half its track from the bottom, cyan at the foot.
    const auto foot = uitest::pixelAt (lit, 1148, 82);
    EXPECT_GT (foot.getGreen(), 150) << foot.toDisplayString (true);
    EXPECT_TRUE (uitest::colourNear (uitest::pixelAt (lit, 1148, 30), ui::Palette::outline, 3));
    EXPECT_TRUE (uitest::colourNear (uitest::pixelAt (lit, 1156, 82), ui::Palette::outline, 3));

    // A trace: its glowing cyan core lies on the path.
    s.scopeHistory.fill (0.0f);
    for (int n = 0; n < ui::VisualizerState::historySize; ++n)
        s.scopeHistory[(size_t) n] = 0.5f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * n / 200.0);
    s.buildTrace (s.findTrigger(), (float) width, (float) height);
    const auto traced = paint();
    const auto onPath = s.scopePath.getPointAlongPath (300.0f);
    const auto core = uitest::brightestIn (traced, juce::Rectangle<int> (3, 3).withCentre (onPath.toInt()));
    EXPECT_GT (core.getGreen(), 200) << core.toDisplayString (true);
    EXPECT_GT (core.getBlue(), 200) << core.toDisplayString (true);
}

TEST_F (VisualizerFixture, ScopeSplitsIntoRedOnTheLeftAndBlueOnTheRight)
{
    // A square wave: the trace rises steeply between points 199 and 200 (x 397.5 to 399.3) across
    // the middle row; at full loudness the red copy sits 3 px to its left, the blue one 3 px to
    // its right, and the louder the output, the wider they part.
    auto& s = state();
    for (int n = 0; n < ui::VisualizerState::historySize; ++n)
        s.scopeHistory[(size_t) n] = (n % 200) < 100 ? 0.5f : -0.5f;
    s.buildTrace (s.findTrigger(), (float) width, (float) height);
    ASSERT_FALSE (s.scopePath.isEmpty());

    const auto redness = [] (juce::Colour c) { return c.getRed() - c.getBlue(); };
    const auto strongestRed = [&] (const juce::Image& image, juce::Rectangle<int> region)
    {
        int best = -255;
        for (int y = region.getY(); y < region.getBottom(); ++y)
            for (int x = region.getX(); x < region.getRight(); ++x)
                best = std::max (best, redness (uitest::pixelAt (image, x, y)));
        return best;
    };
    const juce::Rectangle<int> leftOfEdge { 392, 28, 5, 9 }, rightOfEdge { 400, 28, 5, 9 };

    s.energy = 1.0f;
    const auto loud = paint();
    EXPECT_GT (strongestRed (loud, leftOfEdge), strongestRed (loud, rightOfEdge) + 40);
    EXPECT_GT (uitest::closestIn (loud, rightOfEdge, juce::Colour (0xFF3366FF)).getBlue(),
               uitest::closestIn (loud, leftOfEdge, juce::Colour (0xFF3366FF)).getBlue());

    s.energy = 0.0f;
    const auto quiet = paint();
    // 3 px out only when loud; at silence's 1 px the glow covers most of the copies.
    EXPECT_GT (strongestRed (loud, { 393, 28, 3, 9 }), strongestRed (quiet, { 393, 28, 3, 9 }) + 30);
}

// A full-scale square wave draws the trace's top run at y 11.5, straight through both readouts:
// they sit on dark plates that keep the trace to a faint shadow under their text, while beside
// them the trace shines.
TEST_F (VisualizerFixture, ReadoutsStayLegibleOverTheTrace)
{
    processor.activeVoiceCount = 12;
    const auto silent = paint();
    auto& s = state();
    for (int n = 0; n < ui::VisualizerState::historySize; ++n)
        s.scopeHistory[(size_t) n] = (n % 200) < 100 ? 1.0f : -1.0f;
    s.buildTrace (s.findTrigger(), (float) width, (float) height);
    ASSERT_FALSE (s.scopePath.isEmpty());
    const auto traced = paint();

    const auto largestChange = [&] (juce::Rectangle<int> region)
    {
        int largest = 0;
        for (int y = region.getY(); y < region.getBottom(); ++y)
            for (int x = region.getX(); x < region.getRight(); ++x)
                largest = std::max (largest, uitest::channelDistance (uitest::pixelAt (traced, x, y), uitest::pixelAt (silent, x, y)));
        return largest;
    };
    const juce::Rectangle<int> voices { 32, 9, 30, 6 }, peak { width - 70, 9, 30, 6 }, open { 500, 9, 30, 6 };
    EXPECT_GT (largestChange (open), 150);
    EXPECT_LT (largestChange (voices), 70);
    EXPECT_LT (largestChange (peak), 70);
    // The texts themselves stay in their cyan over the trace.
    EXPECT_TRUE (uitest::colourNear (uitest::brightestIn (traced, { 12, 8, 40, 10 }), uitest::brightestIn (silent, { 12, 8, 40, 10 }), 40));
    for (const float scale : { 1.0f, 2.0f })
        EXPECT_TRUE (uitest::saveScreenshot (paint (scale), juce::String ("visualizer_readouts_over_trace_") + (scale == 1.0f ? "1x" : "2x"))
                         .existsAsFile());
}

TEST_F (VisualizerFixture, ScreenshotsAtSilenceAndBusy)
{
    for (const float scale : { 1.0f, 2.0f })
        EXPECT_TRUE (uitest::saveScreenshot (paint (scale), juce::String ("visualizer_silence_") + (scale == 1.0f ? "1x" : "2x")).existsAsFile());
    makeBusy();
    EXPECT_GT (state().particles.size(), 50u);
    for (const float scale : { 1.0f, 2.0f })
        EXPECT_TRUE (uitest::saveScreenshot (paint (scale), juce::String ("visualizer_busy_") + (scale == 1.0f ? "1x" : "2x")).existsAsFile());
}
} // namespace

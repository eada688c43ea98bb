#include "core/ModSource.h"
#include "core/Parameters.h"
#include "ui/controls/ModDragOverlay.h"
#include "ui/displays/LfoEditor.h"
#include "ui/look/Palette.h"
#include "tests/ui/support/ComponentPainting.h"
#include "tests/ui/support/Drawings.h"
#include "tests/ui/support/PixelProbe.h"
#include "tests/ui/support/ProcessorFixture.h"
#include "tests/ui/support/RepaintCounter.h"
#include "tests/ui/support/Screenshots.h"
#include "tests/ui/support/SyntheticMouse.h"

#include <cmath>
#include <memory>

namespace
{
using Editor = ui::LfoEditor;
const ui::LfoPlot plot = ui::LfoPlot::of (560.0f, 240.0f);   // cw 532, ch 200, ym 120

// The LFO editor at the page's size on a real processor, inside a host with the drag overlay.
struct LfoEditorTest : uitest::ProcessorFixture
{
    juce::Component host;
    ui::ModDragOverlay overlay;
    std::unique_ptr<Editor> editor;

    void SetUp() override
    {
        host.setBounds (0, 0, 700, 400);
        host.setVisible (true);
        editor = std::make_unique<Editor> (processor);
        editor->stopTimer();
        editor->setBounds (10, 20, 560, 240);
        host.addAndMakeVisible (*editor);
        overlay.setBounds (host.getLocalBounds());
        host.addAndMakeVisible (overlay);
    }

    void makeCustom (int lfo = 0) { set (ParamIndex::lfo1 + ParamIndex::lfoStride * lfo, 6.0f); }

    const std::vector<LfoPoint>& points (int lfo = 0) const { return processor.lfoShapes[lfo]; }

    static juce::Point<float> at (float x, float y) { return plot.at ({ x, y, 0.0f }); }

    void expectPoints (const std::vector<LfoPoint>& expected, const char* what) const
    {
        ASSERT_EQ (points().size(), expected.size()) << what;
        for (size_t i = 0; i < expected.size(); ++i)
        {
            EXPECT_NEAR (points()[i].x, expected[i].x, 1.0e-5f) << what << " point " << i;
            EXPECT_NEAR (points()[i].y, expected[i].y, 1.0e-5f) << what << " point " << i;
            EXPECT_NEAR (points()[i].curve, expected[i].curve, 1.0e-5f) << what << " point " << i;
        }
    }
};

TEST_F (LfoEditorTest, TitleNamesTheRateOrTheSyncedDivisionAndTheHintsTellWhatToDo)
{
    EXPECT_EQ (editor->titleText(), "LFO 1  2.00 Hz");
    set ("lfo1_sync", 1.0f);
    EXPECT_EQ (editor->titleText(), "LFO 1  1/4 SYNC");
    editor->lfo = 2;
    set ("lfo3_rate", 12.5f);
    EXPECT_EQ (editor->titleText(), "LFO 3  13 Hz");
    EXPECT_STREQ (Editor::customHint, "CLICK: ADD  DRAG: MOVE  RIGHT-CLICK: DELETE  CIRCLES: CURVE");
    EXPECT_STREQ (Editor::otherHint, "SET SHAPE TO CUSTOM TO DRAW  -  DRAG TO A KNOB TO MODULATE");
    EXPECT_EQ (editor->getTooltip(), "");
}

TEST_F (LfoEditorTest, AClickAddsAPointOnTheGridUnlessAltOrCtrlIsHeld)
{
    makeCustom();
    uitest::MouseSequence mouse (*editor);
    mouse.click (at (0.304f, 0.37f));
    expectPoints ({ { 0, -1, 0 }, { 0.3125f, 0.37f, 0 }, { 0.5f, 1, 0 }, { 1, -1, 0 } }, "snapped");

    mouse.click (at (0.704f, -0.33f), uitest::buttons::altLeft);
    mouse.click (at (0.85f, 0.2f),
                 juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier));
    expectPoints ({ { 0, -1, 0 }, { 0.3125f, 0.37f, 0 }, { 0.5f, 1, 0 }, { 0.704f, -0.33f, 0 }, { 0.85f, 0.2f, 0 }, { 1, -1, 0 } },
                  "free");
    EXPECT_EQ (editor->selectedPoint, -1);
}

TEST_F (LfoEditorTest, ThePointAddedByAPressIsTheOneThatPressDrags)
{
    makeCustom();
    uitest::MouseSequence mouse (*editor);
    // 17 px right of and 10 px below the peak: no hit, so a new point, which the drag then moves.
    mouse.down ({ 294.0f, 30.0f });
    ASSERT_EQ (points().size(), 4u);
    EXPECT_EQ (editor->selectedPoint, 2);
    mouse.dragTo ({ 400.0f, 170.0f });
    mouse.up();
    expectPoints ({ { 0, -1, 0 }, { 0.5f, 1, 0 }, { 0.71875f, -0.5f, 0 }, { 1, -1, 0 } }, "dragged");
    EXPECT_EQ (editor->selectedPoint, -1);
}

TEST_F (LfoEditorTest, DraggedPointsStayInsideTheirNeighboursAndTheEndsKeepTheirPlace)
{
    makeCustom();
    processor.setLfoShape (0, { { 0, -1, 0 }, { 0.25f, 0.5f, 0 }, { 0.5f, 1, 0.3f }, { 1, -1, 0 } });
    uitest::MouseSequence mouse (*editor);

    mouse.drag (at (0.5f, 1.0f), { -100.0f, 60.0f });   // past the previous point
    expectPoints ({ { 0, -1, 0 }, { 0.25f, 0.5f, 0 }, { 0.251f, 0.625f, 0.3f }, { 1, -1, 0 } }, "left");
    mouse.drag (at (0.251f, 0.625f), { 900.0f, 500.0f });   // past the next point and below the plot
    expectPoints ({ { 0, -1, 0 }, { 0.25f, 0.5f, 0 }, { 0.999f, -1.0f, 0.3f }, { 1, -1, 0 } }, "right");
    mouse.drag (at (0.0f, -1.0f), at (0.4f, 0.13f));   // the first point only moves up and down
    mouse.drag (at (1.0f, -1.0f), at (0.6f, 0.5f), uitest::buttons::altLeft);
    expectPoints ({ { 0, 0.125f, 0 }, { 0.25f, 0.5f, 0 }, { 0.999f, -1.0f, 0.3f }, { 1, 0.5f, 0 } }, "ends");
}

TEST_F (LfoEditorTest, ARightClickDeletesInnerPointsOnly)
{
    makeCustom();
    uitest::MouseSequence mouse (*editor);
    for (const auto end : { at (0.0f, -1.0f), at (1.0f, -1.0f) })
        mouse.click (end, uitest::buttons::right);
    expectPoints ({ { 0, -1, 0 }, { 0.5f, 1, 0 }, { 1, -1, 0 } }, "ends stay");
    // A right click on empty space adds nothing either.
    mouse.click (at (0.8f, 0.8f), uitest::buttons::right);
    mouse.click (at (0.5f, 1.0f), uitest::buttons::right);
    expectPoints ({ { 0, -1, 0 }, { 1, -1, 0 } }, "inner deleted");
    EXPECT_EQ (editor->selectedPoint, -1);
    EXPECT_EQ (editor->curveHandle, -1);
}

TEST_F (LfoEditorTest, ACurveHandleDragBendsItsSegmentByTwicePerPlotHeight)
{
    makeCustom();
    processor.setLfoShape (0, { { 0, -1, 0 }, { 0.5f, 1, -0.2f }, { 1, -1, 0 } });
    uitest::MouseSequence mouse (*editor);
    const auto handle = [&] { return plot.curveHandle (points()[0], points()[1]); };

    const auto start = handle();
    mouse.down (start);
    EXPECT_EQ (editor->curveHandle, 1);
    EXPECT_EQ (editor->selectedPoint, -1);
    for (int step = 1; step <= 4; ++step)
        mouse.dragTo (start + juce::Point<float> (0.0f, -25.0f * (float) step));   // 100 px up: half the plot
    mouse.up();
    EXPECT_NEAR (points()[1].curve, 0.8f, 1.0e-4f);
    EXPECT_EQ (editor->curveHandle, -1);

    mouse.drag (handle(), handle() + juce::Point<float> (0.0f, -100.0f));
    EXPECT_EQ (points()[1].curve, 1.0f);   // clamped
    mouse.drag (handle(), handle() + juce::Point<float> (0.0f, 150.0f));
    EXPECT_NEAR (points()[1].curve, -0.5f, 1.0e-4f);
    EXPECT_EQ (points().size(), 3u);
}

TEST_F (LfoEditorTest, WithAnotherShapeAClickDoesNothingAndADragCarriesTheLfo)
{
    editor->lfo = 3;
    const auto before = points (3);
    uitest::MouseSequence mouse (*editor);
    mouse.click (at (0.3f, 0.3f));
    EXPECT_EQ (points (3).size(), before.size());
    EXPECT_EQ (editor->selectedPoint, -1);

    mouse.down (at (0.5f, 1.0f));   // on a point of the stored shape: still no edit
    mouse.dragTo (at (0.5f, 1.0f) + juce::Point<float> (0.0f, 30.0f));
    EXPECT_EQ (overlay.dragSource, modLfo4);
    mouse.up();
    EXPECT_EQ (overlay.dragSource, 0);
    EXPECT_EQ (points (3).size(), before.size());
    EXPECT_EQ (points (3)[1].y, before[1].y);

    const auto enter = uitest::mouseEvent (*editor, { 5.0f, 5.0f }, {}, { 5.0f, 5.0f });
    editor->mouseEnter (enter);
    EXPECT_EQ (overlay.highlightSource, modLfo4);
    editor->mouseExit (enter);
    EXPECT_EQ (overlay.highlightSource, 0);
}

TEST_F (LfoEditorTest, AnEditorWithNoPlotAreaEditsNothing)
{
    makeCustom();
    for (const auto size : { juce::Point<int> (28, 240), juce::Point<int> (560, 40) })
    {
        editor->setSize (size.x, size.y);
        uitest::MouseSequence mouse (*editor);
        mouse.drag ({ 10.0f, 10.0f }, { 20.0f, 30.0f });
        mouse.drag ({ 14.0f, 20.0f }, { 20.0f, 30.0f });
        expectPoints ({ { 0, -1, 0 }, { 0.5f, 1, 0 }, { 1, -1, 0 } }, "unchanged");
        EXPECT_NO_THROW (uitest::paintComponent (*editor));
    }
}

TEST_F (LfoEditorTest, TheTimerRepaintsOnlyWhenWhatItDrawsChanged)
{
    auto& counter = uitest::RepaintCounter::attachTo (*editor);
    counter.reset();
    editor->timerCallback();
    EXPECT_EQ (counter.wholeCount, 1);
    counter.reset();
    for (int i = 0; i < 5; ++i)
        editor->timerCallback();
    EXPECT_EQ (counter.count, 0);

    const auto expectOneRepaint = [&] (const char* what)
    {
        editor->timerCallback();
        EXPECT_EQ (counter.wholeCount, 1) << what;
        counter.reset();
        editor->timerCallback();
        EXPECT_EQ (counter.count, 0) << what << " (again)";
    };
    // The playhead alone: the strips it leaves and reaches, not the whole plot.
    processor.lfoPhases[0] = 0.25f;
    editor->timerCallback();
    EXPECT_EQ (counter.wholeCount, 0);
    EXPECT_GT (counter.count, 0);
    EXPECT_LT (counter.partialArea.getRight(), (int) plot.xOf (0.25f) + 20);
    counter.reset();
    editor->timerCallback();
    EXPECT_EQ (counter.count, 0);
    processor.lfoPhases[0] = 0.2501f;   // not a quarter pixel further
    editor->timerCallback();
    EXPECT_EQ (counter.count, 0);
    set ("lfo1_rate", 3.0f);
    expectOneRepaint ("rate");
    set ("lfo1_sync", 1.0f);
    expectOneRepaint ("sync");
    set ("lfo1_shape", 6.0f);
    expectOneRepaint ("shape");
    processor.setLfoShape (0, { { 0, 0, 0 }, { 1, 1, 0.5f } });
    expectOneRepaint ("points");
    editor->lfo = 4;
    expectOneRepaint ("another LFO");
    processor.lfoPhases[1] = 0.8f;   // an LFO not shown
    editor->timerCallback();
    EXPECT_EQ (counter.count, 0);
    uitest::RepaintCounter::detach (*editor);
}

// A stand-in for the page's layer behind the editor: noise at every pixel, so a corner or an edge
// that leaves the wrong thing behind it shows.
struct NoisyLayer
{
    juce::Image image;
    float scale = 0.0f;
    int renders = 0;

    const juce::Image& at (float s, juce::Rectangle<int> hostBounds)
    {
        if (s != scale || image.isNull())
        {
            scale = s;
            ++renders;
            image = juce::Image (juce::Image::RGB, (int) std::ceil ((float) hostBounds.getWidth() * s),
                                 (int) std::ceil ((float) hostBounds.getHeight() * s), false);
            juce::Random noise (renders);
            for (int y = 0; y < image.getHeight(); ++y)
                for (int x = 0; x < image.getWidth(); ++x)
                    image.setPixelAt (x, y, juce::Colour ((juce::uint8) noise.nextInt (256), (juce::uint8) noise.nextInt (256),
                                                          (juce::uint8) noise.nextInt (256)));
        }
        return image;
    }

    Editor::BehindSource sourceFor (juce::Component& host)
    {
        return [this, &host] (float s) { return Editor::Behind { &at (s, host.getLocalBounds()), renders }; };
    }

    // What the window shows where a see-through editor lies over this layer.
    juce::Image seeThroughFrame (Editor& editor, float s)
    {
        const auto area = (editor.getBounds().toFloat() * s).getSmallestIntegerContainer();
        auto frame = uitest::paintComponent (editor, s, false);   // sized like the editor
        juce::Graphics g (frame);
        g.setOpacity (1.0f);
        frame.clear (frame.getBounds());
        g.drawImageAt (at (s, editor.getParentComponent()->getLocalBounds()).getClippedImage (area), 0, 0);
        g.addTransform (juce::AffineTransform::scale (s));
        editor.paintEntireComponent (g, false);
        return frame;
    }
};

// Painted only where the running playhead's ticks ask, across a wrap from the end of the plot to
// its start, the view ends up as painted whole: see-through and over a layer, with the dot
// gliding, jumping (square) and running through the texts (custom, starting at the top).
TEST_F (LfoEditorTest, PlayheadRepaintsAddUpToTheWholeView)
{
    NoisyLayer layer;
    processor.setLfoShape (0, { { 0, 1, 0 }, { 0.1f, 0.95f, 0 }, { 0.5f, -1, 0 }, { 0.97f, 1, 0 }, { 1, 1, 0 } });
    for (const float shape : { 0.0f, 4.0f, 6.0f })
        for (const bool opaque : { false, true })
            for (const float scale : { 1.0f, 2.0f })
            {
                set (ParamIndex::lfo1 + ParamIndex::lfoShape, shape);
                editor->setBehind (opaque ? layer.sourceFor (host) : nullptr);
                juce::Image screen (juce::Image::ARGB, (int) (560 * scale), (int) (240 * scale), true);
                const auto paintWhere = [&] (const juce::RectangleList<int>& areas)
                {
                    juce::Graphics g (screen);
                    g.addTransform (juce::AffineTransform::scale (scale));
                    g.reduceClipRegion (areas);
                    g.fillAll (juce::Colours::black);
                    editor->paintEntireComponent (g, false);
                };
                processor.lfoPhases[0] = 0.7f;
                editor->timerCallback();
                paintWhere (juce::RectangleList<int> (editor->getLocalBounds()));
                auto& log = uitest::RepaintCounter::attachTo (*editor);
                log.keepAreas = true;
                for (const float phase : { 0.72f, 0.8f, 0.95f, 0.99f, 0.02f, 0.03f, 0.1f, 0.13f, 0.24f, 0.26f, 0.49f, 0.51f })
                {
                    log.reset();
                    processor.lfoPhases[0] = phase;
                    editor->timerCallback();
                    // The audio thread runs on before the frame is painted: the frame shows the tick's phase.
                    processor.lfoPhases[0] = phase + 0.04f;
                    ASSERT_EQ (log.wholeCount, 0) << phase;
                    paintWhere (log.partialAreas);
                }
                uitest::RepaintCounter::detach (*editor);
                juce::Image whole (juce::Image::ARGB, screen.getWidth(), screen.getHeight(), true);
                {
                    juce::Graphics g (whole);
                    g.addTransform (juce::AffineTransform::scale (scale));
                    g.fillAll (juce::Colours::black);
                    editor->paintEntireComponent (g, false);
                }
                // One level of tolerance: a text cut by the edge of a repaint area (where the dot
                // runs through it) comes out a level apart on a few of its pixels from the
                // framework's own clipping of glyphs.
                EXPECT_EQ (uitest::differingPixels (screen, whole, 1), 0)
                    << "shape " << shape << (opaque ? " opaque" : " see-through") << " at " << scale;
            }
}

// A tick asks for the trail's box and the dot's, no more: with the dot in the middle of the plot
// neither the texts nor the plot ahead of the dot are painted again.
TEST_F (LfoEditorTest, APlayheadTickAsksForTheTrailAndTheDotOnly)
{
    processor.lfoPhases[0] = 0.5f;   // sine: the dot on the middle line at x 280
    editor->timerCallback();
    auto& log = uitest::RepaintCounter::attachTo (*editor);
    log.reset();
    processor.lfoPhases[0] = 0.52f;   // x 290.64, the trail from 184.24
    editor->timerCallback();
    EXPECT_EQ (log.wholeCount, 0);
    const auto asked = log.partialArea;
    EXPECT_EQ (asked.getX(), 172);       // the previous trail's start, 173.6, less the smoothing
    EXPECT_EQ (asked.getRight(), 304);   // the dot's halo, 12 around 290.64, and the smoothing
    EXPECT_EQ (asked.getY(), 19);   // the plot's top less the smoothing: the title band is left alone
    EXPECT_EQ (asked.getBottom(), 221);
    uitest::RepaintCounter::detach (*editor);
}

TEST_F (LfoEditorTest, DrawsTheCustomCurveFromTheProcessorsCurrentShape)
{
    makeCustom();
    processor.setLfoShape (0, { { 0, -1, 0 }, { 0.5f, 0.6f, 0 }, { 1, -1, 0 } });
    // The curve reads the rendered table at trunc(256 x), the same values the engine plays.
    float table[lfoShapeTableSize];
    renderLfoShape (points(), table);
    editor->timerCallback();
    for (const float x : { 0.0f, 0.2f, 0.5f, 0.77f, 0.999f })
        EXPECT_EQ (editor->curveValue (x), table[(int) (256.0f * x)]) << x;

    // A new list shows without a timer tick.
    processor.setLfoShape (0, { { 0, 0.5f, 0 }, { 1, 0.5f, 0 } });
    const auto image = uitest::paintComponent (*editor);
    EXPECT_EQ (editor->curveValue (0.3f), 0.5f);
    // The flat line at 0.5 lies at y 70: bright there, dark at the old peak's height.
    EXPECT_GT (uitest::brightestIn (image, { 200, 66, 20, 8 }).getBrightness(), 0.8f);
    EXPECT_LT (uitest::brightestIn (image, { 200, 34, 20, 6 }).getBrightness(), 0.5f);
}

TEST_F (LfoEditorTest, PaintsTheHintInCyanForCustomAndMagentaOtherwiseAndThePlayheadTrail)
{
    const juce::Rectangle<int> hint (300, 222, 250, 12);
    const auto other = uitest::paintComponent (*editor);
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (other, hint, ui::Palette::magenta), ui::Palette::magenta, 90));
    EXPECT_GT (uitest::channelDistance (uitest::closestIn (other, hint, ui::Palette::cyan), ui::Palette::cyan), 90);
    makeCustom();
    const auto custom = uitest::paintComponent (*editor);
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (custom, hint, ui::Palette::cyan), ui::Palette::cyan, 90));

    // The trail brightens the fifth of the plot behind the playhead.
    processor.lfoPhases[0] = 0.75f;   // x = 413
    const auto moving = uitest::paintComponent (*editor);
    const auto behind = moving.getPixelAt (405, 200), ahead = moving.getPixelAt (425, 200);
    EXPECT_GT (behind.getRed(), ahead.getRed() + 4);
}

// The plot under the playhead is drawn once and reused: after every kind of change a painted
// frame equals the frame of an editor that paints the same state for the first time.
TEST_F (LfoEditorTest, TheReusedPlotFollowsEveryChange)
{
    const auto expectFresh = [&] (const char* what)
    {
        for (const float scale : { 1.0f, 2.0f })
        {
            const auto reused = uitest::paintComponent (*editor, scale);
            Editor fresh (processor);
            fresh.stopTimer();
            fresh.setBounds (editor->getBounds());
            fresh.lfo = editor->lfo;
            fresh.selectedPoint = editor->selectedPoint;
            fresh.curveHandle = editor->curveHandle;
            EXPECT_TRUE (uitest::imagesMatch (reused, uitest::paintComponent (fresh, scale), 0)) << what << " at " << scale;
        }
    };
    expectFresh ("first paint");
    processor.lfoPhases[0] = 0.3f;
    expectFresh ("playhead");
    makeCustom();
    expectFresh ("shape");
    processor.setLfoShape (0, { { 0, 0, 0 }, { 0.4f, 0.9f, 0.5f }, { 1, -0.4f, 0 } });
    expectFresh ("points");
    editor->selectedPoint = 1;
    expectFresh ("selection");
    editor->selectedPoint = -1;
    editor->curveHandle = 2;
    expectFresh ("curve handle");
    editor->curveHandle = -1;
    editor->lfo = 6;
    expectFresh ("another LFO");
    editor->setSize (300, 180);
    expectFresh ("size");
}

// The editor's pixels, with the drawing shortcuts and without.
struct LfoEditorPixels : LfoEditorTest, uitest::BothDrawings
{
};

// Over the parent's layer the editor is opaque and shows exactly what the see-through editor
// showed over that layer: the corners, the plot, the texts, and the dot where it runs over a text
// and where it does not.
TEST_P (LfoEditorPixels, OverItsParentsLayerItIsOpaqueAndLooksAsSeeThroughOverIt)
{
    NoisyLayer layer;
    struct Case
    {
        const char* what;
        float shape, phase;
    };
    // The custom shape starts at the top, its dot in the title; the sine dips at 0.75, its dot in
    // the hint.
    const Case cases[] = { { "sine rising", 0.0f, 0.1f },       { "sine at the top", 0.0f, 0.25f },
                           { "sine at the bottom", 0.0f, 0.75f }, { "sine at the start", 0.0f, 0.0f },
                           { "square at the end", 4.0f, 1.0f },   { "custom in the title", 6.0f, 0.05f },
                           { "custom", 6.0f, 0.45f } };
    processor.setLfoShape (0, { { 0, 1, 0 }, { 0.15f, 1, 0.4f }, { 0.4f, 0.25f, -0.5f }, { 0.8f, -1, 0 }, { 1, -1, 0 } });
    for (const auto& c : cases)
    {
        set (ParamIndex::lfo1 + ParamIndex::lfoShape, c.shape);
        processor.lfoPhases[0] = c.phase;
        for (const float scale : { 1.0f, 2.0f })
        {
            editor->setBehind (nullptr);
            EXPECT_FALSE (editor->isOpaque());
            const auto expected = layer.seeThroughFrame (*editor, scale);
            editor->setBehind (layer.sourceFor (host));
            EXPECT_TRUE (editor->isOpaque());
            const auto opaque = uitest::paintComponent (*editor, scale, false);
            EXPECT_EQ (uitest::differingPixels (opaque, expected, 0), 0) << c.what << " at " << scale;
            // Painted twice: the second frame comes from the cached surfaces.
            EXPECT_EQ (uitest::differingPixels (uitest::paintComponent (*editor, scale, false), expected, 0), 0)
                << c.what << " again at " << scale;
        }
    }
}

// The framework takes the trail's gradient from the window's pixels, the composed trail from the
// editor's: with the editor at an odd place in the window they still come out the same.
TEST_P (LfoEditorPixels, TheComposedTrailMatchesTheFillAtAnyPlaceInTheWindow)
{
    NoisyLayer layer;
    editor->setTopLeftPosition (37, 23);
    const auto paintHost = [&] (float scale, bool opaque)
    {
        editor->setBehind (opaque ? layer.sourceFor (host) : nullptr);
        auto image = uitest::paintComponent (host, scale, false);
        if (! opaque)
        {
            image.clear (image.getBounds());
            juce::Graphics g (image);
            g.drawImageAt (layer.at (scale, host.getLocalBounds()), 0, 0);
            g.addTransform (juce::AffineTransform::scale (scale));
            host.paintEntireComponent (g, false);
        }
        return image.getClippedImage ((editor->getBounds().toFloat() * scale).getSmallestIntegerContainer());
    };
    for (const float phase : { 0.13f, 0.377f, 0.61f, 0.999f })
        for (const float scale : { 1.0f, 2.0f })
        {
            processor.lfoPhases[0] = phase;
            const auto expected = paintHost (scale, false), composed = paintHost (scale, true);
            EXPECT_EQ (uitest::differingPixels (composed, expected, 0), 0) << phase << " at " << scale;
        }
}

// The opaque surfaces follow the parent's layer, the editor's place on it and the texts.
TEST_P (LfoEditorPixels, TheOpaqueSurfaceFollowsTheLayerBehindThePlaceAndTheTexts)
{
    NoisyLayer layer;
    editor->setBehind (layer.sourceFor (host));
    processor.lfoPhases[0] = 0.6f;
    const auto expectSeeThroughLook = [&] (const char* what)
    {
        for (const float scale : { 1.0f, 2.0f })
        {
            const auto opaque = uitest::paintComponent (*editor, scale, false);
            auto source = layer.sourceFor (host);
            editor->setBehind (nullptr);
            const auto expected = layer.seeThroughFrame (*editor, scale);
            editor->setBehind (source);
            uitest::paintComponent (*editor, scale, false);
            EXPECT_EQ (uitest::differingPixels (opaque, expected, 0), 0) << what << " at " << scale;
        }
    };
    expectSeeThroughLook ("first");
    layer.image = {};   // the parent renders its layer again
    expectSeeThroughLook ("new layer");
    editor->setTopLeftPosition (30, 12);
    expectSeeThroughLook ("moved");
    set ("lfo1_rate", 0.7f);
    expectSeeThroughLook ("rate");
    set ("lfo1_sync", 1.0f);
    expectSeeThroughLook ("sync");
    editor->lfo = 3;
    expectSeeThroughLook ("another LFO");
}

ORBLITH_BOTH_DRAWINGS (LfoEditorPixels);

// The custom shape with a bent segment, the pointer on a point, the playhead part way; then a
// fixed shape: at scale 1 and 2.
TEST_F (LfoEditorTest, Screenshots)
{
    makeCustom();
    processor.setLfoShape (0, { { 0, -1, 0 }, { 0.15f, 1, 0.4f }, { 0.4f, 0.25f, -0.5f }, { 0.6f, 0.6f, 0 },
                                { 0.75f, -0.5f, 0.6f }, { 0.875f, 0.0f, 0 }, { 0.95f, -0.8f, 0 }, { 1, -1, 0 } });
    editor->selectedPoint = 3;
    processor.lfoPhases[0] = 0.55f;
    for (const float scale : { 1.0f, 2.0f })
        EXPECT_TRUE (uitest::saveScreenshot (uitest::paintComponent (*editor, scale),
                                             "lfo_editor_custom_" + juce::String ((int) scale) + "x").existsAsFile());
    editor->selectedPoint = -1;
    set ("lfo1_shape", 5.0f);
    set ("lfo1_sync", 1.0f);
    for (const float scale : { 1.0f, 2.0f })
        EXPECT_TRUE (uitest::saveScreenshot (uitest::paintComponent (*editor, scale),
                                             "lfo_editor_sample_hold_" + juce::String ((int) scale) + "x").existsAsFile());
}
} // namespace

#include "core/ModSource.h"
#include "core/Parameters.h"
#include "ui/controls/ModDragOverlay.h"
#include "ui/displays/EnvelopeDisplay.h"
#include "ui/look/Palette.h"
#include "tests/ui/support/ComponentPainting.h"
#include "tests/ui/support/GestureCounter.h"
#include "tests/ui/support/PixelProbe.h"
#include "tests/ui/support/ProcessorFixture.h"
#include "tests/ui/support/RepaintCounter.h"
#include "tests/ui/support/SyntheticMouse.h"

#include <memory>

namespace
{
using Display = ui::EnvelopeDisplay;

// Env 1 at its defaults (attack 2 ms, decay 1 s, sustain 1, release 50 ms) at the page's size.
Display::Geometry envOneDefaults() { return Display::geometry (266.0f, 104.0f, 0.002f, 1.0f, 1.0f, 0.05f); }

TEST (EnvelopeGeometry, PlacesTheCornersBySquareRootTimesOverQuarterWidths)
{
    const auto g = envOneDefaults();
    EXPECT_FLOAT_EQ (g.quarter, 61.5f);
    EXPECT_FLOAT_EQ (g.top, 10.0f);
    EXPECT_FLOAT_EQ (g.bottom, 94.0f);
    const float xs[] = { 10.0f, 10.87f, 30.32f, 73.37f, 76.92f };
    const float ys[] = { 94.0f, 10.0f, 10.0f, 10.0f, 94.0f };
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_NEAR (g.points[i].x, xs[i], 0.005f) << i;
        EXPECT_FLOAT_EQ (g.points[i].y, ys[i]) << i;
    }

    // The sustain level sets the height of the knee and the flat stretch; a display too small for
    // a plot keeps every corner finite.
    const auto half = Display::geometry (266.0f, 104.0f, 0.0f, 0.0f, 0.5f, 0.0f);
    EXPECT_FLOAT_EQ (half.points[2].y, 52.0f);
    EXPECT_FLOAT_EQ (half.points[3].y, 52.0f);
    const auto tiny = Display::geometry (5.0f, 3.0f, 10.0f, 10.0f, 1.0f, 15.0f);
    EXPECT_FALSE (tiny.canDrag());
    for (const auto& p : tiny.points)
        EXPECT_TRUE (std::isfinite (p.x) && std::isfinite (p.y));
    EXPECT_TRUE (envOneDefaults().canDrag());
    EXPECT_FALSE (Display::geometry (266.0f, 20.0f, 1.0f, 1.0f, 1.0f, 1.0f).canDrag());
}

TEST (EnvelopeGeometry, CurvedSegmentsRiseExponentiallyBySixTimesTheCurve)
{
    struct Case
    {
        float t, curve, fraction;
    };
    const Case cases[] = {
        { 0.5f, 1.0f, 0.9526f }, { 0.5f, 0.0f, 0.5f }, { 0.5f, 0.0001f, 0.5f },   // below k 0.001: straight
        { 0.0f, 0.6f, 0.0f },    { 1.0f, 0.6f, 1.0f }, { 0.25f, 0.5f, 0.5553f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (Display::segmentFraction (c.t, c.curve), c.fraction, 0.0001f) << c.t << " " << c.curve;

    // 24 points per curved segment, one for the flat stretch: the outline ends on P4.
    const auto g = envOneDefaults();
    const auto path = Display::outline (g, 0.6f);
    int points = 0;
    for (juce::Path::Iterator it (path); it.next();)
        ++points;
    EXPECT_EQ (points, 1 + 3 * Display::segmentPoints + 1);
    EXPECT_TRUE (path.getCurrentPosition().getDistanceFrom (g.points[4]) < 0.001f);
}

TEST (EnvelopeGeometry, HandlesMapBackToTimesAndLevelWithTheirFloors)
{
    const auto g = envOneDefaults();
    const float x0 = g.points[0].x, x1 = g.points[1].x, x3 = g.points[3].x, q = g.quarter;
    struct Case
    {
        const char* what;
        float value, expected;
    };
    const Case cases[] = {
        { "attack at P0", g.attackAt (x0), 0.0f },
        { "attack left of P0", g.attackAt (x0 - 30.0f), 0.0f },
        { "attack half a quarter on", g.attackAt (x0 + q / 2.0f), 2.5f },
        { "attack past a quarter", g.attackAt (x0 + q + 1.0f), 10.0f },
        { "decay left of the peak", g.decayAt (x1 - 20.0f), 0.001f },
        { "decay half a quarter on", g.decayAt (x1 + q / 2.0f), 2.5f },
        { "decay past a quarter", g.decayAt (x1 + 3.0f * q), 10.0f },
        { "sustain above the top", g.sustainAt (-40.0f), 1.0f },
        { "sustain at the top", g.sustainAt (10.0f), 1.0f },
        { "sustain half way", g.sustainAt (52.0f), 0.5f },
        { "sustain below the bottom", g.sustainAt (300.0f), 0.0f },
        { "release at P3", g.releaseAt (x3), 0.001f },
        { "release half a quarter on", g.releaseAt (x3 + q / 2.0f), 3.75f },
        { "release past a quarter", g.releaseAt (x3 + q + 50.0f), 15.0f },
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (c.value, c.expected) << c.what;
}

TEST (EnvelopeGeometry, TheNearestHandleUnderTwelvePixelsWinsTheEarlierOnATie)
{
    // A display with no width puts all handles on one x; with no height, all on one y: attack.
    const auto stacked = Display::geometry (20.0f, 20.0f, 1.0f, 1.0f, 0.5f, 1.0f);
    EXPECT_EQ (stacked.handleAt ({ 10.0f, 10.0f }), 1);

    const auto g = Display::geometry (266.0f, 104.0f, 2.0f, 2.0f, 0.5f, 3.0f);
    EXPECT_EQ (g.handleAt (g.points[1] + juce::Point<float> (0.0f, 11.9f)), 1);
    EXPECT_EQ (g.handleAt (g.points[1] + juce::Point<float> (0.0f, -12.0f)), Display::noHandle);
    EXPECT_EQ (g.handleAt (g.points[2]), 2);
    EXPECT_EQ (g.handleAt (g.points[4] + juce::Point<float> (-5.0f, -5.0f)), 4);
    // P0 and P3 have no handles.
    EXPECT_EQ (g.handleAt (g.points[0]), Display::noHandle);
    EXPECT_EQ (g.handleAt (g.points[3]), Display::noHandle);
}

// Sustain at the top and a short decay put the decay handle beside the attack handle on the top
// line, closer than 12 px: each is still taken on its own side of the gap between them.
TEST (EnvelopeGeometry, AttackAndDecayHandlesSideBySideAreEachReachable)
{
    struct Case
    {
        float decay;
        float offset;   // from the attack handle along the top line, in px
        int handle;
    };
    const Case cases[] = {
        { 0.2f, 0.0f, 1 },   { 0.2f, -6.0f, 1 },  { 0.2f, 4.0f, 1 },    // the gap is 8.7 px wide
        { 0.2f, 4.5f, 2 },   { 0.2f, 8.7f, 2 },   { 0.2f, 19.0f, 2 },
        { 0.001f, -0.2f, 1 }, { 0.001f, 0.6f, 2 },                     // the shortest decay: 0.6 px
        { 0.37f, 0.0f, 1 },  { 0.37f, 11.8f, 2 },
    };
    for (const auto& c : cases)
    {
        const auto g = Display::geometry (266.0f, 104.0f, 0.5f, c.decay, 1.0f, 1.0f);
        ASSERT_EQ (g.points[1].y, g.points[2].y);
        ASSERT_LT (g.points[2].x - g.points[1].x, Display::handleReach);
        EXPECT_EQ (g.handleAt (g.points[1] + juce::Point<float> (c.offset, 0.0f)), c.handle) << c.decay << " " << c.offset;
    }
}

// Displays of envelopes 1 and 2 at the page's size inside a host with the drag overlay on top.
struct EnvelopeDisplayTest : uitest::ProcessorFixture
{
    juce::Component host;
    ui::ModDragOverlay overlay;
    std::unique_ptr<Display> amp, env2;

    void SetUp() override
    {
        host.setBounds (0, 0, 600, 300);
        host.setVisible (true);
        amp = std::make_unique<Display> (processor, 0);
        env2 = std::make_unique<Display> (processor, 1);
        for (auto* d : { amp.get(), env2.get() })
        {
            d->stopTimer();
            host.addAndMakeVisible (*d);
        }
        amp->setBounds (10, 36, 266, 104);
        env2->setBounds (304, 36, 266, 104);
        overlay.setBounds (host.getLocalBounds());
        host.addAndMakeVisible (overlay);
    }
};

TEST_F (EnvelopeDisplayTest, ReadsItsEnvelopesParametersAndCarriesItsTooltip)
{
    EXPECT_EQ (env2->parameterIndex (0), indexOf ("env2_attack"));
    EXPECT_EQ (env2->parameterIndex (4), indexOf ("env2_curve"));
    EXPECT_EQ (amp->getTooltip(), "Drag the handles to shape it. Drag the curve onto a knob to modulate it.");
    EXPECT_EQ (amp->activeHandle, Display::noHandle);
    EXPECT_EQ (amp->lastChecksum, -1.0f);
    EXPECT_EQ (amp->accent(), ui::Palette::cyan);
    EXPECT_EQ (env2->accent(), ui::Palette::lime);
}

TEST_F (EnvelopeDisplayTest, TheKneeHandleWritesDecayAndSustainInOneGestureEach)
{
    uitest::GestureCounter counter (processor);
    const auto g = amp->currentGeometry();
    uitest::MouseSequence mouse (*amp);
    mouse.drag (g.points[2], { g.points[1].x + g.quarter / 2.0f, 52.0f });

    EXPECT_EQ (counter.touched(), (std::vector<int> { indexOf ("env1_decay"), indexOf ("env1_sustain") }));
    for (const char* id : { "env1_decay", "env1_sustain" })
    {
        EXPECT_EQ (counter.at (indexOf (id)).begins, 1) << id;
        EXPECT_EQ (counter.at (indexOf (id)).ends, 1) << id;
        EXPECT_GE (counter.at (indexOf (id)).changes, 1) << id;
    }
    EXPECT_NEAR (raw ("env1_decay"), 2.5f, 0.001f);
    EXPECT_NEAR (raw ("env1_sustain"), 0.5f, 0.001f);
    EXPECT_EQ (amp->activeHandle, Display::noHandle);
    EXPECT_EQ (overlay.dragSource, 0);
}

TEST_F (EnvelopeDisplayTest, HandlesReachTheEndsOfTheirRanges)
{
    set ("env2_attack", 2.0f);
    set ("env2_release", 3.0f);
    set ("env2_decay", 2.0f);
    uitest::MouseSequence mouse (*env2);

    // The peak dragged far left: attack exactly 0.
    mouse.drag (env2->currentGeometry().points[1], { -50.0f, 10.0f });
    EXPECT_EQ (raw ("env2_attack"), 0.0f);
    // The end dragged onto the flat stretch's end: release at its floor; then far right: 15 s.
    mouse.drag (env2->currentGeometry().points[4], env2->currentGeometry().points[3]);
    EXPECT_EQ (raw ("env2_release"), 0.001f);
    mouse.drag (env2->currentGeometry().points[4], { 500.0f, 94.0f });
    EXPECT_EQ (raw ("env2_release"), 15.0f);
    // The knee above the display: sustain 1; below it with the pointer left of the peak: sustain
    // 0 and decay at its floor.
    mouse.drag (env2->currentGeometry().points[2], { env2->currentGeometry().points[2].x, -80.0f });
    EXPECT_EQ (raw ("env2_sustain"), 1.0f);
    mouse.drag (env2->currentGeometry().points[2], { -20.0f, 400.0f });
    EXPECT_EQ (raw ("env2_sustain"), 0.0f);
    EXPECT_EQ (raw ("env2_decay"), 0.001f);
}

TEST_F (EnvelopeDisplayTest, APressAwayFromTheHandlesIsAModulationDragOfTheEnvelope)
{
    uitest::GestureCounter counter (processor);
    uitest::MouseSequence mouse (*env2);
    const juce::Point<float> empty (200.0f, 90.0f);
    ASSERT_EQ (env2->currentGeometry().handleAt (empty), Display::noHandle);

    mouse.down (empty);
    mouse.dragTo (empty + juce::Point<float> (3.0f, 0.0f));
    EXPECT_EQ (overlay.dragSource, 0);   // a click's wobble starts nothing
    mouse.dragTo (empty + juce::Point<float> (4.0f, 0.0f));
    EXPECT_EQ (overlay.dragSource, modEnv2);
    mouse.up();
    EXPECT_EQ (overlay.dragSource, 0);
    EXPECT_EQ (counter.total().begins, 0);
    EXPECT_EQ (counter.total().changes, 0);

    // Hovering highlights the envelope's routes.
    const auto at = uitest::mouseEvent (*env2, empty, {}, empty);
    env2->mouseEnter (at);
    EXPECT_EQ (overlay.highlightSource, modEnv2);
    env2->mouseExit (at);
    EXPECT_EQ (overlay.highlightSource, 0);
}

TEST_F (EnvelopeDisplayTest, ADisplayTooSmallToMapBackChangesNothing)
{
    amp->setSize (266, 20);
    uitest::GestureCounter counter (processor);
    uitest::MouseSequence mouse (*amp);
    const auto before = raw ("env1_sustain");
    mouse.drag (amp->currentGeometry().points[2], { 100.0f, 5.0f });
    EXPECT_EQ (counter.total().changes, 0);
    EXPECT_EQ (raw ("env1_sustain"), before);
    EXPECT_TRUE (std::isfinite (raw ("env1_decay")));
}

TEST_F (EnvelopeDisplayTest, TheTimerRepaintsOnlyWhenAParameterChanged)
{
    auto& counter = uitest::RepaintCounter::attachTo (*env2);
    counter.reset();
    env2->timerCallback();   // the first tick takes the values over
    EXPECT_EQ (counter.wholeCount, 1);
    counter.reset();
    for (int i = 0; i < 5; ++i)
        env2->timerCallback();
    EXPECT_EQ (counter.count, 0);

    // A change to any of the five, also the curve, which moves no corner.
    for (const char* id : { "env2_curve", "env2_release", "env2_attack" })
    {
        set (id, 0.3f);
        env2->timerCallback();
        EXPECT_EQ (counter.wholeCount, 1) << id;
        counter.reset();
    }
    set ("env3_attack", 0.7f);   // another envelope's change
    env2->timerCallback();
    EXPECT_EQ (counter.count, 0);
    uitest::RepaintCounter::detach (*env2);
}

TEST_F (EnvelopeDisplayTest, DrawsTheOutlineInItsAccentAndTheActiveHandleInMagenta)
{
    // Env 1's sustain stretch lies along the top; env 2 (sustain 0) along the bottom.
    const auto ampImage = uitest::paintComponent (*amp);
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (ampImage, { 40, 8, 24, 5 }, ui::Palette::cyan), ui::Palette::cyan, 40));
    const auto envImage = uitest::paintComponent (*env2);
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (envImage, { 40, 92, 24, 5 }, ui::Palette::lime), ui::Palette::lime, 40));
    EXPECT_GT (uitest::channelDistance (uitest::closestIn (envImage, { 40, 8, 24, 5 }, ui::Palette::lime), ui::Palette::lime), 100);
    // The fill fades from the accent at the top to nothing at the bottom.
    const auto high = ampImage.getPixelAt (50, 20), low = ampImage.getPixelAt (50, 90);
    EXPECT_GT (high.getGreen() + high.getBlue(), low.getGreen() + low.getBlue());

    const auto g = amp->currentGeometry();
    const juce::Rectangle<int> around (juce::roundToInt (g.points[4].x) - 3, juce::roundToInt (g.points[4].y) - 3, 7, 7);
    EXPECT_GT (uitest::channelDistance (uitest::closestIn (ampImage, around, ui::Palette::magenta), ui::Palette::magenta), 60);
    uitest::MouseSequence mouse (*amp);
    mouse.down (g.points[4]);
    EXPECT_EQ (amp->activeHandle, 4);
    const auto pressed = uitest::paintComponent (*amp);
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (pressed, around, ui::Palette::magenta), ui::Palette::magenta, 40));
    mouse.up();
}
} // namespace

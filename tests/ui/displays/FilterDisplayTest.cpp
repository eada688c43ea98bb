#include "core/Parameters.h"
#include "ui/displays/FilterDisplay.h"
#include "ui/look/Palette.h"
#include "tests/support/AllocationCounter.h"
#include "tests/ui/support/ComponentPainting.h"
#include "tests/ui/support/GestureCounter.h"
#include "tests/ui/support/PixelProbe.h"
#include "tests/ui/support/ProcessorFixture.h"
#include "tests/ui/support/RepaintCounter.h"
#include "tests/ui/support/SyntheticMouse.h"

#include <cmath>
#include <memory>

namespace
{
// The display at its size on the page, 172 x 146: plot x 8..164, y 10 (+24 dB) .. 136 (-36 dB).
struct FilterDisplayTest : uitest::ProcessorFixture
{
    std::unique_ptr<ui::FilterDisplay> display;

    void make (int filter)
    {
        display = std::make_unique<ui::FilterDisplay> (processor, filter);
        display->stopTimer();
        display->setBounds (0, 0, 172, 146);
        display->setVisible (true);
    }

    void SetUp() override { make (0); }
    void TearDown() override { display.reset(); }
};

TEST_F (FilterDisplayTest, MapsFrequencyAndLevelOntoThePlot)
{
    EXPECT_EQ ((int) ui::FilterDisplay::frequencyToX (100, 172), 44);
    EXPECT_EQ ((int) ui::FilterDisplay::frequencyToX (1000, 172), 96);
    EXPECT_EQ ((int) ui::FilterDisplay::frequencyToX (10000, 172), 148);
    EXPECT_FLOAT_EQ (ui::FilterDisplay::frequencyToX (20, 172), 8.0f);
    EXPECT_FLOAT_EQ (ui::FilterDisplay::frequencyToX (20000, 172), 164.0f);
    EXPECT_NEAR (ui::FilterDisplay::levelToY (0.0, 146), 60.4f, 1.0e-4f);
    EXPECT_FLOAT_EQ (ui::FilterDisplay::levelToY (24.0, 146), 10.0f);
    EXPECT_FLOAT_EQ (ui::FilterDisplay::levelToY (-80.0, 146), 136.0f);
    EXPECT_FLOAT_EQ (ui::FilterDisplay::levelToY (std::nan (""), 146), 136.0f);
    // The default filter: 20 kHz, resonance 0.1.
    EXPECT_NEAR (ui::FilterDisplay::resonanceToY (0.1f, 146), 117.0f, 1.0e-4f);

    // The grid lines and their labels are drawn where the mapping puts them.
    const auto image = uitest::paintComponent (*display);
    for (const int x : { 44, 96, 148 })
        EXPECT_GT (uitest::pixelAt (image, x, 30).getGreen(), uitest::pixelAt (image, x - 2, 30).getGreen()) << x;
    for (const auto label : { juce::Rectangle<int> (47, 124, 20, 12), juce::Rectangle<int> (99, 124, 14, 12),
                              juce::Rectangle<int> (151, 124, 18, 12) })
        EXPECT_TRUE (uitest::colourNear (uitest::closestIn (image, label, ui::Palette::textDim), ui::Palette::textDim, 40)) << label.toString();
}

// A drag sets cutoff across (log) and resonance up, clamped at the plot's edges, as one gesture
// per parameter however many steps it takes.
TEST_F (FilterDisplayTest, DragSetsCutoffAndResonanceInOneGestureEach)
{
    const int cutoff = indexOf ("flt_cutoff"), reso = indexOf ("flt_reso");
    struct Case
    {
        juce::Point<float> at;
        float cutoff, reso;
    };
    const Case cases[] = {
        { { 8.0f, 18.0f }, 20.0f, 1.0f },
        { { 164.0f, 128.0f }, 20000.0f, 0.0f },
        { { 86.0f, 73.0f }, 632.456f, 0.5f },
        { { -40.0f, -30.0f }, 20.0f, 1.0f },
        { { 400.0f, 500.0f }, 20000.0f, 0.0f },
    };
    for (const auto& c : cases)
    {
        uitest::GestureCounter gestures (processor);
        uitest::MouseSequence mouse (*display);
        mouse.drag ({ 60.0f, 60.0f }, c.at, uitest::buttons::left, 5);
        EXPECT_NEAR (raw (cutoff), c.cutoff, c.cutoff * 1.0e-4f) << c.at.toString();
        EXPECT_NEAR (raw (reso), c.reso, 1.0e-5f) << c.at.toString();
        for (const int index : { cutoff, reso })
        {
            EXPECT_EQ (gestures.at (index).begins, 1) << index;
            EXPECT_EQ (gestures.at (index).ends, 1) << index;
        }
        EXPECT_EQ (gestures.touched(), (std::vector<int> { cutoff, reso }));
        EXPECT_FALSE (display->dragging);
    }

    // Filter 2 drives its own parameters, also while it is off.
    make (1);
    ASSERT_EQ (raw ("flt2_on"), 0.0f);
    uitest::MouseSequence (*display).drag ({ 60.0f, 60.0f }, { 86.0f, 128.0f });
    EXPECT_NEAR (raw ("flt2_cutoff"), 632.456f, 0.1f);
    EXPECT_EQ (raw ("flt2_reso"), 0.0f);
}

TEST_F (FilterDisplayTest, ADisplayTooSmallToMapLeavesThatValueAlone)
{
    set ("flt_cutoff", 1234.0f);
    set ("flt_reso", 0.3f);
    display->setSize (16, 36);   // no plot width; resonance rows 18 and h - 18 coincide
    uitest::GestureCounter gestures (processor);
    uitest::MouseSequence (*display).drag ({ 2.0f, 2.0f }, { 10.0f, 30.0f });
    EXPECT_EQ (raw ("flt_cutoff"), 1234.0f);
    EXPECT_EQ (raw ("flt_reso"), 0.3f);
    EXPECT_EQ (gestures.total().changes, 0);
    // The gestures still open and close in pairs.
    EXPECT_EQ (gestures.total().begins, gestures.total().ends);
    // And it still paints.
    display->setSize (10, 10);
    uitest::paintComponent (*display);
}

// The handle follows the values and turns magenta while dragged; a filter that is off draws a
// flat dim line at 0 dB and no handle.
TEST_F (FilterDisplayTest, HandleAndCurveShowTheFilterState)
{
    const auto idle = uitest::paintComponent (*display);
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (idle, { 160, 113, 9, 9 }, ui::Palette::cyan), ui::Palette::cyan, 30));

    uitest::MouseSequence mouse (*display);
    mouse.down ({ 86.0f, 73.0f });
    const auto held = uitest::paintComponent (*display);
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (held, { 82, 69, 9, 9 }, ui::Palette::magenta), ui::Palette::magenta, 30));
    mouse.up();
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (uitest::paintComponent (*display), { 82, 69, 9, 9 }, ui::Palette::cyan),
                                     ui::Palette::cyan, 30));

    set ("flt_on", 0.0f);
    const auto off = uitest::paintComponent (*display);
    for (const int x : { 10, 50, 120, 162 })
        EXPECT_TRUE (uitest::colourNear (uitest::closestIn (off, { x, 59, 1, 3 }, ui::Palette::textDim), ui::Palette::textDim, 30)) << x;
    // No handle, and nothing cyan-bright anywhere near where it was.
    EXPECT_FALSE (uitest::colourNear (uitest::closestIn (off, { 78, 65, 17, 17 }, ui::Palette::cyan), ui::Palette::cyan, 80));
}

// The low-pass curve passes the plot's 0 dB line below the cutoff and falls away above it; the
// modulation band covers the range the cutoff is swept over.
TEST_F (FilterDisplayTest, CurveAndModulationBandFollowTheSettings)
{
    set ("flt_cutoff", 632.456f);
    set ("flt_reso", 0.0f);
    const auto plain = uitest::paintComponent (*display);
    const auto curveRow = [&] (const juce::Image& image, int x)
    {
        int best = -1, bestSum = -1;
        for (int y = 10; y < 136; ++y)
        {
            const auto c = uitest::pixelAt (image, x, y);
            const int sum = c.getRed() + c.getGreen() + c.getBlue();
            if (sum > bestSum)
                bestSum = sum, best = y;
        }
        return best;
    };
    EXPECT_NEAR (curveRow (plain, 30), 60, 2);     // about 65 Hz: flat
    EXPECT_GT (curveRow (plain, 130), 110);        // about 5 kHz: far down

    // An LFO sweeping the cutoff up by a quarter of its travel lights the band right of the cutoff.
    route (0, 5, "flt_cutoff", 0.25f);
    const auto swept = uitest::paintComponent (*display);
    const auto magentaness = [] (juce::Colour c) { return (int) c.getRed() - (int) c.getGreen(); };
    EXPECT_GT (magentaness (uitest::pixelAt (swept, 110, 20)), magentaness (uitest::pixelAt (plain, 110, 20)) + 4);
    EXPECT_EQ (magentaness (uitest::pixelAt (swept, 60, 20)), magentaness (uitest::pixelAt (plain, 60, 20)));
}

// The timer repaints only when one of the filter's seven values or the cutoff modulation moved,
// even by a step a float checksum of them would lose; and its idle tick allocates nothing.
TEST_F (FilterDisplayTest, RepaintsOnlyWhenItsValuesChange)
{
    auto& repaints = uitest::RepaintCounter::attachTo (*display);
    const auto tickRepaints = [&] (auto change)
    {
        display->timerCallback();
        repaints.reset();
        change();
        display->timerCallback();
        return repaints.wholeCount;
    };

    EXPECT_EQ (tickRepaints ([] {}), 0) << "nothing changed";
    EXPECT_EQ (tickRepaints ([&] { set ("flt2_reso", 0.9f); }), 0) << "the other filter";
    EXPECT_EQ (tickRepaints ([&] { set ("osc_a_pos", 0.4f); }), 0) << "another parameter";
    EXPECT_EQ (tickRepaints ([&] { set ("flt_reso", 0.1005f); }), 1) << "a small resonance move at 20 kHz";
    EXPECT_EQ (tickRepaints ([&] { set ("flt_mix", 0.999f); }), 1) << "a small mix move";
    EXPECT_EQ (tickRepaints ([&] { set ("flt_type", 3.0f); }), 1) << "type";
    EXPECT_EQ (tickRepaints ([&] { set ("flt_on", 0.0f); }), 1) << "switch";
    EXPECT_EQ (tickRepaints ([&] { route (3, 6, "flt_cutoff", -0.3f); }), 1) << "cutoff modulation";
    EXPECT_EQ (tickRepaints ([&] { route (4, 6, "flt2_cutoff", 0.3f); }), 0) << "the other filter's modulation";

    display->timerCallback();
    const auto before = allocationsOnThisThread();
    for (int i = 0; i < 10; ++i)
        display->timerCallback();
    EXPECT_EQ (allocationsOnThisThread(), before);
    uitest::RepaintCounter::detach (*display);
}

TEST_F (FilterDisplayTest, ShowsACrosshairAndTicksEvery33Milliseconds)
{
    make (0);
    EXPECT_EQ (display->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::CrosshairCursor));
    auto running = std::make_unique<ui::FilterDisplay> (processor, 1);
    EXPECT_TRUE (running->isTimerRunning());
    EXPECT_EQ (running->getTimerInterval(), 33);
}
} // namespace

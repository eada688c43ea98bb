#include "core/ParameterChoices.h"
#include "core/Parameters.h"
#include "core/wavetable/FrameTools.h"
#include "core/wavetable/Wavetable.h"
#include "ui/displays/WavetableDisplay.h"
#include "ui/look/Palette.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/AudioFileWriting.h"
#include "tests/ui/support/ComponentPainting.h"
#include "tests/ui/support/PixelProbe.h"
#include "tests/ui/support/ProcessorFixture.h"
#include "tests/ui/support/RepaintCounter.h"
#include "tests/ui/support/SyntheticMouse.h"

#include <cmath>
#include <limits>
#include <memory>

namespace
{
TEST (WavetableDrop, TakesADragWhenAnyFileIsAudioTheImporterReads)
{
    struct Case
    {
        juce::StringArray files;
        bool taken;
    };
    const Case cases[] = {
        { { "a.txt" }, false },
        { { "a.txt", "b.WAV" }, true },
        { { "/music/x.flac" }, true },
        { { "x.ogg" }, false },
        { { "/home/me/loops.aif/readme" }, false },   // a folder named like audio holds no audio
        { { "C:\\Samples\\Pad.AIFF" }, true },
        { { "wav" }, false },
        { {}, false },
    };
    for (const auto& c : cases)
    {
        bool any = false;
        for (const auto& f : c.files)
            any = any || ui::WavetableDisplay::isImportableFile (f);
        EXPECT_EQ (any, c.taken) << c.files.joinIntoString (", ");
    }
}

TEST (WavetablePlayhead, CrawlsWhenSilentRunsWhenLoudAndSurvivesBadPeaks)
{
    EXPECT_NEAR (ui::WavetableDisplay::advancePlayhead (0.0, 0.0f), 0.012, 1.0e-12);
    EXPECT_NEAR (ui::WavetableDisplay::advancePlayhead (0.5, 1.0f), 0.542, 1.0e-12);
    EXPECT_NEAR (ui::WavetableDisplay::advancePlayhead (0.99, 0.5f), 0.017, 1.0e-9);   // wraps
    for (const float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -2.0f })
    {
        EXPECT_NEAR (ui::WavetableDisplay::advancePlayhead (0.25, bad), 0.262, 1.0e-12) << bad;
        EXPECT_EQ (ui::WavetableDisplay::levelFromPeak (bad), 0.0f) << bad;
    }
    EXPECT_EQ (ui::WavetableDisplay::levelFromPeak (0.25f), 0.5f);
    EXPECT_EQ (ui::WavetableDisplay::levelFromPeak (0.9f), 1.0f);
    // A phase that went bad starts again at 0.
    EXPECT_EQ (ui::WavetableDisplay::advancePlayhead (std::numeric_limits<double>::quiet_NaN(), 0.0f), 0.0);
}

// Oscillator A's display at its size on the page.
struct WavetableDisplayTest : uitest::ProcessorFixture
{
    std::unique_ptr<ui::WavetableDisplay> display;
    juce::TemporaryFile folderHandle;
    juce::File folder;

    void make (int oscillator)
    {
        display = std::make_unique<ui::WavetableDisplay> (processor, oscillator);
        display->stopTimer();
        display->setBounds (0, 0, 361, 92);
        display->setVisible (true);
    }

    void SetUp() override
    {
        make (0);
        folder = folderHandle.getFile();
        ASSERT_TRUE (folder.createDirectory());
    }

    void TearDown() override
    {
        display.reset();
        folder.deleteRecursively();
    }

    // A float WAV of one 2048-sample sine cycle.
    juce::File writeSine (const juce::String& name)
    {
        const auto file = folder.getChildFile (name);
        const auto frame = harmonicsToFrame ({ 0.8f });
        juce::WavAudioFormat wav;
        EXPECT_TRUE (writeAudioFile (file, wav, { frame }));
        return file;
    }

    // The brightness of the brightest pixel of a region.
    static int brightness (const juce::Image& image, juce::Rectangle<int> area)
    {
        const auto c = uitest::brightestIn (image, area);
        return c.getRed() + c.getGreen() + c.getBlue();
    }
};

TEST_F (WavetableDisplayTest, ADropHoversThenImportsTheFirstFileOrShowsItsError)
{
    EXPECT_EQ (display->getTooltip(), "Drop a WAV here to import it as a wavetable. Double-click to edit.");

    display->fileDragEnter ({ "x.wav" }, 10, 10);
    EXPECT_TRUE (display->dropHover);
    display->fileDragMove ({ "x.wav" }, 20, 20);
    EXPECT_TRUE (display->dropHover);
    display->fileDragExit ({ "x.wav" });
    EXPECT_FALSE (display->dropHover);

    // A text file first, a WAV second: the text file is the one imported, and fails.
    const auto missing = folder.getChildFile ("a.txt");
    display->fileDragEnter ({ missing.getFullPathName() }, 10, 10);
    display->filesDropped ({ missing.getFullPathName(), writeSine ("second.wav").getFullPathName() }, 10, 10);
    EXPECT_FALSE (display->dropHover);
    EXPECT_EQ (display->status, "Could not read a.txt");
    EXPECT_EQ (raw ("osc_a_table"), 0.0f);
    EXPECT_TRUE (processor.userTables[0].frames.empty());

    // The error stays until the next drop, which imports the sine and clears it.
    display->timerCallback();
    EXPECT_EQ (display->status, "Could not read a.txt");
    display->filesDropped ({ writeSine ("sine.wav").getFullPathName() }, 10, 10);
    EXPECT_TRUE (display->status.isEmpty());
    EXPECT_EQ (raw ("osc_a_table"), (float) OscTable::user);
    EXPECT_EQ (processor.userTables[0].name, "sine");
    const auto* table = display->currentTable();
    ASSERT_NE (table, nullptr);
    EXPECT_EQ (table, processor.engine.userTableRefs[0].get());
    EXPECT_EQ (ui::WavetableDisplay::captionText (*table, 0.0f), "sine  1/1");
}

TEST_F (WavetableDisplayTest, HoverAndErrorAreDrawn)
{
    display->fileDragEnter ({ "x.wav" }, 10, 10);
    const auto hover = uitest::paintComponent (*display);
    // The cyan outline along the edge and the words in the middle.
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (hover, { 100, 0, 100, 3 }, ui::Palette::cyan), ui::Palette::cyan, 60));
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (hover, { 110, 38, 140, 16 }, ui::Palette::cyan), ui::Palette::cyan, 20));
    display->fileDragExit ({ "x.wav" });

    display->filesDropped ({ folder.getChildFile ("a.txt").getFullPathName() }, 10, 10);
    const auto failed = uitest::paintComponent (*display);
    // The error at the bottom left, in magenta; the caption still at the top right.
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (failed, { 10, 72, 110, 14 }, ui::Palette::magenta), ui::Palette::magenta, 30));
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (failed, { 250, 6, 100, 12 }, ui::Palette::textDim), ui::Palette::textDim, 30));

    // While hovering, the hover replaces the error.
    display->fileDragEnter ({ "x.wav" }, 10, 10);
    const auto again = uitest::paintComponent (*display);
    EXPECT_FALSE (uitest::colourNear (uitest::closestIn (again, { 10, 72, 110, 14 }, ui::Palette::magenta), ui::Palette::magenta, 60));
}

TEST_F (WavetableDisplayTest, ADoubleClickAsksForTheEditor)
{
    int calls = 0;
    uitest::MouseSequence (*display).doubleClick ({ 100.0f, 40.0f });   // unset: nothing happens
    display->onDoubleClick = [&] { ++calls; };
    uitest::MouseSequence (*display).doubleClick ({ 100.0f, 40.0f });
    EXPECT_EQ (calls, 1);
}

// On, the display draws the played frame glowing with its fill and playhead, and the magenta
// frame where modulation takes the position; off, only the dim stack and the caption.
TEST_F (WavetableDisplayTest, OnAndOffAndModulationAreDrawn)
{
    const juce::Rectangle<int> inner (14, 20, 333, 60);   // below the caption
    const auto on = uitest::paintComponent (*display);
    set ("osc_a_on", 0.0f);
    const auto off = uitest::paintComponent (*display);
    EXPECT_GT (brightness (on, inner), 2 * brightness (off, inner));
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (off, { 250, 6, 100, 12 }, ui::Palette::textDim), ui::Palette::textDim, 30));

    // Modulation of the position by +1 puts a magenta frame at the last frame (top right of the
    // stack); only while on.
    route (0, 5, "osc_a_pos", 1.0f);
    const auto offModulated = uitest::paintComponent (*display);
    EXPECT_TRUE (uitest::imagesMatch (off, offModulated, 0));
    set ("osc_a_on", 1.0f);
    const auto modulated = uitest::paintComponent (*display);
    const auto magentaness = [] (juce::Colour c) { return (int) c.getRed() - (int) c.getGreen(); };
    const juce::Rectangle<int> lastFrame (115, 10, 230, 36);
    int most = -255;
    for (int y = lastFrame.getY(); y < lastFrame.getBottom(); ++y)
        for (int x = lastFrame.getX(); x < lastFrame.getRight(); ++x)
            most = std::max (most, magentaness (uitest::pixelAt (modulated, x, y)) - magentaness (uitest::pixelAt (on, x, y)));
    EXPECT_GT (most, 40);
}

// The stack is rendered once and reused until what it shows changes: position, switch,
// modulation, a new table install (even of the same name), size or pixel scale.
TEST_F (WavetableDisplayTest, TheStackIsRenderedAgainOnlyWhenItChanges)
{
    uitest::paintComponent (*display);
    ASSERT_EQ (display->getStackRenders(), 1);
    display->playheadPhase = 0.4;
    processor.outputPeak[0] = 0.3f;
    uitest::paintComponent (*display);
    EXPECT_EQ (display->getStackRenders(), 1) << "playhead and level are drawn over the stack";

    const auto rendersAfter = [&] (auto change, float scale = 1.0f)
    {
        const int before = display->getStackRenders();
        change();
        uitest::paintComponent (*display, scale);
        uitest::paintComponent (*display, scale);
        return display->getStackRenders() - before;
    };
    EXPECT_EQ (rendersAfter ([&] { set ("osc_a_pos", 0.5f); }), 1) << "position";
    EXPECT_EQ (rendersAfter ([&] { set ("osc_a_on", 0.0f); }), 1) << "switch";
    EXPECT_EQ (rendersAfter ([&] { route (1, 6, "osc_a_pos", 0.2f); }), 1) << "modulation";
    EXPECT_EQ (rendersAfter ([&] { set ("osc_b_pos", 0.7f); }), 0) << "another oscillator";
    EXPECT_EQ (rendersAfter ([] {}, 2.0f), 1) << "pixel scale";
    EXPECT_EQ (rendersAfter ([&] { display->setSize (300, 92); }), 1) << "size";

    UserTable table;
    table.name = "Same";
    table.frames = { harmonicsToFrame ({ 1.0f }) };
    EXPECT_EQ (rendersAfter ([&] { auto copy = table; processor.setUserTable (0, std::move (copy)); }), 1) << "first install";
    table.frames = { harmonicsToFrame ({ 0.0f, 1.0f }) };
    EXPECT_EQ (rendersAfter ([&] { auto copy = table; processor.setUserTable (0, std::move (copy)); }), 1) << "a second install";
}

// While a voice sounds at a level that holds within a step, a tick repaints only the boxes the
// playhead leaves and reaches, and those repaints, tick after tick, give the picture a whole paint
// gives; a level moving by a step or more repaints the whole view.
TEST_F (WavetableDisplayTest, ASteadySoundRepaintsOnlyThePlayheadsBoxes)
{
    for (const float scale : { 1.0f, 2.0f })
    {
        SCOPED_TRACE (scale);
        make (0);
        juce::Image screen (juce::Image::ARGB, (int) (361 * scale), (int) (92 * scale), true);
        // As the window does: what lies behind (here nothing) first, then the display.
        const auto paintWhere = [&] (const juce::RectangleList<int>& areas)
        {
            for (const auto& area : areas)
                screen.clear ((area.toFloat() * scale).getSmallestIntegerContainer());
            juce::Graphics g (screen);
            g.addTransform (juce::AffineTransform::scale (scale));
            g.reduceClipRegion (areas);
            display->paintEntireComponent (g, false);
        };
        processor.activeVoiceCount = 2;
        processor.outputPeak[0] = 0.25f;
        display->timerCallback();
        paintWhere (juce::RectangleList<int> (display->getLocalBounds()));

        auto& log = uitest::RepaintCounter::attachTo (*display);
        log.keepAreas = true;
        for (int tick = 0; tick < 30; ++tick)
        {
            log.reset();
            // The peak wavers by less than the step the glow is drawn at.
            processor.outputPeak[0] = tick % 2 == 0 ? 0.251f : 0.249f;
            display->timerCallback();
            ASSERT_EQ (log.wholeCount, 0) << tick;
            ASSERT_GT (log.count, 0) << tick;
            // Two boxes of a dot's halo at most, a small part of the view.
            EXPECT_LE (log.partialAreas.getBounds().getHeight(), 44) << tick;
            paintWhere (log.partialAreas);
        }
        uitest::RepaintCounter::detach (*display);
        EXPECT_EQ (uitest::differingPixels (screen, uitest::paintComponent (*display, scale, false), 0), 0);

        auto& again = uitest::RepaintCounter::attachTo (*display);
        again.reset();
        processor.outputPeak[0] = 0.3f;
        display->timerCallback();
        EXPECT_EQ (again.wholeCount, 1) << "the glow brightens";
        uitest::RepaintCounter::detach (*display);
    }
}

// On with a voice sounding, each tick moves the playhead and repaints (its boxes or the whole view,
// see below), also after a NaN peak; with
// no voice the playhead stands and a tick repaints only when the level or what is shown changed;
// off, a tick repaints only when what the display shows changed, and allocates nothing when nothing
// did.
TEST_F (WavetableDisplayTest, TicksMoveThePlayheadWhileOnAndStayQuietWhileOff)
{
    auto& repaints = uitest::RepaintCounter::attachTo (*display);

    processor.activeVoiceCount = 1;
    processor.outputPeak[0] = std::numeric_limits<float>::quiet_NaN();
    double last = display->playheadPhase;
    for (int i = 0; i < 5; ++i)
    {
        repaints.reset();
        display->timerCallback();
        EXPECT_GT (repaints.count, 0);
        EXPECT_TRUE (std::isfinite (display->playheadPhase));
        EXPECT_GT (display->playheadPhase, last);
        last = display->playheadPhase;
    }
    processor.outputPeak[0] = 0.0f;

    // The last voice ends: one tick shows the level falling, then nothing moves.
    processor.outputPeak[0] = 0.2f;
    display->timerCallback();
    processor.activeVoiceCount = 0;
    processor.outputPeak[0] = 0.0f;
    repaints.reset();
    display->timerCallback();
    EXPECT_EQ (repaints.wholeCount, 1) << "the level fell";
    const double standing = display->playheadPhase;
    for (int i = 0; i < 5; ++i)
    {
        repaints.reset();
        display->timerCallback();
        EXPECT_EQ (repaints.count, 0);
    }
    EXPECT_EQ (display->playheadPhase, standing);
    // A tail still sounding after the voices (a delay) brightens the fill, not the playhead.
    processor.outputPeak[0] = 0.3f;
    repaints.reset();
    display->timerCallback();
    EXPECT_EQ (repaints.wholeCount, 1);
    EXPECT_EQ (display->playheadPhase, standing);
    processor.outputPeak[0] = 0.0f;
    display->timerCallback();
    const auto quietBefore = allocationsOnThisThread();
    for (int i = 0; i < 10; ++i)
        display->timerCallback();
    EXPECT_EQ (allocationsOnThisThread(), quietBefore);

    set ("osc_a_on", 0.0f);
    display->timerCallback();
    const auto tickRepaints = [&] (auto change)
    {
        repaints.reset();
        change();
        display->timerCallback();
        return repaints.wholeCount;
    };
    EXPECT_EQ (tickRepaints ([] {}), 0);
    const double frozen = display->playheadPhase;
    EXPECT_EQ (tickRepaints ([&] { set ("osc_a_pos", 0.25f); }), 1);
    EXPECT_EQ (tickRepaints ([&] { set ("osc_a_table", 2.0f); }), 1);
    EXPECT_EQ (tickRepaints ([&] { set ("osc_c_table", 2.0f); }), 0);
    EXPECT_EQ (display->playheadPhase, frozen);

    const auto before = allocationsOnThisThread();
    for (int i = 0; i < 10; ++i)
        display->timerCallback();
    EXPECT_EQ (allocationsOnThisThread(), before);
    uitest::RepaintCounter::detach (*display);
}
} // namespace

#include "tests/ui/pages/WavetableEditorFixture.h"
#include "tests/ui/support/RepaintCounter.h"
#include "tests/ui/support/SyntheticMouse.h"

#include <algorithm>

namespace
{
using Fixture = uitest::WavetableEditorFixture;

// The wave is 828 x 252: a sample index is x / 828 x 2048 and a value (126 - y) / 113.4.
constexpr float waveW = 828.0f, waveH = 252.0f;
int indexAt (float x) { return juce::jlimit (0, 2047, (int) (x / waveW * 2048.0f)); }
float valueAt (float y) { return juce::jlimit (-1.0f, 1.0f, (waveH / 2.0f - y) / (0.45f * waveH)); }

// The bars are 828 x 170: slot 820 / 64 = 12.8125 px from x = 4, full height from y = 166 up to 4.
constexpr float barSlot = 820.0f / 64.0f;
float barCentre (int bar) { return 4.0f + ((float) bar + 0.5f) * barSlot; }

struct WavetableEditorMouse : Fixture
{
    // Counts the repaints of the three views, so a test can tell which of them a gesture touched.
    struct Repaints
    {
        uitest::RepaintCounter &strip, &wave, &harmonics;
    };
    Repaints countRepaints()
    {
        Repaints repaints { uitest::RepaintCounter::attachTo (editor->strip), uitest::RepaintCounter::attachTo (editor->wave),
                            uitest::RepaintCounter::attachTo (editor->harmonics) };
        // Attaching announces one repaint each.
        repaints.strip.count = repaints.wave.count = repaints.harmonics.count = 0;
        return repaints;
    }

    std::vector<int> changedIndices (const std::vector<float>& before, const std::vector<float>& after)
    {
        std::vector<int> changed;
        for (size_t i = 0; i < before.size(); ++i)
            if (before[i] != after[i])
                changed.push_back ((int) i);
        return changed;
    }
};

TEST_F (WavetableEditorMouse, AClickOnTheWaveSetsOneSampleToTheClickedValue)
{
    open (distinctFrames (3), 0, 1);
    const auto before = editor->table.frames[1];
    uitest::MouseSequence mouse (editor->wave);
    mouse.click ({ 414.3f, 70.0f });

    const auto& after = editor->table.frames[1];
    EXPECT_EQ (changedIndices (before, after), std::vector<int> { indexAt (414.3f) });
    EXPECT_FLOAT_EQ (after[(size_t) indexAt (414.3f)], valueAt (70.0f));
    EXPECT_EQ (editor->table.frames[0], distinctFrames (3).frames[0]);
    EXPECT_TRUE (processorPlaysTheCopy());
}

TEST_F (WavetableEditorMouse, ADragFillsTheSameStraightLineInEitherDirection)
{
    const juce::Point<float> left (100.0f, 40.0f), right (300.5f, 200.0f);
    std::vector<std::vector<float>> results;
    for (const auto& [from, to] : { std::pair (left, right), std::pair (right, left) })
    {
        open (distinctFrames (3), 0, 1);
        uitest::MouseSequence (editor->wave).drag (from, to, uitest::buttons::left, 1);
        results.push_back (editor->table.frames[1]);
    }
    EXPECT_EQ (results[0], results[1]);

    const int ia = indexAt (left.x), ib = indexAt (right.x);
    const auto& drawn = results[0];
    EXPECT_FLOAT_EQ (drawn[(size_t) ia], valueAt (left.y));
    EXPECT_FLOAT_EQ (drawn[(size_t) ib], valueAt (right.y));
    for (int i = ia; i <= ib; ++i)
        ASSERT_NEAR (drawn[(size_t) i], valueAt (left.y) + (valueAt (right.y) - valueAt (left.y)) * (float) (i - ia) / (float) (ib - ia), 1.0e-6f) << i;
    // Nothing outside the line moved.
    const auto original = distinctFrames (3).frames[1];
    EXPECT_EQ (changedIndices (original, drawn).front(), ia);
    EXPECT_EQ (changedIndices (original, drawn).back(), ib);
}

TEST_F (WavetableEditorMouse, DrawnValuesStopAtFullScaleBeyondTheAmplitudeRange)
{
    struct Case
    {
        float y, expected;
    };
    // Full scale lies 0.45 x 252 = 113.4 px from the centre line at 126.
    const Case cases[] = { { 126.0f, 0.0f }, { 126.0f - 56.7f, 0.5f }, { 12.6f, 1.0f }, { 0.0f, 1.0f }, { -60.0f, 1.0f },
                           { 239.4f, -1.0f }, { 252.0f, -1.0f }, { 400.0f, -1.0f } };
    open (distinctFrames (1));
    for (const auto& c : cases)
    {
        uitest::MouseSequence (editor->wave).click ({ 500.0f, c.y });
        EXPECT_NEAR (editor->table.frames[0][(size_t) indexAt (500.0f)], c.expected, 1.0e-5f) << c.y;
    }

    // A drag that leaves the view at both ends keeps every sample on its way within full scale,
    // and positions beyond the sides land on the first and last sample.
    uitest::MouseSequence (editor->wave).drag ({ -30.0f, -100.0f }, { 860.0f, 500.0f }, uitest::buttons::left, 6);
    const auto& frame = editor->table.frames[0];
    EXPECT_EQ (frame.front(), 1.0f);
    EXPECT_EQ (frame.back(), -1.0f);
    EXPECT_TRUE (std::all_of (frame.begin(), frame.end(), [] (float v) { return v >= -1.0f && v <= 1.0f; }));
}

TEST_F (WavetableEditorMouse, TheProcessorGetsTheDrawnFrameOnlyOnRelease)
{
    open (distinctFrames (3), 1, 2);
    const auto committed = processor.userTables[1].frames;
    auto repaints = countRepaints();

    uitest::MouseSequence mouse (editor->wave);
    mouse.down ({ 200.0f, 100.0f });
    mouse.dragTo ({ 260.0f, 30.0f });
    mouse.dragTo ({ 320.0f, 180.0f });
    EXPECT_NE (editor->table.frames[2], committed[2]);
    EXPECT_EQ (processor.userTables[1].frames, committed) << "nothing reaches the processor while drawing";
    EXPECT_GE (repaints.wave.count, 3);
    EXPECT_EQ (repaints.strip.count, 0);
    EXPECT_EQ (repaints.harmonics.count, 0);

    mouse.up();
    EXPECT_TRUE (processorPlaysTheCopy());
}

TEST_F (WavetableEditorMouse, ABarAtFullHeightIsScaledAgainstTheLoudestOrAtLeastHalf)
{
    struct Case
    {
        float frameAmplitude;
        juce::Point<float> at;
        int bar;
        float expected;
    };
    // 170 px high: the bars stand on y 166 and reach up to the caption band's 16 px.
    const float fullY = 16.0f, halfY = 16.0f + 75.0f;
    const Case cases[] = {
        { 0.1f, { barCentre (5), fullY }, 5, 0.5f },      // a quiet frame: against 0.5
        { 0.1f, { barCentre (5), halfY }, 5, 0.125f },    // square-law height
        { 0.1f, { barCentre (5), -40.0f }, 5, 0.5f },     // above the top: full
        { 0.1f, { barCentre (5), 200.0f }, 5, 0.0f },     // below the bottom: nothing
        { 0.9f, { barCentre (5), fullY }, 5, 0.9f },      // a loud frame: against its loudest
        { 0.9f, { -20.0f, fullY }, 0, 0.9f },             // left of the bars: the first
        { 0.1f, { 900.0f, fullY }, 63, 0.5f },            // right of the bars: the last
    };
    for (const auto& c : cases)
    {
        UserTable table;
        table.frames = { Fixture::sine (c.frameAmplitude) };
        open (table);
        uitest::MouseSequence mouse (editor->harmonics);
        mouse.down (c.at);
        EXPECT_NEAR (editor->harmonics.magnitudes[(size_t) c.bar], c.expected, 1.0e-4f) << c.frameAmplitude << " " << c.at.toString();
        mouse.up();
    }
}

TEST_F (WavetableEditorMouse, ABarDragRepaintsTheBarsOnlyAndItsReleaseKeepsSixtyFourHarmonics)
{
    // A square wave: odd harmonics all the way up.
    UserTable table;
    std::vector<float> square ((size_t) UserTable::frameSize);
    for (size_t i = 0; i < square.size(); ++i)
        square[i] = i < square.size() / 2 ? 0.8f : -0.8f;
    table.frames = { Fixture::sine(), square };
    open (table, 0, 1);
    ASSERT_GT (frameToHarmonics (square, 200)[198], 0.001f);
    const auto committed = processor.userTables[0].frames;
    auto repaints = countRepaints();

    uitest::MouseSequence mouse (editor->harmonics);
    mouse.down ({ barCentre (1), 120.0f });
    mouse.dragTo ({ barCentre (3), 60.0f });
    EXPECT_GT (editor->harmonics.magnitudes[1], 0.0f);
    EXPECT_GE (repaints.harmonics.count, 2);
    EXPECT_EQ (repaints.wave.count, 0);
    EXPECT_EQ (repaints.strip.count, 0);
    EXPECT_EQ (processor.userTables[0].frames, committed);

    const auto bars = editor->harmonics.magnitudes;
    mouse.up();
    const auto rebuilt = frameToHarmonics (editor->table.frames[1], 1023);
    for (int h = 0; h < 64; ++h)
        EXPECT_NEAR (rebuilt[(size_t) h], bars[(size_t) h], 1.0e-5f) << "harmonic " << h + 1;
    for (int h = 64; h < 1023; ++h)
        ASSERT_LT (rebuilt[(size_t) h], 1.0e-5f) << "harmonic " << h + 1 << " survived";
    EXPECT_EQ (editor->table.frames[0], Fixture::sine());
    EXPECT_TRUE (processorPlaysTheCopy());
}

TEST_F (WavetableEditorMouse, ViewsWithoutRoomIgnoreTheMouse)
{
    open (distinctFrames (2));
    const auto before = editor->table.frames;
    const auto bars = editor->harmonics.magnitudes;
    // The wave needs some width and height; the bars need a slot wider than 0 and more height than
    // their bottom margin and the caption band above them.
    for (const auto& size : { juce::Rectangle<int> (0, 0, 0, 100), juce::Rectangle<int> (0, 0, 400, 0) })
    {
        editor->wave.setBounds (size);
        uitest::MouseSequence (editor->wave).drag ({ 2.0f, 2.0f }, { 1.0f, 50.0f });
        EXPECT_EQ (editor->table.frames, before) << size.toString();
    }
    for (const auto& size : { juce::Rectangle<int> (0, 0, 0, 100), juce::Rectangle<int> (0, 0, 8, 100),
                              juce::Rectangle<int> (0, 0, 400, 0), juce::Rectangle<int> (0, 0, 400, 20) })
    {
        editor->harmonics.setBounds (size);
        uitest::MouseSequence (editor->harmonics).drag ({ 2.0f, 2.0f }, { 1.0f, 50.0f });
        EXPECT_EQ (editor->table.frames, before) << size.toString();
        EXPECT_EQ (editor->harmonics.magnitudes, bars) << size.toString();
    }

    // An editor squeezed below its layout gives empty views rather than negative ones.
    editor->setBounds (0, 0, 300, 90);
    EXPECT_TRUE (editor->wave.getBounds().isEmpty());
    EXPECT_TRUE (editor->harmonics.getBounds().isEmpty());
    EXPECT_GE (editor->strip.getHeight(), 0);
}

TEST_F (WavetableEditorMouse, TheStripScrollsNoFurtherThanTheLastFrameAndSelectsByRow)
{
    open (distinctFrames (20), 2, 0);
    auto& strip = editor->strip;
    const auto wheel = [&] (float deltaY)
    {
        juce::MouseWheelDetails details {};
        details.deltaY = deltaY;
        strip.mouseWheelMove (uitest::mouseEvent (strip, { 50.0f, 50.0f }, {}, { 50.0f, 50.0f }), details);
        return strip.scroll;
    };
    // 468 px hold 10 rows, so 20 frames scroll to 10 at most.
    EXPECT_EQ (wheel (-0.2f), 1);
    EXPECT_EQ (wheel (-10.0f), 10);
    EXPECT_EQ (wheel (1.0f), 2);
    EXPECT_EQ (wheel (10.0f), 0);

    strip.scroll = 4;
    uitest::MouseSequence (strip).click ({ 60.0f, 46.0f * 3.0f + 5.0f });
    EXPECT_EQ (editor->currentFrame, 7);
    EXPECT_TRUE (processorPlaysTheCopy());

    // Below the last frame there is nothing to select.
    open (distinctFrames (5), 2, 1);
    uitest::MouseSequence (strip).click ({ 60.0f, 46.0f * 7.0f + 5.0f });
    EXPECT_EQ (editor->currentFrame, 1);

    // A table that shrinks brings the scroll back to where its last frame is in view.
    open (distinctFrames (20), 2, 0);
    EXPECT_EQ (wheel (-10.0f), 10);
    editor->handleMorphMenuResult (8);
    EXPECT_EQ (strip.scroll, 0);
}
} // namespace

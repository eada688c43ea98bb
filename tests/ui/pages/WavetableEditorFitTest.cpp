#include "ui/look/Palette.h"
#include "tests/ui/pages/WavetableEditorFixture.h"
#include "tests/ui/support/ComponentPainting.h"
#include "tests/ui/support/PixelProbe.h"
#include "tests/ui/support/Screenshots.h"
#include "tests/ui/support/SyntheticMouse.h"

namespace
{
struct WavetableEditorFit : uitest::WavetableEditorFixture
{
    // One cycle of a sine at the given peak.
    static std::vector<float> sineAtPeak (float peak)
    {
        std::vector<float> frame ((size_t) UserTable::frameSize);
        for (size_t i = 0; i < frame.size(); ++i)
            frame[i] = peak * (float) std::sin (juce::MathConstants<double>::twoPi * (double) i / (double) frame.size());
        return frame;
    }

    static UserTable tableOf (std::vector<std::vector<float>> frames)
    {
        UserTable table;
        table.frames = std::move (frames);
        return table;
    }

    void wheelStrip (float deltaY)
    {
        juce::MouseWheelDetails details {};
        details.deltaY = deltaY;
        auto& strip = editor->strip;
        strip.mouseWheelMove (uitest::mouseEvent (strip, { 50.0f, 50.0f }, {}, { 50.0f, 50.0f }), details);
    }
};

TEST_F (WavetableEditorFit, AFrameOfAnyPeakIsDrawnInsideItsScreen)
{
    auto& wave = editor->wave;
    const float w = (float) wave.getWidth(), h = (float) wave.getHeight();
    struct Case
    {
        float current, neighbour, gain;
    };
    // A loud neighbour shrinks the current frame with it, so the two stay comparable.
    for (const auto& c : { Case { 1.47f, 0.5f, 1.0f / 1.47f }, Case { 4.0f, 1.0f, 0.25f }, Case { 0.5f, 0.5f, 1.0f },
                           Case { 0.5f, 2.0f, 0.5f } })
    {
        open (tableOf ({ sineAtPeak (c.current), sineAtPeak (c.neighbour) }), 0, 0);
        EXPECT_NEAR (wave.displayGain(), c.gain, 1e-3f) << c.current;
        for (const auto& frame : editor->table.frames)
        {
            const auto bounds = ui::WavetableEditor::Wave::framePath (frame, w, h, wave.displayGain()).getBounds();
            EXPECT_GE (bounds.getY(), 0.0f) << c.current;
            EXPECT_LE (bounds.getBottom(), h) << c.current;
        }
    }
}

TEST_F (WavetableEditorFit, ThePenDrawsAtTheScaleTheWaveIsShownAt)
{
    open (tableOf ({ sineAtPeak (1.47f) }), 0, 0);
    auto& wave = editor->wave;
    const float w = (float) wave.getWidth(), h = (float) wave.getHeight();
    const float gain = wave.displayGain();
    // A click on the drawn crest (sample 512) keeps the crest where it is.
    const juce::Point<float> crest (w * 512.5f / 2048.0f, h / 2.0f - ui::WavetableEditor::Wave::amplitude * h * gain * 1.47f);
    uitest::MouseSequence (wave).click (crest);
    EXPECT_NEAR (editor->table.frames[0][512], 1.47f, 0.02f);
    EXPECT_EQ (wave.gestureGain, 0.0f) << "the gesture ended";
    EXPECT_TRUE (processorPlaysTheCopy());
}

TEST_F (WavetableEditorFit, TheStripScrollsToTheCurrentFrame)
{
    open (distinctFrames (40), 1, 0);
    auto& strip = editor->strip;
    const int rows = strip.getHeight() / ui::WavetableEditor::Strip::pitch;

    wheelStrip (-3.0f);
    ASSERT_GT (strip.scroll, 10);
    editor->handleMorphMenuResult (64);   // Morph Fill: frame 0 becomes current
    EXPECT_EQ (editor->currentFrame, 0);
    EXPECT_EQ (strip.scroll, 0);

    editor->currentFrame = 63;
    editor->insertFrame (true);   // the new frame 64 is current, at the bottom row
    EXPECT_EQ (editor->currentFrame, 64);
    EXPECT_EQ (strip.scroll, 64 - rows + 1);

    // A click on a visible row scrolls nothing.
    const int scrolled = strip.scroll;
    uitest::MouseSequence (strip).click ({ 60.0f, 5.0f });
    EXPECT_EQ (editor->currentFrame, scrolled);
    EXPECT_EQ (strip.scroll, scrolled);
}
TEST_F (WavetableEditorFit, ScreenshotsOfALoudTableAtScaleOneAndTwo)
{
    // 30 frames, the current one (frame 29, far down the strip) at peak 1.47 as harmonic edits
    // leave it.
    std::vector<std::vector<float>> frames;
    for (int f = 0; f < 29; ++f)
        frames.push_back (sineAtPeak (0.3f + 0.04f * (float) f));
    auto loud = harmonicsToFrame ({ 1.0f, 0.0f, 0.5f });
    float peak = 0.0f;
    for (const float x : loud)
        peak = std::max (peak, std::abs (x));
    for (auto& x : loud)
        x *= 1.47f / peak;
    frames.push_back (loud);
    open (tableOf (frames), 0, 29);
    EXPECT_GT (editor->strip.scroll, 0) << "the strip shows the current frame";

    const auto wave = editor->wave.getBounds().toFloat();
    for (const float scale : { 1.0f, 2.0f })
    {
        const auto image = uitest::paintComponent (*editor, scale);
        EXPECT_TRUE (uitest::saveScreenshot (image, scale > 1.0f ? "wavetable_editor_loud_2x" : "wavetable_editor_loud_1x").existsAsFile());
        // No trace runs along the wave screen's top or bottom edge: the crest and trough are inside.
        for (const auto band : { wave.withHeight (3.0f), wave.withTrimmedTop (wave.getHeight() - 3.0f) })
            EXPECT_FALSE (uitest::colourNear (uitest::closestIn (image, (band * scale).toNearestInt(), ui::Palette::cyan),
                                              ui::Palette::cyan, 90))
                << scale;
    }
}
} // namespace

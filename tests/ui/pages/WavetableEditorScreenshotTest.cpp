#include "core/wavetable/FrameTools.h"
#include "ui/look/Palette.h"
#include "tests/ui/pages/WavetableEditorFixture.h"
#include "tests/ui/support/ComponentPainting.h"
#include "tests/ui/support/PixelProbe.h"
#include "tests/ui/support/Screenshots.h"

namespace
{
using Fixture = uitest::WavetableEditorFixture;
struct WavetableEditorScreenshots : Fixture
{
    // 24 frames morphing from a sine to a saw, frame 6 shown.
    void openMorph()
    {
        std::vector<float> saw (200);
        for (size_t h = 0; h < saw.size(); ++h)
            saw[h] = 0.6f / (float) (h + 1);
        UserTable table;
        table.name = "Sine to Saw";
        table.frames = { Fixture::sine(), harmonicsToFrame (saw) };
        morphFrames (table, 24);
        open (table, 1, 5);
    }
};

TEST_F (WavetableEditorScreenshots, EditorAtScaleOneAndTwo)
{
    openMorph();
    const auto& frame = editor->table.frames[5];
    for (const float scale : { 1.0f, 2.0f })
    {
        SCOPED_TRACE (scale);
        const auto image = uitest::paintComponent (*editor, scale);
        EXPECT_TRUE (uitest::saveScreenshot (image, scale == 1.0f ? "wavetable_editor_1x" : "wavetable_editor_2x").existsAsFile());
        const auto at = [scale] (float x, float y, float w, float h) { return (juce::Rectangle<float> (x, y, w, h) * scale).toNearestInt(); };

        // Title, info line and hint in their colours.
        EXPECT_TRUE (uitest::colourNear (uitest::brightestIn (image, at (18, 10, 400, 22)), ui::Palette::text, 40));
        EXPECT_TRUE (uitest::colourNear (uitest::closestIn (image, at (180, 40, 500, 18), ui::Palette::cyan), ui::Palette::cyan, 40));
        EXPECT_TRUE (uitest::colourNear (uitest::brightestIn (image, at (180, 498, 700, 14)), ui::Palette::textDim, 30));

        // The current thumbnail (row 5 of the strip at 12, 40) is tinted cyan, the one above is not.
        const auto current = uitest::pixelAt (image, (int) (20 * scale), (int) ((40 + 5 * 46 + 7) * scale));
        const auto other = uitest::pixelAt (image, (int) (20 * scale), (int) ((40 + 4 * 46 + 7) * scale));
        EXPECT_GT (current.getGreen(), other.getGreen() + 20);
        EXPECT_GT (current.getBlue(), other.getBlue() + 20);

        // The current frame glows where its sample 512 lies (x 207, centre 126, full scale 113.4).
        const float y = 62.0f + 126.0f - 113.4f * frame[512];
        const auto glow = uitest::brightestIn (image, at (180 + 206, y - 2, 3, 5));
        EXPECT_GT (glow.getGreen(), 200);
        EXPECT_GT (glow.getBlue(), 200);

        // The caption stays readable where the loudest bar (harmonic 1) reaches the top.
        EXPECT_TRUE (uitest::colourNear (uitest::brightestIn (image, at (180 + 6, 322 + 3, 70, 9)), ui::Palette::textDim, 40));

        // Bars run from cyan (harmonic 1) to magenta (harmonic 64), standing on the bottom margin.
        const auto first = uitest::brightestIn (image, at (180 + 6, 322 + 170 - 8, 6, 3));
        EXPECT_GT (first.getGreen(), 150);
        EXPECT_LT (first.getRed(), 80);
        const auto last = uitest::brightestIn (image, at (180 + 4 + 63 * 12.8125f + 3, 322 + 170 - 6, 5, 1.5f));
        EXPECT_GT (last.getRed(), 150);
        EXPECT_LT (last.getGreen(), 120);
    }
}
} // namespace

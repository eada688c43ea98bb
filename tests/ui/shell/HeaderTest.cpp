#include "ui/look/Palette.h"
#include "ui/shell/Header.h"
#include "ui/shell/SignatureImage.h"
#include "tests/ui/support/ComponentPainting.h"
#include "tests/ui/support/PixelProbe.h"
#include "tests/ui/support/ProcessorFixture.h"
#include "tests/ui/support/RepaintCounter.h"
#include "tests/ui/support/Screenshots.h"

#include <cmath>
#include <memory>

namespace
{
// The header at its place in the layout, its timer stopped so each test decides the ticks: time
// 0, no glitch.
struct HeaderFixture : uitest::ProcessorFixture
{
    std::unique_ptr<ui::Header> header;

    void SetUp() override
    {
        header = std::make_unique<ui::Header> (processor);
        header->stopTimer();
        header->setBounds (0, 0, 1200, 64);
    }

    juce::Image paint (float scale = 1.0f) { return uitest::paintComponent (*header, scale); }

    static int brightness (juce::Colour c) { return c.getRed() + c.getGreen() + c.getBlue(); }
};

// A 1088 x 428 picture opaque only in its right half.
juce::Image rightHalfImage()
{
    juce::Image image (juce::Image::ARGB, 1088, 428, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::white);
    g.fillRect (544, 0, 544, 428);
    return image;
}

TEST (SignatureImage, EmbeddedPictureIsAWhiteMarkOnATransparentGround)
{
    const auto image = ui::signatureImage();
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getWidth(), 1088);
    EXPECT_EQ (image.getHeight(), 428);
    EXPECT_TRUE (image.hasAlphaChannel());

    int transparent = 0, opaque = 0, total = 0;
    for (int y = 0; y < image.getHeight(); y += 4)
        for (int x = 0; x < image.getWidth(); x += 4)
        {
            const auto c = image.getPixelAt (x, y);
            ++total;
            transparent += c.getAlpha() == 0 ? 1 : 0;
            if (c.getAlpha() == 255)
            {
                ++opaque;
                EXPECT_EQ (c.getARGB(), 0xFFFFFFFFu) << x << " " << y;
            }
        }
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    // Both a ground and a mark of some weight.
    EXPECT_GT (transparent, total / 4);
    EXPECT_GT (opaque, total / 10);
}

TEST_F (HeaderFixture, StartsWithTheEmbeddedPictureAndItsTimerRunning)
{
    ui::Header fresh (processor);
    EXPECT_TRUE (fresh.getImage().isValid());
    EXPECT_TRUE (fresh.isTimerRunning());
    EXPECT_EQ (fresh.getTimerInterval(), 33);
    EXPECT_TRUE (fresh.isOpaque());
    EXPECT_EQ (fresh.getState().time, 0.0);
    EXPECT_EQ (fresh.getState().glitchTicks, 0);
    EXPECT_EQ (fresh.getState().glitchAmount, 0.5f);
}

TEST_F (HeaderFixture, BottomEdgeRunsFromCyanToMagenta)
{
    const auto image = paint();
    const auto left = uitest::pixelAt (image, 360, 63), right = uitest::pixelAt (image, 840, 63);
    EXPECT_GT (left.getGreen(), left.getRed() + 120) << left.toDisplayString (true);
    EXPECT_GT (left.getBlue(), left.getRed() + 120) << left.toDisplayString (true);
    EXPECT_GT (right.getRed(), right.getGreen() + 120) << right.toDisplayString (true);
    EXPECT_GT (right.getBlue(), right.getGreen() + 100) << right.toDisplayString (true);
    // Faded out at both ends, and absent above the last two rows.
    EXPECT_LT (brightness (uitest::pixelAt (image, 2, 63)), brightness (left) / 4);
    EXPECT_LT (brightness (uitest::pixelAt (image, 360, 60)), brightness (left) / 3);
}

TEST_F (HeaderFixture, SeparatorStandsOutFromItsNeighbours)
{
    const auto image = paint();
    for (const int y : { 16, 30, 46 })
    {
        const int column = brightness (uitest::pixelAt (image, 96, y));
        EXPECT_GT (column, brightness (uitest::pixelAt (image, 94, y)) + 40) << y;
        EXPECT_GT (column, brightness (uitest::pixelAt (image, 98, y)) + 40) << y;
    }
    // It ends at y 48.
    EXPECT_LT (brightness (uitest::pixelAt (image, 96, 52)), brightness (uitest::pixelAt (image, 96, 30)) - 40);
}

TEST_F (HeaderFixture, PictureLandsCentredInItsBoxWithTheCyanToMagentaFill)
{
    header->setImage ({});
    const auto without = paint();
    header->setImage (rightHalfImage());
    const auto with = paint();

    // Only the picture's boxes change: the halo (11, 6, 82, 40) holds the main box (14, 9, 76, 34).
    const juce::Rectangle<int> haloBox { 11, 6, 82, 40 };
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 200; ++x)
            if (! haloBox.expanded (1).contains (x, y))
                ASSERT_LE (uitest::channelDistance (uitest::pixelAt (with, x, y), uitest::pixelAt (without, x, y)), 1) << x << " " << y;

    // The picture is 76 x 29.9 centred in the box (y 11.05 to 40.95); its opaque right half covers
    // x 52 to 90 there, filled with the gradient from cyan at 14 to magenta at 90.
    for (const int x : { 56, 70, 86 })
    {
        const auto expected = ui::Palette::cyan.interpolatedWith (ui::Palette::magenta, ((float) x + 0.5f - 14.0f) / 76.0f);
        EXPECT_TRUE (uitest::colourNear (uitest::pixelAt (with, x, 26), expected, 6)) << x;
    }
    // The transparent half lets the layers behind show: only the faint halo box differs there.
    EXPECT_TRUE (uitest::colourNear (uitest::pixelAt (with, 30, 26), uitest::pixelAt (without, 30, 26), 1));
    // Above and below the centred picture the main fill does not reach, only the halo.
    EXPECT_LT (brightness (uitest::pixelAt (with, 70, 9)), brightness (uitest::pixelAt (with, 70, 26)) / 2);
    EXPECT_LT (brightness (uitest::pixelAt (with, 70, 42)), brightness (uitest::pixelAt (with, 70, 26)) / 2);
}

TEST_F (HeaderFixture, AnInvalidPictureSkipsOnlyThePictureLayers)
{
    juce::Image transparent (juce::Image::ARGB, 1088, 428, true);
    header->setImage (transparent);
    const auto blank = paint();
    header->setImage ({});
    const auto invalid = paint();
    EXPECT_TRUE (uitest::imagesMatch (blank, invalid, 0));
    // The title is still there.
    EXPECT_GT (brightness (uitest::brightestIn (invalid, { 106, 10, 100, 30 })), 300);
}

TEST_F (HeaderFixture, GlitchAddsColourSplitCopiesAndAWhiteSlice)
{
    const auto plain = paint();
    auto& state = header->getState();
    state.glitchTicks = 3;
    state.glitchAmount = 0.5f;
    const auto glitched = paint();

    // Red and blue copies of the title either side, and of the picture.
    const juce::Colour red { 0xFFFF3355 }, blue { 0xFF33CCFF };
    EXPECT_LT (uitest::channelDistance (uitest::closestIn (glitched, { 100, 8, 170, 36 }, red), red), 70);
    EXPECT_LT (uitest::channelDistance (uitest::closestIn (glitched, { 100, 8, 170, 36 }, blue), blue), 70);
    EXPECT_GT (uitest::channelDistance (uitest::closestIn (plain, { 100, 8, 170, 36 }, red), red), 70);
    EXPECT_LT (uitest::channelDistance (uitest::closestIn (glitched, { 6, 9, 20, 34 }, red), red), 90);

    // The white slice: a 5-px band at (int) (50 x 0.5) = 25 shows white text, nothing above it.
    EXPECT_GT (brightness (uitest::brightestIn (glitched, { 106, 25, 156, 5 })), 700);
    EXPECT_LT (brightness (uitest::brightestIn (plain, { 106, 25, 156, 5 })), 700);
    EXPECT_LT (brightness (uitest::brightestIn (glitched, { 106, 14, 156, 10 })), 700);
}

TEST_F (HeaderFixture, TickAdvancesTimeAndRepaints)
{
    header->setVisible (true);
    auto& counter = uitest::RepaintCounter::attachTo (*header);
    const int before = counter.count;
    header->timerCallback();
    header->timerCallback();
    EXPECT_EQ (counter.count - before, 2);
    uitest::RepaintCounter::detach (*header);
    EXPECT_NEAR (header->getState().time, 2.0 / 30.0, 1e-12);

    // The glows drift with the time.
    const auto atStart = paint();
    header->getState().time = 5.0;
    EXPECT_GT (uitest::differingPixels (atStart, paint(), 2), 1000);
}

TEST_F (HeaderFixture, ScreenshotsPlainAndGlitching)
{
    for (const float scale : { 1.0f, 2.0f })
    {
        const juce::String suffix = scale == 1.0f ? "1x" : "2x";
        auto& state = header->getState();
        state.time = 4.0;
        state.glitchTicks = 0;
        EXPECT_TRUE (uitest::saveScreenshot (paint (scale), "header_plain_" + suffix).existsAsFile());
        state.glitchTicks = 4;
        state.glitchAmount = 0.3f;
        EXPECT_TRUE (uitest::saveScreenshot (paint (scale), "header_glitch_" + suffix).existsAsFile());
    }
}

// A tick repaints only what moved: every pixel that differs between the frames before and after
// it lies in an area the tick asked for, and a tick asks for far less than the whole banner.
TEST_F (HeaderFixture, TickRepaintsOnlyWhereTheGlowsAndAGlitchMoved)
{
    header->setVisible (true);
    for (const float scale : { 1.0f, 2.0f })
    {
        auto& state = header->getState();
        state.time = 3.0;
        state.glitchTicks = 0;
        auto before = paint (scale);
        double askedFor = 0.0;
        for (int tick = 0; tick < 24; ++tick)
        {
            // A glitch starts on one tick, runs and ends on the next ones.
            if (tick == 8)
                state.glitchTicks = 3;
            auto& counter = uitest::RepaintCounter::attachTo (*header);
            counter.reset();
            counter.keepAreas = true;
            header->timerCallback();
            const auto areas = counter.partialAreas;
            EXPECT_EQ (counter.wholeCount, 0) << tick;
            uitest::RepaintCounter::detach (*header);
            if (tick == 8 || tick == 11)
                EXPECT_TRUE (areas.containsRectangle ({ 0, 0, ui::Header::marksWidth, 64 })) << tick;

            const auto after = paint (scale);
            int outside = 0;
            for (int y = 0; y < after.getHeight(); ++y)
                for (int x = 0; x < after.getWidth(); ++x)
                    if (after.getPixelAt (x, y) != before.getPixelAt (x, y)
                        && ! areas.containsPoint ({ (int) std::floor (((float) x + 0.5f) / scale), (int) std::floor (((float) y + 0.5f) / scale) }))
                        ++outside;
            EXPECT_EQ (outside, 0) << scale << " " << tick;
            for (const auto& r : areas)
                askedFor += (double) r.getIntersection (header->getLocalBounds()).getWidth() * r.getIntersection (header->getLocalBounds()).getHeight();
            before = after;
        }
        // The glows overlap and often cover much of the banner, but never all of it on every tick.
        EXPECT_LT (askedFor / (24.0 * 1200.0 * 64.0), 1.0) << scale;
    }
}

// Between paints the glows' areas follow the time at the pixel scale last painted.
TEST_F (HeaderFixture, GlowAreasFollowTheTimeAtThePaintedScale)
{
    EXPECT_TRUE (header->getGlowArea (0).isEmpty()) << "before any paint";
    paint (2.0f);
    const auto start = header->getGlowArea (1);
    // 0.28 w either side of the centre across, at least the banner's height down.
    EXPECT_NEAR (start.getWidth(), 2 * 336, 2);
    EXPECT_GE (start.getHeight(), 64);
    header->getState().time += 1.0;
    EXPECT_NE (header->getGlowArea (1), start);
}

// The still marks come from a layer drawn once per pixel scale, size and picture; a glitch draws
// them directly and leaves the layer alone; the layer shows what the direct drawing shows.
TEST_F (HeaderFixture, StillMarksComeFromALayerDrawnOncePerScaleSizeAndPicture)
{
    auto& state = header->getState();
    const auto rendersAfter = [&] (auto change, float scale)
    {
        const int before = header->getMarksRenders();
        change();
        paint (scale);
        return header->getMarksRenders() - before;
    };
    EXPECT_EQ (rendersAfter ([] {}, 1.0f), 1);
    EXPECT_EQ (rendersAfter ([&] { state.time += 1.0; }, 1.0f), 0) << "a tick";
    EXPECT_EQ (rendersAfter ([&] { state.glitchTicks = 2; }, 1.0f), 0) << "a glitch";
    EXPECT_EQ (rendersAfter ([&] { state.glitchTicks = 0; }, 1.0f), 0) << "after the glitch";
    EXPECT_EQ (rendersAfter ([] {}, 2.0f), 1) << "the pixel scale";
    EXPECT_EQ (rendersAfter ([&] { header->setSize (1100, 64); }, 2.0f), 1) << "the size";
    EXPECT_EQ (rendersAfter ([&] { header->setImage (header->getImage()); }, 2.0f), 1) << "the picture";

    // A glitch's first frame draws the marks directly under its split copies; with the copies
    // and the slice taken out (no ticks left) the direct frame and the layered one agree.
    for (const float scale : { 1.0f, 2.0f })
    {
        state.glitchTicks = 0;
        const auto layered = paint (scale);
        state.glitchTicks = 1;
        const auto glitching = paint (scale);
        // Outside the marks' band the frames are the same glows and edge.
        const auto right = juce::Rectangle<int> ((int) (300 * scale), 0, (int) (700 * scale), (int) (60 * scale));
        EXPECT_TRUE (uitest::imagesMatch (layered.getClippedImage (right), glitching.getClippedImage (right), 0)) << scale;
    }
}
} // namespace

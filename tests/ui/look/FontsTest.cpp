/*
 * Checks two things about fonts. First, when Segoe UI is absent, makeFont renders exactly like
 * DejaVu Sans in its bold and plain weights, and makeMonoFont gives an equal-advance face of the
 * asked height. Second, extra kerning in drawKernedText widens the inked span of a word.
 */
#include "ui/look/Fonts.h"
#include "ui/look/KernedText.h"
#include "tests/ui/support/PixelProbe.h"

#include <gtest/gtest.h>

namespace
{
// Renders one fixed string in white, centred, into a transparent 160 by 30 image, so two fonts
// that draw identically give pixel-identical images.
juce::Image textImage (const juce::Font& font)
{
    juce::Image image (juce::Image::ARGB, 160, 30, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::white);
    g.setFont (font);
    g.drawText ("Hamburg 440", juce::Rectangle<float> (0.0f, 0.0f, 160.0f, 30.0f), juce::Justification::centred, false);
    return image;
}

TEST (Fonts, MissingSystemFacesFallBackKeepingBoldAndMonospacing)
{
    // Where Segoe UI exists the fallback is not what makeFont returns, so the DejaVu comparison
    // would not hold.
    if (juce::Font::findAllTypefaceNames().contains ("Segoe UI"))
        GTEST_SKIP() << "the preferred face is installed here";

    const juce::Font dejaVuBold ("DejaVu Sans", 14.0f, juce::Font::bold);
    const juce::Font dejaVuPlain ("DejaVu Sans", 14.0f, juce::Font::plain);
    EXPECT_TRUE (uitest::imagesMatch (textImage (ui::makeFont (14.0f, true)), textImage (dejaVuBold), 0));
    EXPECT_TRUE (uitest::imagesMatch (textImage (ui::makeFont (14.0f, false)), textImage (dejaVuPlain), 0));
    // Bold and plain must differ in more than 40 pixels at a tolerance of 40, or the two matches
    // above would not show that the weight was kept.
    EXPECT_GT (uitest::differingPixels (textImage (dejaVuBold), textImage (dejaVuPlain), 40), 40);

    const auto mono = ui::makeMonoFont (10.0f);
    // Equal widths for the narrowest and widest letters show every glyph takes the same advance.
    EXPECT_FLOAT_EQ (mono.getStringWidthFloat ("iiii"), mono.getStringWidthFloat ("WWWW"));
    EXPECT_FLOAT_EQ (mono.getHeight(), 10.0f);
    EXPECT_TRUE (ui::makeMonoFont (10.0f, true).isBold());
}

TEST (DrawKernedText, ExtraKerningWidensTheText)
{
    const auto widthOf = [] (float kerning)
    {
        juce::Image image (juce::Image::ARGB, 400, 20, true);
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        ui::drawKernedText (g, "MODULATION", { 0.0f, 0.0f, 400.0f, 20.0f }, juce::Justification::centred, 12.0f, kerning, true);
        // Starting left at 400 and right at -1 makes an image with no pixel above alpha 100 give a
        // negative width, failing the checks below.
        int left = 400, right = -1;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 400; ++x)
                if (image.getPixelAt (x, y).getAlpha() > 100)
                {
                    left = std::min (left, x);
                    right = std::max (right, x);
                }
        return right - left;
    };
    const int plain = widthOf (0.0f), kerned = widthOf (0.25f);
    EXPECT_GT (plain, 60);
    EXPECT_GT (kerned, plain + 15);
}
} // namespace

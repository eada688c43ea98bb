/*
 * Draws glows on a black 60 by 40 image and probes single pixels at the core, inside the halo and
 * beyond it. This checks that drawGlowPath and drawGlowDot put a white core over the colour with a
 * fading halo, and that an empty path or an empty clip changes nothing.
 */
#include "ui/look/Glow.h"
#include "ui/look/Palette.h"
#include "tests/ui/support/PixelProbe.h"

#include <gtest/gtest.h>

namespace
{
// Opaque black, so any light drawn shows as raised channel values, and two calls give images that
// match exactly.
juce::Image blank() 
{
    juce::Image image (juce::Image::ARGB, 60, 40, true);
    juce::Graphics (image).fillAll (juce::Colours::black);
    return image;
}

TEST (DrawGlowPath, WhiteCoreOverTheColourWithAHaloThatFades)
{
    auto image = blank();
    {
        juce::Graphics g (image);
        juce::Path line;
        // At y 20.5 the line runs through the middle of pixel row 20, which the probes below read.
        line.startNewSubPath (10.0f, 20.5f);
        line.lineTo (50.0f, 20.5f);
        // The colour's own alpha is ignored.
        ui::drawGlowPath (g, line, ui::Palette::magenta.withAlpha (0.1f), 2.0f, 1.0f);
    }
    const auto core = uitest::pixelAt (image, 30, 20);
    EXPECT_GE (core.getRed(), 250);
    EXPECT_GE (core.getBlue(), 220);
    EXPECT_GE (core.getGreen(), 80);    // the white core lifts green well above the magenta's 43

    const auto halo = uitest::pixelAt (image, 30, 25);      // inside the 6w halo only
    EXPECT_GT (halo.getRed(), 8);
    EXPECT_LT (halo.getRed(), 60);
    // Row 35 lies 14.5 pixels from the line, past the halo, so red must stay at the background's
    // zero.
    EXPECT_EQ (uitest::pixelAt (image, 30, 35).getRed(), 0);
}

TEST (DrawGlowPath, EmptyPathOrClipDrawsNothing)
{
    auto image = blank();
    {
        juce::Graphics g (image);
        ui::drawGlowPath (g, juce::Path(), ui::Palette::cyan, 2.0f, 1.0f);
        juce::Path line;
        line.startNewSubPath (10.0f, 20.0f);
        line.lineTo (50.0f, 20.0f);
        // An empty clip leaves no pixel drawable, so this second draw, with a real line, must
        // still leave the image as blank() makes it.
        g.reduceClipRegion (juce::Rectangle<int>());
        ui::drawGlowPath (g, line, ui::Palette::cyan, 2.0f, 1.0f);
    }
    EXPECT_TRUE (uitest::imagesMatch (image, blank(), 0));
}

TEST (DrawGlowDot, SolidDotWhiteCentreAndHaloToFourRadii)
{
    auto image = blank();
    {
        juce::Graphics g (image);
        ui::drawGlowDot (g, { 30.0f, 20.0f }, ui::Palette::lime, 4.0f);
    }
    EXPECT_TRUE (uitest::colourNear (uitest::pixelAt (image, 30, 20), juce::Colour (0xFFEBFFDE), 24));   // white CC over lime
    EXPECT_TRUE (uitest::colourNear (uitest::pixelAt (image, 33, 20), ui::Palette::lime, 24));
    // Nine pixels out is past the radius-4 dot but inside four radii (16); 17 pixels out is beyond
    // the halo.
    const auto halo = uitest::pixelAt (image, 30 + 9, 20);
    EXPECT_GT (halo.getGreen(), 10);
    EXPECT_LT (halo.getGreen(), 120);
    EXPECT_EQ (uitest::pixelAt (image, 30 + 17, 20).getGreen(), 0);
}
} // namespace

// Draws the header's signature picture: white marks on a transparent ground, 1088 x 428 px, of
// which the editor uses only the alpha channel. A sun-like orb cut by horizontal slits with a slab
// standing in a gap through its middle, a row of spectrum bars beside it, all on one horizon line.
//
//     orblith-signature <output.png>
//
// The drawing is fixed, so running the tool again gives the same picture.
#include <juce_graphics/juce_graphics.h>

#include <cstdio>

namespace
{
constexpr int width = 1088, height = 428;
constexpr float horizonTop = 392.0f, horizonHeight = 18.0f;

// The orb with slits that thicken towards the horizon, and the gap the slab stands in.
void drawOrb (juce::Graphics& g)
{
    const juce::Point<float> centre { 200.0f, 206.0f };
    constexpr float radius = 178.0f;

    juce::Path orb;
    orb.addEllipse (juce::Rectangle<float> (2.0f * radius, 2.0f * radius).withCentre (centre));

    struct Slit
    {
        int y, h;
    };
    const Slit slits[] = { { 222, 18 }, { 270, 24 }, { 322, 30 } };

    g.saveState();
    for (const auto& slit : slits)
        g.excludeClipRegion ({ 0, slit.y, width, slit.h });
    g.excludeClipRegion ({ (int) centre.x - 44, 0, 88, height });
    g.fillPath (orb);
    g.restoreState();

    // The slab rises from the horizon through the gap, taller than the orb.
    g.fillRoundedRectangle (centre.x - 24.0f, 6.0f, 48.0f, horizonTop - 6.0f + 1.0f, 6.0f);
}

// Bars falling away from the orb like the tail of a spectrum, with a little life in them.
void drawBars (juce::Graphics& g)
{
    const float heights[] = { 0.88f, 0.62f, 0.74f, 0.48f, 0.56f, 0.34f, 0.40f, 0.20f };
    constexpr float left = 436.0f, barWidth = 50.0f, pitch = 82.0f, tallest = 300.0f;
    for (size_t i = 0; i < std::size (heights); ++i)
    {
        const float h = heights[i] * tallest;
        g.fillRoundedRectangle (left + pitch * (float) i, horizonTop - h, barWidth, h + 1.0f, 5.0f);
    }
}

void drawHorizon (juce::Graphics& g)
{
    g.fillRoundedRectangle (12.0f, horizonTop, (float) width - 24.0f, horizonHeight, horizonHeight / 2.0f);
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: orblith-signature <output.png>\n");
        return 2;
    }

    juce::Image image (juce::Image::ARGB, width, height, true);
    {
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        drawOrb (g);
        drawBars (g);
        drawHorizon (g);
    }

    const juce::File file = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1]));
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;
    if (! stream.openedOk() || ! png.writeImageToStream (image, stream))
    {
        std::fprintf (stderr, "could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

/*
 * Checks the modulation-source chip: its id, label, tooltip and drag cursor, then its painting
 * plain and hovered. Hover is driven by calling mouseEnter and mouseExit directly with synthetic
 * events, and fill pixels are compared with the background blended towards sourceColour. A strip
 * of three chips is saved as screenshots at two scales.
 */
#include "core/ModSource.h"
#include "ui/controls/SourceChip.h"
#include "ui/look/Palette.h"
#include "ui/look/SourceStyle.h"
#include "tests/ui/support/ComponentPainting.h"
#include "tests/ui/support/PixelProbe.h"
#include "tests/ui/support/Screenshots.h"
#include "tests/ui/support/SyntheticMouse.h"

#include <gtest/gtest.h>

namespace
{
TEST (SourceChip, CarriesItsIdLabelTooltipAndDragCursor)
{
    ui::SourceChip chip (modMacro2, "M2");
    EXPECT_EQ (chip.getSourceId(), modMacro2);
    EXPECT_EQ (chip.getLabel(), "M2");
    // The label is also stored in the component's properties under "label".
    EXPECT_EQ (chip.getProperties()["label"].toString(), "M2");
    EXPECT_EQ (chip.getTooltip(), "Drag onto any knob to modulate it. Hover to see what it already modulates.");
    EXPECT_EQ (chip.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::DraggingHandCursor));
}

// Fill and outline in the source's colour, stronger while hovered; the label in white.
TEST (SourceChip, PaintsAPillInTheSourceColourThatBrightensOnHover)
{
    // One source of each kind, so the colour is checked per source.
    for (const int source : { modLfo1, modEnv1, modMacro1 })
    {
        ui::SourceChip chip (source, "X1");
        // The pixel probes below assume this 35 x 22 size.
        chip.setBounds (0, 0, 35, 22);
        const auto colour = ui::sourceColour (source);

        const auto plain = uitest::paintComponent (chip);
        const auto enter = uitest::mouseEvent (chip, { 17.0f, 11.0f }, {}, { 17.0f, 11.0f });
        chip.mouseEnter (enter);
        const auto hovered = uitest::paintComponent (chip);
        chip.mouseExit (enter);
        // After mouseExit the chip must paint identically to before hovering, with zero tolerance.
        EXPECT_TRUE (uitest::imagesMatch (uitest::paintComponent (chip), plain, 0)) << source;

        // The fill between the grip and the label: the colour at 0.10 over the background, 0.22 hovered.
        const auto fillAt = [] (const juce::Image& image) { return image.getPixelAt (4, 15); };
        EXPECT_TRUE (uitest::colourNear (fillAt (plain), ui::Palette::background.interpolatedWith (colour, 0.10f), 3)) << source;
        EXPECT_TRUE (uitest::colourNear (fillAt (hovered), ui::Palette::background.interpolatedWith (colour, 0.22f), 3)) << source;

        // The outline along the top edge and the grip dots.
        const juce::Rectangle<int> top (12, 0, 12, 2), grip (6, 7, 4, 9);
        EXPECT_GT (uitest::channelDistance (uitest::closestIn (plain, top, colour), ui::Palette::background), 60) << source;
        // The hovered outline must differ from the plain one by more than 20, not just from the
        // background.
        EXPECT_GT (uitest::channelDistance (uitest::closestIn (hovered, top, colour), uitest::closestIn (plain, top, colour)), 20) << source;
        EXPECT_TRUE (uitest::colourNear (uitest::closestIn (plain, grip, colour), colour, 90)) << source;
        // The label region, x 14 to 32 and y 5 to 17, must contain a near-white pixel.
        EXPECT_TRUE (uitest::colourNear (uitest::brightestIn (plain, { 14, 5, 18, 12 }), juce::Colour (0xFFE6E6E6), 40)) << source;
    }
}

TEST (SourceChip, Screenshots)
{
    juce::Component strip;
    strip.setBounds (0, 0, 136, 22);
    ui::SourceChip chips[] = { { modLfo1, "L1" }, { modEnv1, "E1" }, { modMacro1, "M1" } };
    for (int i = 0; i < 3; ++i)
    {
        // Chips 46 px apart leave an 11 px gap; the third ends at 92 + 35 = 127, inside the 136-px
        // strip.
        chips[i].setBounds (i * 46, 0, 35, 22);
        strip.addAndMakeVisible (chips[i]);
    }
    // Only the middle chip is hovered, so each screenshot shows both states side by side.
    chips[1].mouseEnter (uitest::mouseEvent (chips[1], { 5.0f, 5.0f }, {}, { 5.0f, 5.0f }));
    for (const float scale : { 1.0f, 2.0f })
        EXPECT_TRUE (uitest::saveScreenshot (uitest::paintComponent (strip, scale), "source_chips_" + juce::String ((int) scale) + "x").existsAsFile());
}
} // namespace

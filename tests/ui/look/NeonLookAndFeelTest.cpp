/*
 * Checks the neon look-and-feel by painting real JUCE sliders, toggles and buttons into images and
 * probing pixels, and by reading its colour table, fonts and combo box label layout directly. Each
 * probe struct sets up one component on the fixture's look, paints it once in its constructor and
 * detaches the look in its destructor. The tests then read the stored image: the rotary at points
 * found by polar position, and the linear slider at the columns of given values.
 */
#include "ui/controls/Knob.h"
#include "ui/look/NeonLookAndFeel.h"
#include "ui/look/Palette.h"
#include "ui/look/SliderProperties.h"
#include "tests/ui/support/ComponentPainting.h"
#include "tests/ui/support/PixelProbe.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Each test gets its own look-and-feel; every component that borrows it sets it back to nullptr
// before the test ends.
struct NeonLookAndFeelTest : ::testing::Test
{
    ui::NeonLookAndFeel lookAndFeel;
};

TEST_F (NeonLookAndFeelTest, ColourTable)
{
    // Expected ARGB per colour id; a mismatch prints the id in hex.
    const std::pair<int, juce::uint32> colours[] = {
        { juce::ComboBox::backgroundColourId, 0xFF05060B },
        { juce::ComboBox::textColourId, 0xFFD6DCFF },
        { juce::ComboBox::outlineColourId, 0x591FF4FF },
        { juce::ComboBox::arrowColourId, 0xFF1FF4FF },
        { juce::PopupMenu::backgroundColourId, 0xF00A0D1A },
        { juce::PopupMenu::textColourId, 0xFFD6DCFF },
        { juce::PopupMenu::highlightedBackgroundColourId, 0x2E1FF4FF },
        { juce::PopupMenu::highlightedTextColourId, 0xFFFFFFFF },
        { juce::PopupMenu::headerTextColourId, 0xFF1FF4FF },
        { juce::TooltipWindow::backgroundColourId, 0xF00A0D1A },
        { juce::TooltipWindow::textColourId, 0xFFD6DCFF },
        { juce::TooltipWindow::outlineColourId, 0x661FF4FF },
    };
    for (const auto& [id, argb] : colours)
        EXPECT_EQ (lookAndFeel.findColour (id).getARGB(), argb) << std::hex << id;
}

// A 100 x 100 rotary on the knob's travel: centre (50, 50), R = 44, track radius 42.5, body 29.9.
struct RotaryProbe
{
    juce::Slider slider { juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox };
    juce::Image image;

    RotaryProbe (juce::LookAndFeel& lookAndFeel, double value, bool bipolar, bool hot = false)
    {
        slider.setLookAndFeel (&lookAndFeel);
        // Uses the knob's own start and end angles so that Knob::angleOf in at() points where the
        // arc is actually drawn.
        slider.setRotaryParameters (ui::Knob::startAngle, ui::Knob::endAngle, true);
        slider.setRange (0.0, 1.0);
        slider.setValue (value, juce::dontSendNotification);
        // The look reads these properties. Hot is stored as a number, 1.0 or 0.0, not a bool.
        slider.getProperties().set (ui::bipolarProperty(), bipolar);
        slider.getProperties().set (ui::hotProperty(), hot ? 1.0 : 0.0);
        slider.setBounds (0, 0, 100, 100);
        // Painted once here, so the image reflects the value and properties set above.
        image = uitest::paintComponent (slider);
    }
    // Detaches the look so the slider no longer refers to the fixture's look-and-feel.
    ~RotaryProbe() { slider.setLookAndFeel (nullptr); }

    juce::Colour at (float proportion, float distance) const
    {
        // The angle is measured clockwise from straight up, because x uses sin and y uses -cos.
        // For example, angle 0 at distance 42.5 gives (50, 7).
        const float angle = ui::Knob::angleOf (proportion);
        const int x = (int) std::floor (50.0f + distance * std::sin (angle));
        const int y = (int) std::floor (50.0f - distance * std::cos (angle));
        // The brightest pixel of a 3 x 3 block around the rounded point absorbs anti-aliasing and
        // the floor's rounding.
        return uitest::brightestIn (image, { x - 1, y - 1, 3, 3 });
    }
    // The value arc glows bright blue on the track; the bare track is dark.
    bool arcAt (float proportion) const { return at (proportion, 42.5f).getBlue() > 150; }
    // Probes at 55 % of the body radius (0.68 x 44 = 29.9), inside the body where the pointer
    // runs.
    bool pointerAt (float proportion) const { return at (proportion, 0.55f * 0.68f * 44.0f).getBlue() > 150; }
};

TEST_F (NeonLookAndFeelTest, RotaryValueArcFromItsOriginAndPointerAlways)
{
    struct Case
    {
        double value;
        bool bipolar;
        std::vector<float> lit, dark;
    };
    // The arc spans from the origin (0, or 0.5 when bipolar) to the value. At 0.75 bipolar it
    // covers 0.5 to 0.75, so 0.6 and 0.7 are lit while 0.3 and 0.9 are not. At 0.2 it covers 0.2
    // to 0.5.
    const Case cases[] = {
        { 0.0, false, {}, { 0.1f, 0.5f, 0.9f } },                    // no arc at the origin, pointer still shows
        { 1.0, false, { 0.1f, 0.5f, 0.9f }, {} },
        { 0.5, true, {}, { 0.1f, 0.3f, 0.7f, 0.9f } },               // bipolar at its centre: nothing either side
        { 0.75, true, { 0.6f, 0.7f }, { 0.3f, 0.9f } },
        { 0.2, true, { 0.3f, 0.4f }, { 0.1f, 0.7f } },
        { 0.3, false, { 0.1f, 0.2f }, { 0.5f, 0.8f } },
    };
    for (const auto& c : cases)
    {
        const RotaryProbe probe (lookAndFeel, c.value, c.bipolar);
        for (const float p : c.lit)
            EXPECT_TRUE (probe.arcAt (p)) << c.value << " bipolar " << c.bipolar << " at " << p;
        for (const float p : c.dark)
            EXPECT_FALSE (probe.arcAt (p)) << c.value << " bipolar " << c.bipolar << " at " << p;
        // The pointer shows at every value, including 0 where there is no arc.
        EXPECT_TRUE (probe.pointerAt ((float) c.value)) << c.value;
        // Half a turn of travel away, such as 0.25 for 0.75 or 0.5 for 0.0, the pointer must be
        // absent.
        EXPECT_FALSE (probe.pointerAt (std::fmod ((float) c.value + 0.5f, 1.0f))) << c.value;
    }
}

TEST_F (NeonLookAndFeelTest, RotaryArcTurnsFromCyanTowardsVioletAndHotBrightensTheRing)
{
    // Both arcs start at 0, so both are lit at 0.05. Only the colour there differs with the value.
    const RotaryProbe low (lookAndFeel, 0.1, false), high (lookAndFeel, 1.0, false);
    // Near the start the arc is cyan (green high); at the full value it is mostly violet.
    EXPECT_GT (low.at (0.05f, 42.5f).getGreen(), 180);
    EXPECT_LT (high.at (0.05f, 42.5f).getGreen(), 170);
    EXPECT_GT (high.at (0.05f, 42.5f).getRed(), low.at (0.05f, 42.5f).getRed() + 40);

    const RotaryProbe cold (lookAndFeel, 0.0, false, false), hot (lookAndFeel, 0.0, false, true);
    // Two pixels outside the body radius (29.92 + 2 = 31.92), where the hot state brightens the
    // ring.
    const float ring = 0.68f * 44.0f + 2.0f;
    EXPECT_GT (hot.at (0.75f, ring).getGreen(), cold.at (0.75f, ring).getGreen() + 20);
}

struct LinearProbe
{
    juce::Slider slider { juce::Slider::LinearHorizontal, juce::Slider::NoTextBox };
    juce::Image image;

    LinearProbe (juce::LookAndFeel& lookAndFeel, double value, bool bipolar)
    {
        slider.setLookAndFeel (&lookAndFeel);
        // A range of -1 to 1 makes 0 the bipolar centre.
        slider.setRange (-1.0, 1.0);
        slider.setValue (value, juce::dontSendNotification);
        slider.getProperties().set (ui::bipolarProperty(), bipolar);
        slider.setBounds (0, 0, 200, 20);
        image = uitest::paintComponent (slider);
    }
    ~LinearProbe() { slider.setLookAndFeel (nullptr); }

    float xOf (double value) const { return (float) slider.getPositionOfValue (value); }
    // One column at the value's x position, rows 9 and 10, the middle of the 20-px-tall slider.
    juce::Colour barAt (double value) const { return uitest::brightestIn (image, { (int) xOf (value), 9, 1, 2 }); }
};

TEST_F (NeonLookAndFeelTest, LinearBarFromItsOriginMagentaLeftOfABipolarCentre)
{
    {
        const LinearProbe left (lookAndFeel, -0.5, true);
        EXPECT_TRUE (uitest::colourNear (left.barAt (-0.25), ui::Palette::magenta, 90));
        // The arc's x is left of the centre, so nothing may be lit to its right, and nothing
        // beyond the value at -0.8.
        EXPECT_LT (left.barAt (0.5).getRed(), 60);         // nothing right of the centre
        EXPECT_LT (left.barAt (-0.8).getRed(), 60);        // nor beyond the value
    }
    {
        const LinearProbe right (lookAndFeel, 0.5, true);
        EXPECT_TRUE (uitest::colourNear (right.barAt (0.25), ui::Palette::cyan, 90));
        EXPECT_LT (right.barAt (-0.5).getGreen(), 60);
    }
    {
        // At the centre only the dot and the centre tick: no bar either side.
        const LinearProbe centre (lookAndFeel, 0.0, true);
        EXPECT_LT (centre.barAt (-0.3).getGreen(), 60);
        EXPECT_LT (centre.barAt (0.3).getGreen(), 60);
        // Column 100 is the middle of the 200-px slider. Row 5 lies above the bar rows that barAt
        // reads.
        const int tickX = (int) (100.0f);
        EXPECT_TRUE (uitest::colourNear (uitest::pixelAt (centre.image, tickX, 5), ui::Palette::textDim, 12));
    }
    {
        // Not bipolar: the bar runs from the left end, cyan, and there is no centre tick.
        const LinearProbe unipolar (lookAndFeel, -0.5, false);
        EXPECT_TRUE (uitest::colourNear (unipolar.barAt (-0.75), ui::Palette::cyan, 90));
        // Without the bipolar flag, the same column shows no tick.
        EXPECT_LT (uitest::pixelAt (unipolar.image, 100, 5).getBlue(), 30);
    }
}

TEST_F (NeonLookAndFeelTest, ToggleDrawsThePowerSymbolWhateverItsText)
{
    for (const bool on : { false, true })
    {
        // The same toggle painted with and without text must give identical images (tolerance 0),
        // so the text is never drawn.
        juce::ToggleButton withText ("XYZ"), withoutText;
        juce::Image images[2];
        int i = 0;
        for (auto* button : { &withText, &withoutText })
        {
            button->setLookAndFeel (&lookAndFeel);
            button->setToggleState (on, juce::dontSendNotification);
            button->setBounds (0, 0, 60, 24);
            images[i++] = uitest::paintComponent (*button);
            button->setLookAndFeel (nullptr);
        }
        EXPECT_TRUE (uitest::imagesMatch (images[0], images[1], 0)) << on;
        // The symbol is there: on glows cyan, off is dim.
        const auto brightest = uitest::brightestIn (images[0], { 20, 2, 20, 20 });
        if (on)
            EXPECT_GT (brightest.getGreen(), 200);
        else
            EXPECT_TRUE (uitest::colourNear (brightest, ui::Palette::background.overlaidWith (ui::Palette::textDim.withAlpha (0.6f)), 12));
    }
}

TEST_F (NeonLookAndFeelTest, DisabledButtonTextIsDimmer)
{
    juce::TextButton enabled ("Undo"), disabled ("Undo");
    disabled.setEnabled (false);
    juce::Colour brightest[2];
    int i = 0;
    for (auto* button : { &enabled, &disabled })
    {
        button->setLookAndFeel (&lookAndFeel);
        button->setBounds (0, 0, 60, 24);
        brightest[i++] = uitest::brightestIn (uitest::paintComponent (*button), { 0, 0, 60, 24 });
        button->setLookAndFeel (nullptr);
    }
    EXPECT_TRUE (uitest::colourNear (brightest[0], ui::Palette::text, 30));
    // The disabled text's brightest blue must be at least 40 below the enabled one.
    EXPECT_LT (brightest[1].getBlue(), brightest[0].getBlue() - 40);
}

// Unlit buttons read as available: the text colour, not the dim one; lit and hovered ones white.
TEST_F (NeonLookAndFeelTest, ButtonTextColours)
{
    using L = ui::NeonLookAndFeel;
    EXPECT_EQ (L::buttonTextColour (false, false, true), ui::Palette::text);
    EXPECT_EQ (L::buttonTextColour (false, true, true), juce::Colours::white);
    EXPECT_EQ (L::buttonTextColour (true, false, true), juce::Colours::white);
    // With the last flag false, the colour keeps half opacity (alpha 0x80).
    EXPECT_EQ (L::buttonTextColour (false, false, false).getAlpha(), 0x80);
}

// A button too narrow for its spaced text (the wrapper's "Options", 60 px in its title bar) shows
// every letter: the text is closed up and shrunk to fit inside, never cut at the edges.
TEST_F (NeonLookAndFeelTest, ButtonTextFitsANarrowButton)
{
    // Returns the span from the first to the last column holding any pixel brighter than 0.5. Gaps
    // between letters fall inside the span.
    const auto litColumns = [this] (const juce::String& text, int width)
    {
        juce::TextButton button (text);
        button.setLookAndFeel (&lookAndFeel);
        button.setBounds (0, 0, width, 18);
        const auto image = uitest::paintComponent (button);
        button.setLookAndFeel (nullptr);
        juce::Range<int> lit;
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < 18; ++y)
                if (image.getPixelAt (x, y).getBrightness() > 0.5f)
                {
                    // The empty start range is replaced on the first lit column and widened after
                    // that.
                    lit = lit.isEmpty() ? juce::Range<int> (x, x + 1) : lit.getUnionWith (juce::Range<int> (x, x + 1));
                    // One lit pixel settles a column, so the scan moves on to the next x.
                    break;
                }
        return lit;
    };
    const auto options = litColumns ("Options", 60);
    // At least 2 px stay clear on each side of the 60-px button (60 - 58 = 2).
    EXPECT_GE (options.getStart(), 2);
    EXPECT_LE (options.getEnd(), 58);
    // More than 40 of the 60 columns are lit, so the text was scaled down rather than left out.
    EXPECT_GT (options.getLength(), 40) << "the text is shrunk, not dropped";
    // Where it fits, the spacing stays: the same text runs wider in a wide button.
    EXPECT_GT (litColumns ("Options", 200).getLength(), options.getLength() + 5);
    // The top row's "Generate" keeps what spacing fits in its 78 px.
    const auto generate = litColumns ("Generate", 78);
    EXPECT_GE (generate.getStart(), 1);
    EXPECT_LE (generate.getEnd(), 77);
    // Over 66 of 78 columns, which leaves at most about 6 px on each side.
    EXPECT_GT (generate.getLength(), 66);
}

TEST_F (NeonLookAndFeelTest, ComboTextBoundsAndFonts)
{
    juce::ComboBox box;
    box.setLookAndFeel (&lookAndFeel);
    box.addItem ("Poly", 1);
    box.setBounds (0, 0, 120, 24);
    // The combo box's first child is its label. The cast fails if that child is not a Label.
    auto* label = dynamic_cast<juce::Label*> (box.getChildComponent (0));
    ASSERT_NE (label, nullptr);
    // The label is inset 10 px from the left and is 94 px wide, which leaves 16 px of the 120-px
    // box to its right.
    EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (10, 0, 94, 24));
    EXPECT_TRUE (label->getFont().isBold());
    EXPECT_FLOAT_EQ (label->getFont().getHeight(), 12.5f);
    // The popup list uses a plain 13-px font, unlike the combo's bold 12.5-px label.
    EXPECT_FLOAT_EQ (lookAndFeel.getPopupMenuFont().getHeight(), 13.0f);
    EXPECT_FALSE (lookAndFeel.getPopupMenuFont().isBold());
    box.setLookAndFeel (nullptr);
}
} // namespace

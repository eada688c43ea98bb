/*
 * Checks how the main view's neon keyboard paints: C-key labels, the white-key gradient, the cyan
 * bar under held keys, hover and press tints, black-key gloss, and screenshots with notes held.
 * The fixture reaches the keyboard through the main view and paints it whole, while drawKey paints
 * one key alone so each state can be compared pixel by pixel with the idle key. Tests that hold
 * notes through processor.keyboardState release them before returning.
 */
#include "ui/controls/NeonKeyboard.h"
#include "ui/look/Palette.h"
#include "tests/ui/shell/MainViewFixture.h"
#include "tests/ui/support/ComponentPainting.h"
#include "tests/ui/support/PixelProbe.h"
#include "tests/ui/support/Screenshots.h"

namespace
{
// Colours the painted keys are expected to show: the top and bottom of the white-key gradient and
// the black-key fill, each compared within a small tolerance.
const juce::Colour whiteTop { 0xFF151A2E }, whiteBottom { 0xFF0A0D18 }, blackFill { 0xFF020308 };

// The keyboard as the main view builds it: notes 24 to 96, 27-px keys, its colours.
struct NeonKeyboardFixture : uitest::MainViewFixture
{
    // The keyboard belongs to the fixture's main view, so the reference holds only while that view
    // exists.
    ui::NeonKeyboard& keyboard() { return view->getKeyboard(); }
    juce::Image paint (float scale = 1.0f) { return uitest::paintComponent (keyboard(), scale); }
    // Rounds the float key bounds outwards, so a key spanning x 27.5 to 54.5 is probed as x 27
    // with width 28.
    juce::Rectangle<int> keyRect (int note) { return keyboard().getRectangleForKey (note).getSmallestIntegerContainer(); }
};

// One key drawn on its own into an image of its size (black keys over the background).
juce::Image drawKey (ui::NeonKeyboard& keyboard, int note, bool black, bool down, bool over, int w, int h)
{
    // The image starts transparent and is filled with the background, so a black key drawn alone
    // sits on the same ground as on the keyboard.
    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (image);
    g.fillAll (ui::Palette::background);
    const juce::Rectangle<float> area (0.0f, 0.0f, (float) w, (float) h);
    if (black)
        keyboard.drawBlackNote (note, g, area, down, over, juce::Colours::red);
    else
        keyboard.drawWhiteNote (note, g, area, down, over, juce::Colours::red, juce::Colours::red);
    return image;
}

// Sum of the three channels, 0 to 765, used only to compare how bright two pixels are.
int brightness (juce::Colour c) { return c.getRed() + c.getGreen() + c.getBlue(); }

TEST_F (NeonKeyboardFixture, LabelsOnlyTheCKeys)
{
    // Labels follow note / 12 - 1 for the octave: 24 is C1, 60 is C4, and note 0 gives a negative
    // octave, C-1.
    EXPECT_EQ (ui::NeonKeyboard::keyLabel (24), "C1");
    EXPECT_EQ (ui::NeonKeyboard::keyLabel (60), "C4");
    EXPECT_EQ (ui::NeonKeyboard::keyLabel (96), "C7");
    EXPECT_EQ (ui::NeonKeyboard::keyLabel (0), "C-1");
    // Both black notes (25, 27, 37, 61) and non-C white notes (26, 30, 35, 95) must give no label.
    for (const int note : { 25, 26, 27, 30, 35, 37, 61, 95 })
        EXPECT_TRUE (ui::NeonKeyboard::keyLabel (note).isEmpty()) << note;

    // On the painted keyboard the label sits at the foot of the C key only.
    const auto image = paint();
    const auto c1 = keyRect (24), d1 = keyRect (26);
    // Takes the lowest 18 px of a key and drops the bottom 4, so a key ending at y 100 gives rows
    // 82 to 95.
    const auto labelBand = [] (juce::Rectangle<int> key) { return key.withTop (key.getBottom() - 18).withTrimmedBottom (4); };
    // The pixel closest to textDim must be within 30 on C1 but more than 50 away on D1, so only C
    // keys carry text.
    EXPECT_LT (uitest::channelDistance (uitest::closestIn (image, labelBand (c1), ui::Palette::textDim), ui::Palette::textDim), 30);
    EXPECT_GT (uitest::channelDistance (uitest::closestIn (image, labelBand (d1), ui::Palette::textDim), ui::Palette::textDim), 50);
}

TEST_F (NeonKeyboardFixture, WhiteKeysRunFromTheirTopColourToTheirBottomColour)
{
    const auto image = paint();
    const auto key = keyRect (28);   // E1: no black key over its right half
    // Six pixels in from E1's right edge keeps the probe off the gap to F1.
    const int x = key.getRight() - 6;
    EXPECT_TRUE (uitest::colourNear (uitest::pixelAt (image, x, 2), whiteTop, 4));
    EXPECT_TRUE (uitest::colourNear (uitest::pixelAt (image, x, key.getBottom() - 3), whiteBottom, 4));
    // A gap between neighbouring keys shows the keyboard's background.
    EXPECT_TRUE (uitest::colourNear (uitest::pixelAt (image, keyRect (29).getX(), 60), ui::Palette::background, 6));
}

TEST_F (NeonKeyboardFixture, AHeldKeyShowsTheCyanBarAtItsFoot)
{
    // Holds D1 on channel 1 at full velocity; the keyboard reads this state when it paints.
    processor.keyboardState.noteOn (1, 26, 1.0f);
    const auto image = paint();
    const auto key = keyRect (26);
    const int x = key.getCentreX(), bottom = key.getBottom() - 1;   // the key stops 1 px above the area's foot
    // Rows 2 and 3 above the key's foot are both cyan, while row 5 is far from it even with a
    // tolerance of 40, so the bar is thin.
    EXPECT_TRUE (uitest::colourNear (uitest::pixelAt (image, x, bottom - 2), ui::Palette::cyan, 2));
    EXPECT_TRUE (uitest::colourNear (uitest::pixelAt (image, x, bottom - 3), ui::Palette::cyan, 2));
    EXPECT_FALSE (uitest::colourNear (uitest::pixelAt (image, x, bottom - 5), ui::Palette::cyan, 40));
    // The unheld neighbour keeps its dark foot.
    EXPECT_TRUE (uitest::colourNear (uitest::pixelAt (image, keyRect (28).getRight() - 6, bottom - 2), whiteBottom, 4));
    processor.keyboardState.noteOff (1, 26, 0.0f);
}

TEST_F (NeonKeyboardFixture, WhiteKeyStatesTintFromBelow)
{
    struct Case
    {
        bool down, over;
        int cyanAtFoot;   // minimum green rise over the idle key near its foot
        bool bar;
    };
    // Idle must not change at all, hover must raise green by at least 15, and pressed, with or
    // without hover, by at least 100 with the bar shown.
    const Case cases[] = { { false, false, 0, false }, { false, true, 15, false }, { true, false, 100, true }, { true, true, 100, true } };
    // The idle reference uses the same 27 x 92 size as each case, so pixel coordinates line up.
    const auto idle = drawKey (keyboard(), 26, false, false, false, 27, 92);
    for (const auto& c : cases)
    {
        const auto key = drawKey (keyboard(), 26, false, c.down, c.over, 27, 92);
        // The probe at (13, 84) is the centre column 8 px above the foot, where a cyan tint raises
        // green most.
        const int rise = uitest::pixelAt (key, 13, 84).getGreen() - uitest::pixelAt (idle, 13, 84).getGreen();
        EXPECT_GE (rise, c.cyanAtFoot) << c.down << c.over;
        if (c.cyanAtFoot == 0)
            EXPECT_EQ (rise, 0);
        // The top stays dark: the tint fades out upwards.
        EXPECT_LT (uitest::channelDistance (uitest::pixelAt (key, 13, 3), uitest::pixelAt (idle, 13, 3)), 8) << c.down << c.over;
        // Row 89 is 3 px above the foot of a 92-px key, inside the bar, which must show exactly
        // when the key is down.
        EXPECT_EQ (uitest::colourNear (uitest::pixelAt (key, 13, 89), ui::Palette::cyan, 2), c.bar) << c.down << c.over;
    }
}

TEST_F (NeonKeyboardFixture, BlackKeysAreDarkGlossyAndLightMagenta)
{
    const auto image = paint();
    const auto key = keyRect (25);   // C#1
    // Near-black fill low on the key, a faint gloss high on it.
    const auto low = uitest::pixelAt (image, key.getCentreX(), key.getBottom() - 4);
    EXPECT_TRUE (uitest::colourNear (low, blackFill, 4)) << low.toDisplayString (true);
    EXPECT_GT (brightness (uitest::pixelAt (image, key.getCentreX(), key.getY() + 3)), brightness (low) + 30);
    // No label on a black key.
    EXPECT_GT (uitest::channelDistance (uitest::closestIn (image, key.reduced (3, 0), ui::Palette::textDim), ui::Palette::textDim), 40);

    struct Case
    {
        bool down, over;
        int minRed;
    };
    const Case cases[] = { { false, false, 0 }, { false, true, 60 }, { true, false, 180 } };
    for (const auto& c : cases)
    {
        const auto drawn = drawKey (keyboard(), 25, true, c.down, c.over, 19, 64);
        const auto centre = uitest::pixelAt (drawn, 9, 50);
        EXPECT_GE (centre.getRed(), c.minRed) << c.down << c.over;
        if (c.minRed == 0)
            EXPECT_TRUE (uitest::colourNear (centre, blackFill, 4));
        else
            EXPECT_GT (centre.getRed(), centre.getGreen() + c.minRed / 2);
    }
    // The outline brightens when held.
    const auto idleEdge = uitest::pixelAt (drawKey (keyboard(), 25, true, false, false, 19, 64), 1, 40);
    const auto heldEdge = uitest::pixelAt (drawKey (keyboard(), 25, true, true, false, 19, 64), 1, 40);
    EXPECT_GT (heldEdge.getRed(), idleEdge.getRed() + 100);
}

TEST_F (NeonKeyboardFixture, ScreenshotsWithPressedKeys)
{
    for (const int note : { 36, 40, 43, 61, 66 })
        processor.keyboardState.noteOn (1, note, 1.0f);
    EXPECT_TRUE (uitest::saveScreenshot (paint (1.0f), "keyboard_pressed_1x").existsAsFile());
    EXPECT_TRUE (uitest::saveScreenshot (paint (2.0f), "keyboard_pressed_2x").existsAsFile());
    processor.keyboardState.allNotesOff (0);
}
} // namespace

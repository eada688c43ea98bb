/*
 * Custom key drawing for a MIDI keyboard component. The base class lays out the keys and calls
 * drawWhiteNote and drawBlackNote for each one with its pressed and hover state. These calls paint
 * rounded, gradient-filled keys lit in cyan or magenta. withSize clamps every derived rectangle,
 * so very narrow or short keys never get negative sizes.
 */
#include "ui/controls/NeonKeyboard.h"

#include "ui/look/Fonts.h"
#include "ui/look/Palette.h"

namespace ui
{
namespace
{
const juce::Colour whiteKeyTop { 0xFF151A2E }, whiteKeyBottom { 0xFF0A0D18 };
const juce::Colour blackKeyFill { 0xFF020308 };
constexpr float whiteCorner = 3.0f, blackCorner = 2.5f;

// Keeps the position but clamps width and height to at least 0; a 1-pixel-wide key inset by 2 ends
// up 0 wide, not -1.
juce::Rectangle<float> withSize (juce::Rectangle<float> r)
{
    return r.withWidth (juce::jmax (0.0f, r.getWidth())).withHeight (juce::jmax (0.0f, r.getHeight()));
}
} // namespace

NeonKeyboard::NeonKeyboard (juce::MidiKeyboardState& state, Orientation orientation)
    : juce::MidiKeyboardComponent (state, orientation)
{
}

juce::String NeonKeyboard::keyLabel (int note)
{
    // Note 0 falls in octave -1: note 24 gives 24 / 12 - 1 = 1, so "C1", and note 0 gives "C-1".
    return note % 12 == 0 ? "C" + juce::String (note / 12 - 1) : juce::String();
}

void NeonKeyboard::drawWhiteNote (int note, juce::Graphics& g, juce::Rectangle<float> area, bool isDown, bool isOver,
                                  juce::Colour, juce::Colour)
{
    // A one-pixel inset on each side leaves a gap between neighbouring keys.
    const auto key = withSize ({ area.getX() + 1.0f, area.getY(), area.getWidth() - 2.0f, area.getHeight() - 1.0f });

    g.setGradientFill (juce::ColourGradient (whiteKeyTop, 0.0f, key.getY(), whiteKeyBottom, 0.0f, key.getBottom(), false));
    g.fillRoundedRectangle (key, whiteCorner);

    if (isDown || isOver)
    {
        // Light rises from the foot of the key.
        g.setGradientFill (juce::ColourGradient (Palette::cyan.withAlpha (isDown ? 0.65f : 0.15f), 0.0f, key.getBottom(),
                                                 Palette::cyan.withAlpha (0.0f), 0.0f, key.getY(), false));
        g.fillRoundedRectangle (key, whiteCorner);
        if (isDown)
        {
            g.setColour (Palette::cyan);
            // A 2-pixel-high bar ending 1 pixel above the key's foot, inset 2 pixels on each side.
            g.fillRect (withSize ({ key.getX() + 2.0f, key.getBottom() - 3.0f, key.getWidth() - 4.0f, 2.0f }));
        }
    }

    g.setColour (juce::Colours::white.withAlpha (0.06f));
    g.drawRoundedRectangle (key, whiteCorner, 1.0f);

    if (const auto label = keyLabel (note); label.isNotEmpty())
    {
        g.setColour (Palette::textDim);
        g.setFont (makeMonoFont (9.0f));
        // The label sits 5 pixels above the foot and is drawn after the glow, so it stays on top
        // of it.
        g.drawText (label, withSize (key.withTrimmedBottom (5.0f)), juce::Justification::centredBottom, true);
    }
}

void NeonKeyboard::drawBlackNote (int, juce::Graphics& g, juce::Rectangle<float> area, bool isDown, bool isOver,
                                  juce::Colour)
{
    const auto key = withSize ({ area.getX() + 1.0f, area.getY(), area.getWidth() - 2.0f, area.getHeight() });
    const float h = key.getHeight();

    g.setColour (blackKeyFill);
    g.fillRoundedRectangle (key, blackCorner);

    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.1f), 0.0f, key.getY(),
                                             juce::Colours::white.withAlpha (0.0f), 0.0f, key.getY() + 0.6f * h, false));
    // The gloss is inset 2 pixels on each side and ends 0.2 of the height plus a pixel above the
    // bottom; its gradient fades out at 0.6 of the height.
    g.fillRoundedRectangle (withSize ({ key.getX() + 2.0f, key.getY() + 1.0f, key.getWidth() - 4.0f, h - 2.0f - 0.2f * h }), 2.0f);

    if (isDown || isOver)
    {
        g.setColour (Palette::magenta.withAlpha (isDown ? 0.75f : 0.25f));
        g.fillRoundedRectangle (key, blackCorner);
    }

    // Every black key gets a magenta outline: strong when held, faint otherwise, including under
    // hover.
    g.setColour (Palette::magenta.withAlpha (isDown ? 0.9f : 0.15f));
    g.drawRoundedRectangle (key, blackCorner, 1.0f);
}
} // namespace ui

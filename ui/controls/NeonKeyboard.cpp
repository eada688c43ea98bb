#include "ui/controls/NeonKeyboard.h"

#include "ui/kit/Palette.h"

namespace ui
{
NeonKeyboard::NeonKeyboard (juce::MidiKeyboardState& state, Orientation orientation)
    : juce::MidiKeyboardComponent (state, orientation)
{
}

void NeonKeyboard::drawWhiteNote (int, juce::Graphics& g, juce::Rectangle<float> area, bool isDown, bool isOver,
                                  juce::Colour, juce::Colour)
{
    const auto key = area.reduced (1.0f, 0.0f).withTrimmedBottom (1.0f);
    if (isDown || isOver)
    {
        g.setColour (alpha (Palette::cyan, isDown ? 0.5f : 0.12f));
        g.fillRoundedRectangle (key, 3.0f);
    }
    g.setColour (alpha (Palette::cyan, 0.22f));
    g.drawRoundedRectangle (key.reduced (0.5f), 3.0f, 1.0f);
}

void NeonKeyboard::drawBlackNote (int, juce::Graphics& g, juce::Rectangle<float> area, bool isDown, bool isOver,
                                  juce::Colour)
{
    const auto key = area.reduced (1.0f, 0.0f);
    g.setColour (isDown ? alpha (Palette::magenta, 0.6f) : (isOver ? Palette::panel : Palette::panelDark));
    g.fillRoundedRectangle (key, 2.0f);
    g.setColour (alpha (Palette::cyan, 0.22f));
    g.drawRoundedRectangle (key.reduced (0.5f), 2.0f, 1.0f);
}
} // namespace ui

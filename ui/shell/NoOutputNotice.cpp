#include "ui/shell/NoOutputNotice.h"

#include "ui/look/Fonts.h"
#include "ui/look/Palette.h"

namespace ui
{
const juce::String NoOutputNotice::headline { "NO AUDIO OUTPUT - nothing you play can be heard" };
const juce::String NoOutputNotice::hint { "Click here to choose an output device (also: Options > Audio/MIDI Settings)" };

NoOutputNotice::NoOutputNotice() : juce::Button ("No audio output")
{
    setTooltip ("Opens the audio settings");
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setWantsKeyboardFocus (false);
    // It lies over the visualizer, whose moving floor repaints under it every tick: kept as an
    // image of itself, it is composited then instead of filled and lettered again.
    setBufferedToImage (true);
}

void NoOutputNotice::paintButton (juce::Graphics& g, bool isHighlighted, bool isDown)
{
    const auto plate = getLocalBounds().toFloat().reduced (1.0f);
    g.setColour (Palette::panelDark.withAlpha (0.96f));
    g.fillRoundedRectangle (plate, 6.0f);
    g.setColour (Palette::magenta.withAlpha (isDown ? 1.0f : (isHighlighted ? 0.9f : 0.7f)));
    g.drawRoundedRectangle (plate, 6.0f, isHighlighted ? 2.0f : 1.5f);

    auto text = getLocalBounds().reduced (12, 6);
    const auto top = text.removeFromTop (text.getHeight() / 2);
    g.setColour (Palette::magenta);
    g.setFont (makeFont (15.0f, true));
    g.drawFittedText (headline, top, juce::Justification::centred, 1, 0.8f);
    g.setColour (Palette::text);
    g.setFont (makeFont (13.0f, false));
    g.drawFittedText (hint, text, juce::Justification::centred, 1, 0.8f);
}
} // namespace ui

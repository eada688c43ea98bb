/*
 * Implements the neon look's overrides on top of the framework's V4 look. The constructor installs
 * a palette-based colour scheme and then per-widget colours. Each override draws one widget kind
 * from the palette, the glow helpers and the panel surface. Sliders read "hot" and "bipolar" from
 * component properties, so the look keeps no per-widget state. Button text drawing and
 * getTextButtonFont share the same height and kerning constants, so a button's measured and drawn
 * text agree.
 */
#include "ui/look/NeonLookAndFeel.h"

#include "ui/look/Fonts.h"
#include "ui/look/Glow.h"
#include "ui/look/KernedText.h"
#include "ui/look/Palette.h"
#include "ui/look/Polar.h"
#include "ui/look/SliderProperties.h"
#include "ui/look/Surfaces.h"

#include <algorithm>
#include <cmath>

namespace ui
{
namespace
{
// Button text starts at height 12 with 0.25 extra kerning and may shrink to 9 in a narrow button;
// getTextButtonFont uses the first two values.
constexpr float buttonTextHeight = 12.0f, buttonTextKerning = 0.25f, minimumButtonTextHeight = 9.0f;
// The width the icon of an alert box takes left of its text, as the framework lays the text out.
constexpr int alertIconColumn = 80;

// The slider's hot property read as a number, 0 when unset; drawRotarySlider scales its glow and
// rim alpha by it.
float hotOf (const juce::Slider& slider)
{
    return (float) (double) slider.getProperties().getWithDefault (hotProperty(), 0.0);
}

// False when unset; a bipolar slider fills from its centre instead of its start.
bool bipolarOf (const juce::Slider& slider)
{
    return (bool) slider.getProperties().getWithDefault (bipolarProperty(), false);
}

// The framework's colour scheme in the palette, so that every widget the look does not draw
// itself (labels, text fields, lists, scroll bars, file browsers, title bars, the audio settings)
// is dark with readable text instead of the framework's slate blue.
juce::LookAndFeel_V4::ColourScheme neonColourScheme()
{
    using UI = juce::LookAndFeel_V4::ColourScheme::UIColour;
    // Starts from the framework's dark scheme, so colours not set below keep their dark values.
    juce::LookAndFeel_V4::ColourScheme scheme = juce::LookAndFeel_V4::getDarkColourScheme();
    scheme.setUIColour (UI::windowBackground, Palette::background);
    scheme.setUIColour (UI::widgetBackground, Palette::panelDark);
    // The scheme's menu colour is the popup fill made opaque, while the PopupMenu colour set in
    // the constructor keeps its translucency.
    scheme.setUIColour (UI::menuBackground, KitColours::popupFill.withAlpha (1.0f));
    scheme.setUIColour (UI::outline, Palette::cyan.withAlpha ((juce::uint8) 0x4D));
    scheme.setUIColour (UI::defaultText, Palette::text);
    scheme.setUIColour (UI::defaultFill, Palette::cyan);
    scheme.setUIColour (UI::highlightedText, juce::Colours::white);
    scheme.setUIColour (UI::highlightedFill, Palette::cyan.withAlpha ((juce::uint8) 0x40));
    scheme.setUIColour (UI::menuText, Palette::text);
    return scheme;
}
} // namespace

// The base constructor applies the scheme first; the colour IDs set here then override it for
// these particular widgets.
NeonLookAndFeel::NeonLookAndFeel() : juce::LookAndFeel_V4 (neonColourScheme())
{
    setColour (juce::ComboBox::backgroundColourId, Palette::background);
    setColour (juce::ComboBox::textColourId, Palette::text);
    setColour (juce::ComboBox::outlineColourId, Palette::cyan.withAlpha ((juce::uint8) 0x59));
    setColour (juce::ComboBox::arrowColourId, Palette::cyan);
    setColour (juce::PopupMenu::backgroundColourId, KitColours::popupFill);
    setColour (juce::PopupMenu::textColourId, Palette::text);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, Palette::cyan.withAlpha ((juce::uint8) 0x2E));
    setColour (juce::PopupMenu::highlightedTextColourId, juce::Colours::white);
    setColour (juce::PopupMenu::headerTextColourId, Palette::cyan);
    setColour (juce::TooltipWindow::backgroundColourId, KitColours::popupFill);
    setColour (juce::TooltipWindow::textColourId, Palette::text);
    setColour (juce::TooltipWindow::outlineColourId, Palette::cyan.withAlpha ((juce::uint8) 0x66));

    // Windows of their own: alert boxes and the fields, lists and bars inside dialogs.
    setColour (juce::AlertWindow::backgroundColourId, Palette::background);
    setColour (juce::AlertWindow::textColourId, Palette::text);
    setColour (juce::AlertWindow::outlineColourId, Palette::cyan.withAlpha ((juce::uint8) 0x59));
    setColour (juce::TextEditor::backgroundColourId, KitColours::fieldFill);
    setColour (juce::TextEditor::outlineColourId, Palette::cyan.withAlpha ((juce::uint8) 0x4D));
    setColour (juce::TextEditor::focusedOutlineColourId, Palette::cyan);
    setColour (juce::ScrollBar::thumbColourId, Palette::cyan.withAlpha ((juce::uint8) 0x59));
    setColour (juce::FileBrowserComponent::currentPathBoxBackgroundColourId, KitColours::fieldFill);
    setColour (juce::FileBrowserComponent::filenameBoxBackgroundColourId, KitColours::fieldFill);
}

juce::Colour NeonLookAndFeel::buttonTextColour (bool on, bool highlighted, bool enabled)
{
    const auto colour = on || highlighted ? juce::Colours::white : Palette::text;
    // A disabled button must not read as available.
    return enabled ? colour : colour.withMultipliedAlpha (0.5f);
}

void NeonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                            bool highlighted, bool down)
{
    // The body is inset one pixel on each side; std::max keeps a button under 2 pixels from giving
    // a negative size.
    const float w = (float) std::max (0, button.getWidth() - 2);
    const float h = (float) std::max (0, button.getHeight() - 2);
    const juce::Rectangle<float> body (1.0f, 1.0f, w, h);
    constexpr float corner = 4.0f;

    // A toggled-on button gets a cyan-to-violet wash across its width and a glowing underline, and
    // no hover or press shading.
    if (button.getToggleState())
    {
        g.setGradientFill (juce::ColourGradient (Palette::cyan.withAlpha ((juce::uint8) 0x38), 1.0f, 1.0f,
                                                 Palette::violet.withAlpha ((juce::uint8) 0x38), w + 1.0f, 1.0f, false));
        g.fillRoundedRectangle (body, corner);

        juce::Path underline;
        // The underline runs from x = 7 to five pixels short of the body's right edge, along its
        // bottom. For a 100-pixel button, w = 98, so it spans 7 to 93.
        underline.startNewSubPath (7.0f, h);
        underline.lineTo (w - 5.0f, h);
        drawGlowPath (g, underline, Palette::cyan, 1.5f, 1.0f);
        return;
    }

    // An off button gets a white film whose opacity rises with interaction: 0.02 idle, 0.07
    // hovered and 0.12 pressed.
    g.setColour (alpha (juce::Colours::white, down ? 0.12f : (highlighted ? 0.07f : 0.02f)));
    g.fillRoundedRectangle (body, corner);
}

void NeonLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool)
{
    g.setColour (buttonTextColour (button.getToggleState(), highlighted, button.isEnabled()));
    // A button too narrow for its spaced text ("Generate" in the top row, the wrapper's "Options"
    // in its title bar) closes the spacing up as far as it must, then takes a smaller size, rather
    // than cutting a letter off at its edges.
    const auto text = button.getButtonText();
    // Two pixels of margin on each side.
    const float room = (float) std::max (0, button.getWidth() - 4);
    float height = buttonTextHeight, kerning = buttonTextKerning;
    const float natural = makeFont (height, true).getStringWidthFloat (text);
    const float spacing = height * (float) std::max (1, text.length());   // width per unit of kerning
    // Example: natural width 60 and 8 characters give spacing 96, and kerning adds 24 for 84 in
    // all. In a room of 70, kerning becomes (70 - 60) / 96, about 0.10, and the height stays 12.
    // With natural 80 in room 70, kerning drops to 0 and the height to 12 * 70 / 80 = 10.5.
    if (natural + kerning * spacing > room)
    {
        kerning = std::max (0.0f, (room - natural) / spacing);
        if (natural > room)
            height = std::max (minimumButtonTextHeight, height * room / natural);
    }
    // Drawn across the full bounds, not the inset room, centred both ways.
    drawKernedText (g, text, button.getLocalBounds().toFloat(), juce::Justification::centred, height, kerning, true);
}

void NeonLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool)
{
    // Two-pixel inset on each side; the symbol radius is 0.32 of the smaller side.
    const float w = (float) std::max (0, button.getWidth() - 4);
    const float h = (float) std::max (0, button.getHeight() - 4);
    const float cx = 2.0f + w / 2.0f, cy = 2.0f + h / 2.0f;
    const float r = 0.32f * std::min (w, h);

    juce::Path symbol;
    // A power symbol: an arc left open 0.7 radians either side of twelve o'clock, plus a stem from
    // just above the circle down to 0.15 of the radius from the centre.
    symbol.addCentredArc (cx, cy, r, r, 0.0f, 0.7f, juce::MathConstants<float>::twoPi - 0.7f, true);
    symbol.startNewSubPath (cx, cy - r - 1.5f);
    symbol.lineTo (cx, cy - 0.15f * r);

    // When on, the symbol is a cyan glow; when off, it is a plain dim stroke. Hovering strengthens
    // either.
    if (button.getToggleState())
    {
        drawGlowPath (g, symbol, Palette::cyan, 1.6f, highlighted ? 1.2f : 0.9f);
        return;
    }

    g.setColour (alpha (Palette::textDim, highlighted ? 0.9f : 0.6f));
    g.strokePath (symbol, juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void NeonLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    // Where windows cannot be see-through the framework whitens an opaque menu first: the
    // editor's background goes under the fill, so menus are the same dark everywhere.
    g.fillAll (Palette::background);
    g.fillAll (findColour (juce::PopupMenu::backgroundColourId));
    g.setColour (Palette::cyan.withAlpha ((juce::uint8) 0x59));
    // A one-pixel accent border around the whole menu.
    g.drawRect (0, 0, width, height, 1);
}

juce::Font NeonLookAndFeel::getPopupMenuFont() { return makeFont (13.0f, false); }

void NeonLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                    juce::ComboBox& box)
{
    // The pill is inset half a pixel so its one-pixel outline falls on pixel centres; a corner
    // radius of h / 2 makes its ends fully round.
    const float w = (float) std::max (0, width - 1);
    const float h = (float) std::max (0, height - 1);
    const juce::Rectangle<float> pill (0.5f, 0.5f, w, h);

    g.setColour (KitColours::comboFill);
    g.fillRoundedRectangle (pill, h / 2.0f);

    // Passing true also counts child components, so hovering the box's text label brightens the
    // outline too.
    g.setColour (alpha (Palette::cyan, box.isMouseOver (true) ? 0.6f : 0.25f));
    g.drawRoundedRectangle (pill, h / 2.0f, 1.0f);

    const float cy = h / 2.0f + 0.5f;
    // The chevron is centred 12 pixels left of the pill's right edge. positionComboBoxText stops
    // the text 16 short of that edge, so the two do not overlap.
    const float ax = w + 0.5f - 12.0f;
    juce::Path chevron;
    chevron.startNewSubPath (ax - 3.5f, cy - 1.5f);
    chevron.lineTo (ax, cy + 2.0f);
    chevron.lineTo (ax + 3.5f, cy - 1.5f);
    drawGlowPath (g, chevron, Palette::cyan, 1.2f, 0.6f);
}

juce::Font NeonLookAndFeel::getComboBoxFont (juce::ComboBox&) { return makeFont (12.5f, true); }

void NeonLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // Text starts 10 pixels in and ends 16 short of the right edge, in the same font the box
    // reports.
    label.setBounds (10, 0, std::max (0, box.getWidth() - 26), box.getHeight());
    label.setFont (getComboBoxFont (box));
}

void NeonLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                        float, float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    // The track is a 4-pixel rounded bar across the full width, centred vertically.
    const float cy = (float) y + (float) height / 2.0f;
    const bool bipolar = bipolarOf (slider);

    g.setColour (Palette::outline);
    g.fillRoundedRectangle ((float) x, cy - 2.0f, (float) width, 4.0f, 2.0f);

    // The fill starts at the left end, or at the centre when bipolar. Positions at or right of the
    // origin are cyan and positions left of it are magenta. Example: width 200 at x = 0, bipolar,
    // origin 100; a sliderPos of 60 draws a magenta bar from 60 to 100.
    const float origin = bipolar ? (float) x + (float) width / 2.0f : (float) x;
    const auto colour = origin <= sliderPos ? Palette::cyan : Palette::magenta;

    // Within half a pixel of the origin the bar is skipped, leaving only the dot.
    if (std::abs (sliderPos - origin) > 0.5f)
    {
        juce::Path bar;
        bar.startNewSubPath (origin, cy);
        bar.lineTo (sliderPos, cy);
        drawGlowPath (g, bar, colour, 2.5f, 0.8f);
    }

    drawGlowDot (g, { sliderPos, cy }, colour, 3.2f);

    if (bipolar)
    {
        g.setColour (Palette::textDim);
        // The centre mark's x is truncated to a whole pixel so the 1-pixel tick stays crisp.
        g.fillRect (juce::Rectangle<float> ((float) (int) ((float) x + (float) width / 2.0f), cy - 5.0f, 1.0f, 10.0f));
    }
}

void NeonLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float p,
                                        float start, float end, juce::Slider& slider)
{
    // A six-pixel margin on each side leaves room for the tick ring at R + 3.5.
    const float w = (float) std::max (0, width - 12), h = (float) std::max (0, height - 12);
    const float cx = (float) x + 6.0f + w / 2.0f, cy = (float) y + 6.0f + h / 2.0f;
    const float R = std::min (w, h) / 2.0f;
    const float trackRadius = std::max (0.0f, R - 1.5f);
    const float hot = hotOf (slider);
    const bool bipolar = bipolarOf (slider);
    const float angle = start + p * (end - start);

    g.setColour (Palette::textDim.withAlpha ((juce::uint8) 0x59));
    // Twenty-one dots, so twenty equal steps from start to end inclusive, drawn just outside the
    // track.
    for (int i = 0; i <= 20; ++i)
    {
        const float tickAngle = start + (end - start) * (float) i / 20.0f;
        const auto tick = pointOnCircle (cx, cy, tickAngle, R + 3.5f);
        g.fillEllipse (tick.x - 0.7f, tick.y - 0.7f, 1.4f, 1.4f);
    }

    const juce::PathStrokeType roundStroke (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    juce::Path track;
    track.addCentredArc (cx, cy, trackRadius, trackRadius, 0.0f, start, end, true);
    g.setColour (Palette::outline);
    g.strokePath (track, roundStroke);

    // The value arc runs between the origin and the angle in whichever order, so a bipolar knob
    // fills either way from its midpoint; below 0.01 radians it is skipped.
    const float origin = bipolar ? (start + end) / 2.0f : start;
    if (std::abs (angle - origin) > 0.01f)
    {
        juce::Path value;
        value.addCentredArc (cx, cy, trackRadius, trackRadius, 0.0f, std::min (angle, origin), std::max (angle, origin), true);
        // The colour moves from cyan toward violet as p rises, reaching 80% violet at the top; hot
        // raises the glow intensity from 0.75 to 1.25.
        drawGlowPath (g, value, Palette::cyan.interpolatedWith (Palette::violet, 0.8f * p), 2.6f, 0.75f + 0.5f * hot);
    }

    // The knob body has a radius of 68% of R and is shaded by a radial gradient lit from the upper
    // left.
    const float rb = 0.68f * R;
    g.setGradientFill (juce::ColourGradient (KitColours::knobBodyLight, cx - 0.4f * rb, cy - 0.6f * rb,
                                             KitColours::knobBodyDark, cx + 0.5f * rb, cy + 0.8f * rb, true));
    g.fillEllipse (cx - rb, cy - rb, 2.0f * rb, 2.0f * rb);

    // The rim and outer ring brighten with hot: the white rim goes from 0.09 to 0.17 alpha and the
    // cyan ring from 0.08 to 0.26.
    g.setColour (alpha (juce::Colours::white, 0.09f + 0.08f * hot));
    g.drawEllipse (cx - rb, cy - rb, 2.0f * rb, 2.0f * rb, 1.0f);

    g.setColour (alpha (Palette::cyan, 0.08f + 0.18f * hot));
    g.drawEllipse (cx - rb - 2.0f, cy - rb - 2.0f, 2.0f * rb + 4.0f, 2.0f * rb + 4.0f, 1.0f);

    juce::Path pointer;
    // The pointer runs along the value angle from a quarter of the body radius out to 86% of it.
    pointer.startNewSubPath (pointOnCircle (cx, cy, angle, 0.25f * rb));
    pointer.lineTo (pointOnCircle (cx, cy, angle, 0.86f * rb));
    drawGlowPath (g, pointer, Palette::cyan, 1.8f, 0.7f + 0.4f * hot);
}

void NeonLookAndFeel::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>&,
                                    juce::TextLayout& textLayout)
{
    // A panel like the editor's own: opaque to the window's edge (the window has no rounded
    // shape of its own), framed in the accent, the icon whole inside its column.
    const auto type = alert.getAlertType();
    const bool warning = type == juce::MessageBoxIconType::WarningIcon;
    const auto accent = warning ? Palette::magenta : Palette::cyan;
    const auto bounds = alert.getLocalBounds().toFloat();
    // A solid fill goes first because drawPanel's gradient is translucent.
    g.fillAll (alert.findColour (juce::AlertWindow::backgroundColourId));
    drawPanel (g, bounds, accent);

    int iconSpace = 0;
    // The icon is drawn only when the alert has one; the text then starts after the 80-pixel
    // column.
    if (type != juce::MessageBoxIconType::NoIcon)
    {
        iconSpace = alertIconColumn;
        const juce::Rectangle<float> icon (18.0f, 28.0f, 46.0f, 42.0f);
        juce::Path outline;
        juce::String mark;
        if (warning)
        {
            // A warning gets a rounded triangle, with its "!" set lower to sit in the wider base.
            // Other types get a circle as wide as the icon is tall, marked "i" for info and "?"
            // otherwise.
            outline.addTriangle (icon.getCentreX(), icon.getY(), icon.getRight(), icon.getBottom(), icon.getX(), icon.getBottom());
            outline = outline.createPathWithRoundedCorners (4.0f);
            mark = "!";
        }
        else
        {
            outline.addEllipse (icon.withSizeKeepingCentre (icon.getHeight(), icon.getHeight()));
            mark = type == juce::MessageBoxIconType::InfoIcon ? "i" : "?";
        }
        drawGlowPath (g, outline, accent, 1.8f, 0.9f);
        g.setColour (accent);
        const auto markArea = warning ? icon.withTrimmedTop (icon.getHeight() * 0.3f) : icon;
        drawKernedText (g, mark, markArea, juce::Justification::centred, 22.0f, 0.0f, true);
    }

    // The text area is laid out from the alert's own bounds: it starts 30 pixels down and leaves
    // the button height plus 20 pixels free at the bottom.
    const juce::Rectangle<float> textArea (bounds.getX() + (float) iconSpace + 1.0f, 30.0f,
                                           bounds.getWidth() - (float) iconSpace - 2.0f,
                                           bounds.getHeight() - (float) getAlertWindowButtonHeight() - 20.0f);
    textLayout.draw (g, textArea);
}

juce::Font NeonLookAndFeel::getAlertWindowTitleFont() { return makeFont (16.0f, true); }

juce::Font NeonLookAndFeel::getAlertWindowMessageFont() { return makeFont (14.0f, false); }

juce::Font NeonLookAndFeel::getAlertWindowFont() { return makeFont (12.0f, false); }

// Thirty pixels high; drawAlertBox also subtracts this height from the text area.
int NeonLookAndFeel::getAlertWindowButtonHeight() { return 30; }

juce::Font NeonLookAndFeel::getTextButtonFont (juce::TextButton&, int)
{
    // The face that drawButtonText uses, so a button sized to its text holds it whole.
    return makeFont (buttonTextHeight, true).withExtraKerningFactor (buttonTextKerning);
}

void NeonLookAndFeel::drawFileBrowserRow (juce::Graphics& g, int width, int height, const juce::File& file,
                                          const juce::String& filename, juce::Image* icon, const juce::String& size,
                                          const juce::String& time, bool isDirectory, bool selected, int index,
                                          juce::DirectoryContentsDisplayComponent& list)
{
    // The framework's row without the size and date, which it writes in a fixed dark grey that
    // the dark rows would swallow; they follow in the secondary text colour, where it puts them.
    juce::LookAndFeel_V4::drawFileBrowserRow (g, width, height, file, filename, icon, {}, {}, isDirectory, selected, index, list);
    // Only file rows wider than 450 pixels get the size and date columns.
    if (width <= 450 || isDirectory)
        return;
    // The size column runs from 70% to 80% of the width and the date from 80% to 8 pixels short of
    // the right edge, both right-aligned. For width 600, size spans 420 to 472 and the date 480 to
    // 592.
    const int sizeX = juce::roundToInt ((float) width * 0.7f), dateX = juce::roundToInt ((float) width * 0.8f);
    // The font height is half the row height.
    g.setFont ((float) height * 0.5f);
    g.setColour (Palette::textDim);
    g.drawFittedText (size, sizeX, 0, dateX - sizeX - 8, height, juce::Justification::centredRight, 1);
    g.drawFittedText (time, dateX, 0, width - 8 - dateX, height, juce::Justification::centredRight, 1);
}
} // namespace ui

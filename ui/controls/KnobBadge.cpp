/*
 * A small tag on a modulated knob that names its sources and lets the amount of the last one be
 * dragged. mouseDown records the slot, source and amount of the knob's last modulation and begins
 * a change gesture on that slot's amount parameter. mouseDrag sets the parameter within the
 * gesture and shows the amount in the knob's readout. mouseUp ends the gesture and clears the
 * readout. A popup-menu press opens the knob's context menu instead, and with no modulations every
 * press is ignored.
 */
#include "ui/controls/KnobBadge.h"

#include "ui/look/Fonts.h"
#include "ui/look/Palette.h"
#include "ui/look/SourceStyle.h"
#include "ui/parameters/ParameterFormat.h"
#include "ui/parameters/SetParameterValue.h"

namespace ui
{
Knob::Badge::Badge (Knob& owner) : knob (owner)
{
    setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
}

juce::String Knob::Badge::textFor (const std::vector<Modulation>& modulations)
{
    if (modulations.empty())
        return {};
    const auto last = sourceShortName (modulations.back().source);
    // Two sources show both short names; three or more show the last name and the count of the
    // others, so four sources give "<last>+3".
    if (modulations.size() == 2)
        return sourceShortName (modulations.front().source) + " " + last;
    if (modulations.size() >= 3)
        return last + "+" + juce::String ((int) modulations.size() - 1);
    return last;
}

juce::RangedAudioParameter* Knob::Badge::amountParameter() const
{
    // Uses the slot recorded at mouseDown, so every call during one drag reaches the same
    // parameter.
    const int index = ParamIndex::modSlot1 + ParamIndex::modSlotStride * dragSlot + ParamIndex::modAmt;
    return knob.tree.getParameter (parameterTable()[(size_t) index].id);
}

juce::String Knob::Badge::readoutText (int source, float amount, float width)
{
    const auto percent = formatSignedPercent (amount);
    const auto font = readoutFont();
    // The long form is tried first, then the short one; the bare percentage is the fallback when
    // neither fits.
    for (const auto& text : { sourceLongName (source) + " " + percent, sourceShortName (source) + " " + percent })
        if (font.getStringWidthFloat (text) <= width)
            return text;
    return percent;
}

void Knob::Badge::showAmountReadout (float amount)
{
    // A knob is narrower than most names with an amount: the readout never shows a cut-off text.
    knob.setReadout (readoutText (dragSource, amount, (float) knob.getWidth()));
}

void Knob::Badge::mouseEnter (const juce::MouseEvent&) { repaint(); }

void Knob::Badge::mouseExit (const juce::MouseEvent&) { repaint(); }

void Knob::Badge::mouseDown (const juce::MouseEvent& e)
{
    if (knob.modulations.empty())
        return;
    if (e.mods.isPopupMenu())
    {
        knob.showContextMenu();
        return;
    }

    const auto& last = knob.modulations.back();
    // Only the last modulation is edited by a drag, matching the source whose colour the tag is
    // drawn in.
    dragSlot = last.slot;
    dragSource = last.source;
    startAmount = last.amount;
    dragging = true;
    // The gesture begins only if the parameter exists, and mouseUp ends it under the same
    // condition.
    if (auto* parameter = amountParameter())
        parameter->beginChangeGesture();
    showAmountReadout (startAmount);
}

void Knob::Badge::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging)
        return;
    // Dragging up gives a negative Y distance, so the amount rises: 60 pixels up from 0.2 gives
    // 0.2 + 60 / 120 = 0.7. The result is clamped to -1..1.
    const float amount = juce::jlimit (-1.0f, 1.0f, startAmount - (float) e.getDistanceFromDragStartY() / pixelsPerUnit);
    if (auto* parameter = amountParameter())
        setParameterInGesture (*parameter, amount);
    showAmountReadout (amount);
}

void Knob::Badge::mouseUp (const juce::MouseEvent&)
{
    if (! dragging)
        return;
    // The flag is cleared before repaint, so the outline falls back to hover or idle strength.
    dragging = false;
    if (auto* parameter = amountParameter())
        parameter->endChangeGesture();
    knob.setReadout ({});
    repaint();
}

void Knob::Badge::paint (juce::Graphics& g)
{
    const auto& modulations = knob.modulations;
    if (modulations.empty())
        return;

    const auto bounds = getLocalBounds().toFloat();
    // A corner radius of half the height makes both ends fully round.
    const float corner = bounds.getHeight() / 2.0f;
    const auto colour = sourceColour (modulations.back().source);

    g.setColour (Palette::background.withAlpha ((juce::uint8) 0xD9));
    g.fillRoundedRectangle (bounds, corner);

    // The outline is drawn at full strength while the mouse is over the tag or a drag is in
    // progress, else at 0.7.
    g.setColour (alpha (colour, isMouseOver() || dragging ? 1.0f : 0.7f));
    g.drawRoundedRectangle (bounds.reduced (0.5f), corner, 0.8f);
    // The tag's text stays at full strength: only the outline lights up under the mouse.
    g.setColour (sourceTextColour (modulations.back().source));
    g.setFont (makeMonoFont (8.0f));
    g.drawText (textFor (modulations), bounds, juce::Justification::centred, false);
}
} // namespace ui

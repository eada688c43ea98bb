/*
 * A rotary control for one parameter that also shows the modulation slots aimed at it. The
 * constructor binds the slider to the parameter through an attachment. refreshModulation runs
 * repeatedly: it rescans the shared slot values for slots aimed at this knob's destination entry
 * and keeps them in `modulations`. paint, paintOverChildren, the tooltip, the badge and the
 * context menu all read that list. Menu commands change the tree and then call refreshModulation,
 * so the knob updates at once.
 */
#include "ui/controls/Knob.h"

#include "ui/controls/KnobAmountItem.h"
#include "ui/controls/KnobBadge.h"
#include "core/ModRouting.h"
#include "core/Parameters.h"
#include "ui/look/Fonts.h"
#include "ui/look/KernedText.h"
#include "ui/look/Palette.h"
#include "ui/look/Polar.h"
#include "ui/look/SliderProperties.h"
#include "ui/look/SourceStyle.h"
#include "ui/parameters/ModSlotEdits.h"
#include "ui/parameters/ModSlotValues.h"
#include "ui/parameters/ParameterFormat.h"
#include "ui/parameters/SetParameterValue.h"

#include <algorithm>
#include <cmath>

namespace ui
{
namespace
{
// Height kept below the dial for the label, readout or value text.
constexpr int labelStripHeight = 16;
} // namespace

Knob::Knob (juce::AudioProcessorValueTreeState& t, int index, const juce::String& labelText)
    : tree (t),
      parameterIndex (index),
      info (parameterTable()[(size_t) index]),
      destinationEntry (destinationChoice (index)),
      slots (ModSlotValues::of (t)),
      label (labelText.isNotEmpty() ? labelText : info.name),
      badge (std::make_unique<Badge> (*this))
{
    jassert (index >= 0 && index < numParameters);

    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.setRotaryParameters (startAngle, endAngle, true);
    slider.setMouseDragSensitivity (220);
    slider.setPopupMenuEnabled (false);
    // Stored as a slider property for the drawing code. It is true only for ranges that span zero,
    // such as -1 to 1, not 0 to 1.
    slider.getProperties().set (bipolarProperty(), info.minValue < 0.0f && info.maxValue > 0.0f);
    slider.addListener (this);
    // The knob also receives the slider's mouse events, so hovering or right-clicking the dial
    // reaches mouseEnter, mouseExit and mouseDown.
    slider.addMouseListener (this, false);
    addAndMakeVisible (slider);
    addChildComponent (*badge);

    // Without a parameter of this id in the tree, no attachment is made and the slider stays
    // unbound.
    if (auto* parameter = tree.getParameter (info.id))
        attachment = std::make_unique<juce::SliderParameterAttachment> (*parameter, slider, nullptr);
    // Alt+double-click restores the default value.
    slider.setDoubleClickReturnValue (true, info.defaultValue, juce::ModifierKeys::altModifier);

    updateTooltip();
}

Knob::~Knob()
{
    slider.removeMouseListener (this);
    slider.removeListener (this);
}

Knob::Geometry Knob::rotaryGeometry() const noexcept
{
    const auto bounds = slider.getBounds().toFloat();
    // The dial sits 6 px inside the slider on every side; a 60-by-60 slider at the origin gives
    // centre (30, 30) and radius 24.
    const float iw = std::max (0.0f, bounds.getWidth() - 12.0f);
    const float ih = std::max (0.0f, bounds.getHeight() - 12.0f);
    return { bounds.getX() + 6.0f + iw / 2.0f, bounds.getY() + 6.0f + ih / 2.0f, std::min (iw, ih) / 2.0f };
}

void Knob::refreshModulation (float offset, int source)
{
    // A NaN or infinite offset becomes 0, so no non-finite value reaches the stored offset.
    const float x0 = std::isfinite (offset) ? offset : 0.0f;

    // Compare against the stored list in place: nothing is built while nothing changed.
    bool changed = false;
    size_t count = 0;
    // A slot with a source below 1 is empty. A destination entry below 1 matches no slot, so the
    // list stays empty.
    if (destinationEntry >= 1)
    {
        for (int slot = 0; slot < ModSlotValues::numSlots; ++slot)
        {
            const int slotSource = slots->source (slot);
            if (slotSource < 1 || slots->destination (slot) != destinationEntry)
                continue;
            const Modulation m { slot, slotSource, slots->amount (slot) };
            if (count >= modulations.size() || modulations[count] != m)
                changed = true;
            ++count;
        }
    }
    // A shorter match also counts as a change: with 2 stored entries and 1 match now, count 1
    // differs from 2.
    changed = changed || count != modulations.size();

    if (changed)
    {
        modulations.clear();
        if (destinationEntry >= 1)
            for (int slot = 0; slot < ModSlotValues::numSlots; ++slot)
                if (const int slotSource = slots->source (slot); slotSource >= 1 && slots->destination (slot) == destinationEntry)
                    modulations.push_back ({ slot, slotSource, slots->amount (slot) });
    }

    const bool nowHighlighted = source >= 1
                                && std::any_of (modulations.begin(), modulations.end(),
                                                [source] (const Modulation& m) { return m.source == source; });
    // With no modulation the offset is forced to 0, so a stale offset cannot keep triggering
    // repaints.
    const float x = modulations.empty() ? 0.0f : x0;

    if (changed)
    {
        badge->setVisible (! modulations.empty());
        updateBadgeBounds();
        updateTooltip();
    }
    else if (nowHighlighted == highlighted && std::abs (x - liveOffset) <= 0.0001f)
    {
        // The list is unchanged, the highlight is the same and the offset is within 0.0001 of the
        // last one: skip the repaint this per-tick call would otherwise cost.
        return;
    }

    highlighted = nowHighlighted;
    // The source is stored even when nothing is highlighted; paintOverChildren reads it only while
    // highlighted is true.
    highlightedSource = source;
    liveOffset = x;
    repaintModulation();
}

void Knob::repaintModulation()
{
    repaint();
    badge->repaint();
}

void Knob::setReadout (const juce::String& text)
{
    readout = text;
    repaint();
}

juce::Font Knob::readoutFont() { return makeMonoFont (10.0f); }

void Knob::setLabel (const juce::String& newLabel)
{
    const auto text = newLabel.isNotEmpty() ? newLabel : info.name;
    if (text == label)
        return;
    label = text;
    repaint();
}

void Knob::updateBadgeBounds()
{
    const auto geometry = rotaryGeometry();
    // Two or more sources widen the tag from 22 to 32 px; it is centred under the dial at 0.9 of
    // the radius below the centre.
    const float width = modulations.size() >= 2 ? 32.0f : 22.0f;
    badge->setBounds (juce::Rectangle<float> (geometry.cx - width / 2.0f, geometry.cy + 0.9f * geometry.radius - 3.0f, width, 12.0f)
                          .getSmallestIntegerContainer());
    // toFront without focus keeps the tag above the slider, which would otherwise cover it.
    badge->toFront (false);
}

void Knob::updateTooltip()
{
    // Effects and the arpeggiator's gate and swing act once for all voices: only the global
    // sources reach them, and their tips say so.
    const bool globalOnly = isGlobalOnlyDestination (parameterIndex);
    juce::String text;
    // A knob that cannot be modulated gets an empty tooltip.
    if (! info.modulatable)
        text = {};
    else if (modulations.empty())
        text = globalOnly ? "Drag an LFO or macro here to modulate. " + globalOnlySourcesNote() + " Right-click for options."
                          : juce::String ("Drag an LFO, envelope or macro here to modulate. Right-click for options.");
    else
    {
        text = "Modulated by: ";
        for (size_t i = 0; i < modulations.size(); ++i)
        {
            if (i > 0)
                text << ", ";
            // Sources are listed in slot order, as refreshModulation collected them.
            text << sourceLongName (modulations[i].source) << " (" << formatSignedPercent (modulations[i].amount) << ")";
        }
        text << ". Drag the tag to change the amount, right-click for more.";
        if (globalOnly)
            text << " " << globalOnlySourcesNote();
    }
    // The tip shows over the dial, which is most of the knob, as well as over the label and tag.
    setTooltip (text);
    slider.setTooltip (text);
    badge->setTooltip (text);
}

const juce::String& Knob::globalOnlySourcesNote()
{
    static const juce::String note ("Takes only LFOs, macros, mod wheel and aftertouch: it acts on all voices at once.");
    return note;
}

void Knob::setHot (bool shouldBeHot)
{
    hot = shouldBeHot;
    slider.getProperties().set (hotProperty(), hot ? 1.0 : 0.0);
    slider.repaint();
    repaint();
}

void Knob::mouseEnter (const juce::MouseEvent&) { setHot (true); }

void Knob::mouseExit (const juce::MouseEvent&) { setHot (false); }

void Knob::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
        showContextMenu();
}

void Knob::sliderValueChanged (juce::Slider*) { repaint(); }

void Knob::resized()
{
    const int w = getWidth(), h = getHeight();
    // The label strip takes up to 16 px, and the dial is the largest centred square above it; an
    // 80-by-100 knob gives strip 16 and side 80 at (0, 2).
    const int strip = std::min (h, labelStripHeight);
    const int side = std::max (0, std::min (w, h - strip));
    slider.setBounds ((w - side) / 2, (h - strip - side) / 2, side, side);
    updateBadgeBounds();
}

void Knob::paint (juce::Graphics& g)
{
    const int strip = std::min (getHeight(), labelStripHeight);
    const juce::Rectangle<float> area (0.0f, (float) (getHeight() - strip), (float) getWidth(), (float) strip);

    // The strip shows a readout first, then the live value while hovered or dragged, then the
    // label; the readout takes the colour of the last-listed source.
    if (readout.isNotEmpty())
    {
        g.setColour (modulations.empty() ? Palette::magenta : sourceTextColour (modulations.back().source));
        g.setFont (readoutFont());
        g.drawText (readout, area, juce::Justification::centred, false);
    }
    else if (hot || slider.isMouseButtonDown())
    {
        g.setColour (Palette::cyan);
        g.setFont (makeMonoFont (10.5f));
        g.drawText (formatParameterValue (info, (float) slider.getValue()), area, juce::Justification::centred, false);
    }
    else
    {
        g.setColour (Palette::textDim.brighter (0.25f));
        drawKernedText (g, label, area, juce::Justification::centred, 9.5f, 0.12f, true);
    }
}

void Knob::paintOverChildren (juce::Graphics& g)
{
    const auto [cx, cy, R] = rotaryGeometry();

    if (dragHover)
    {
        // Drop-target look: a translucent disc and a ring 1 px inside the dial's edge.
        g.setColour (Palette::magenta.withAlpha ((juce::uint8) 0x2E));
        g.fillEllipse (cx - R, cy - R, 2.0f * R, 2.0f * R);
        const float d = std::max (0.0f, 2.0f * R - 2.0f);
        juce::Path ring;
        ring.addEllipse (cx - d / 2.0f, cy - d / 2.0f, d, d);
        g.setColour (Palette::magenta);
        g.strokePath (ring, juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    if (highlighted)
    {
        const float d = std::max (0.0f, 2.0f * R - 3.0f);
        g.setColour (sourceColour (highlightedSource).withAlpha ((juce::uint8) 0xD9));
        g.drawEllipse (cx - d / 2.0f, cy - d / 2.0f, d, d, 2.0f);
    }

    if (modulations.empty())
        return;

    // The arc runs from the base value to the base plus the sum of all amounts, clamped to 0..1.
    // Base 0.8 with amounts 0.3 and -0.05 gives 1.05, which is clamped to 1.0.
    const float base = valueToNormalised (info, (float) slider.getValue());
    float sum = 0.0f;
    for (const auto& m : modulations)
        sum += m.amount;
    const float total = juce::jlimit (0.0f, 1.0f, base + sum);
    const auto colour = sourceColour (modulations.front().source);
    // The arc's radius is midway between 0.68 R and R - 3; R = 24 gives (16.32 + 21) / 2 = 18.66.
    const float ro = std::max (0.0f, (0.68f * R + (R - 3.0f)) / 2.0f);

    juce::Path arc;
    arc.addCentredArc (cx, cy, ro, ro, 0.0f, angleOf (std::min (base, total)), angleOf (std::max (base, total)), true);
    g.setColour (colour.withAlpha ((juce::uint8) 0x40));
    g.strokePath (arc, juce::PathStrokeType (4.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour (colour);
    g.strokePath (arc, juce::PathStrokeType (1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // The dot marks the base plus the live offset, not the summed amounts.
    const auto dot = pointOnCircle (cx, cy, angleOf (juce::jlimit (0.0f, 1.0f, base + liveOffset)), ro);
    g.setColour (colour.withAlpha ((juce::uint8) 0x66));
    g.fillEllipse (dot.x - 3.5f, dot.y - 3.5f, 7.0f, 7.0f);
    g.setColour (juce::Colours::white);
    g.fillEllipse (dot.x - 1.8f, dot.y - 1.8f, 3.6f, 3.6f);
}

juce::PopupMenu Knob::buildContextMenu()
{
    juce::PopupMenu menu;
    // The menu opens in a window of its own: it wears the knob's look, amount sliders included.
    menu.setLookAndFeel (&getLookAndFeel());
    menu.addSectionHeader (info.name);
    menu.addItem (1, "Reset to default");

    if (modulations.empty())
    {
        if (info.modulatable)
            menu.addItem (3, isGlobalOnlyDestination (parameterIndex)
                                 ? "Drag an LFO or macro onto this knob to modulate it"
                                 : "Drag an LFO, envelope or macro onto this knob to modulate it",
                          false);
        return menu;
    }

    menu.addSeparator();
    menu.addSectionHeader ("Modulation (drag the sliders)");
    for (const auto& m : modulations)
        menu.addCustomItem (-1, std::make_unique<AmountItem> (tree, m.slot, m.source));
    menu.addSeparator();
    // Item ids: 1 resets, 2 removes all, and 100 + slot removes that slot; handleMenuResult
    // decodes them.
    for (const auto& m : modulations)
        menu.addItem (100 + m.slot, "Remove " + sourceLongName (m.source));
    if (modulations.size() >= 2)
        menu.addItem (2, "Remove all modulation");
    return menu;
}

std::function<void (int)> Knob::makeMenuCallback()
{
    // The menu is asynchronous and may outlive the knob (a page closed, a preset loaded).
    return [safe = juce::Component::SafePointer<Knob> (this)] (int result)
    {
        if (auto* knob = safe.getComponent())
            knob->handleMenuResult (result);
    };
}

void Knob::showContextMenu()
{
    buildContextMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this), makeMenuCallback());
}

void Knob::handleMenuResult (int result)
{
    if (result == 1)
    {
        setParameterValue (tree, parameterIndex, info.defaultValue);
    }
    else if (result == 2)
    {
        // Remove-all clears every slot aimed at this destination, including slots whose source is
        // empty.
        if (destinationEntry >= 1)
            for (int slot = 0; slot < ModSlotValues::numSlots; ++slot)
                if (slots->destination (slot) == destinationEntry)
                    clearModulation (tree, slot);
    }
    else if (result >= 100 && result < 100 + ModSlotValues::numSlots)
    {
        clearModulation (tree, result - 100);
    }

    // Rescans at once instead of waiting for the next tick; passing 0 clears the highlight.
    refreshModulation (liveOffset, 0);
}
} // namespace ui

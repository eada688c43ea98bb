/*
 * A popup-menu row that edits one modulation slot's amount. The constructor finds the slot's
 * amount parameter in the parameter table and attaches a bipolar horizontal slider to it. resized
 * places the slider between a name column and a value column. paint draws the source's name on the
 * left and the slider's current value as a signed percent on the right.
 */
#include "ui/controls/KnobAmountItem.h"

#include "ui/look/Fonts.h"
#include "ui/look/SliderProperties.h"
#include "ui/look/SourceStyle.h"
#include "ui/parameters/ParameterFormat.h"

#include <algorithm>

namespace ui
{
Knob::AmountItem::AmountItem (juce::AudioProcessorValueTreeState& tree, int slotIndex, int sourceId)
    : juce::PopupMenu::CustomComponent (false), slot (slotIndex), source (sourceId)
{
    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.getProperties().set (bipolarProperty(), true);
    // The index is the first slot's base plus one stride per slot plus the amount's offset within
    // a slot; for example, slot 2 lands at modSlot1 + 2 * modSlotStride + modAmt.
    const int index = ParamIndex::modSlot1 + ParamIndex::modSlotStride * slot + ParamIndex::modAmt;
    // With no parameter for that id, no attachment is made and the slider changes nothing.
    if (auto* parameter = tree.getParameter (parameterTable()[(size_t) index].id))
        attachment = std::make_unique<juce::SliderParameterAttachment> (*parameter, slider, nullptr);
    // A double-click, or a click with Alt held, sets the amount back to 0.
    slider.setDoubleClickReturnValue (true, 0.0, juce::ModifierKeys::altModifier);
    // The percentage beside the slider follows it while it is dragged.
    slider.onValueChange = [this] { repaint(); };
    addAndMakeVisible (slider);
}

void Knob::AmountItem::getIdealSize (int& idealWidth, int& idealHeight)
{
    idealWidth = 260;
    idealHeight = 28;
}

void Knob::AmountItem::resized()
{
    // The slider starts at x 80, past the name column at 10..76, and leaves 44 pixels on the right
    // for the 42-wide value; at the ideal 260 wide it is 136 wide, and std::max keeps a tiny row
    // from getting negative sizes.
    slider.setBounds (80, 4, std::max (0, getWidth() - 124), std::max (0, getHeight() - 8));
}

void Knob::AmountItem::paint (juce::Graphics& g)
{
    const auto colour = sourceTextColour (source);
    g.setColour (colour);
    g.setFont (makeFont (12.0f, true));
    g.drawText (sourceLongName (source), juce::Rectangle<float> (10.0f, 0.0f, 66.0f, (float) getHeight()),
                juce::Justification::centredLeft, true);

    // In a row narrower than 42 pixels, the value takes the whole width instead of starting past
    // the left edge.
    const int valueWidth = std::min (getWidth(), 42);
    g.setFont (makeMonoFont (10.0f));
    g.drawText (formatSignedPercent ((float) slider.getValue()),
                juce::Rectangle<float> ((float) (getWidth() - valueWidth), 0.0f, (float) valueWidth, (float) getHeight()),
                juce::Justification::centred, false);
}
} // namespace ui

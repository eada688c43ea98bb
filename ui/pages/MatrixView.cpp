/*
 * Shows the modulation slots as rows, each with a source box, a destination box, an amount slider
 * and a clear button, all bound to the slot's parameters through JUCE parameter attachments. The
 * constructor caches each slot's source and destination from ModSlotValues and builds the rows.
 * refresh compares the current values with that cache and repaints only on a change. rowBounds
 * splits the slots into columns of sixteen and is used by both resized and paint, so the painted
 * row backgrounds line up with the controls.
 */
#include "ui/pages/MatrixView.h"

#include "core/ModSource.h"
#include "core/Parameters.h"
#include "ui/look/Fonts.h"
#include "ui/look/KernedText.h"
#include "ui/look/Palette.h"
#include "ui/look/SliderProperties.h"
#include "ui/look/SourceStyle.h"
#include "ui/look/Surfaces.h"
#include "ui/parameters/ModSlotEdits.h"
#include "ui/parameters/ModSlotValues.h"

namespace ui
{
namespace
{
// Slot parameters form blocks of modSlotStride entries starting at modSlot1; for example, slot 2's
// amount is modSlot1 + 2 × modSlotStride + modAmt.
int slotParameter (int slot, int field) { return ParamIndex::modSlot1 + ParamIndex::modSlotStride * slot + field; }

// The choice labels of a parameter as items 1, 2, 3 ...; an empty label keeps its id unused.
void fillWithChoices (juce::ComboBox& box, int parameterIndex)
{
    const auto& choices = parameterTable()[(size_t) parameterIndex].choices;
    for (size_t k = 0; k < choices.size(); ++k)
        if (choices[k].label.isNotEmpty())
            box.addItem (choices[k].label, (int) k + 1);
}

constexpr int rowsPerColumn = 16;
} // namespace

MatrixView::MatrixView (juce::AudioProcessorValueTreeState& t) : tree (t), slots (ModSlotValues::of (t))
{
    for (int s = 0; s < numSlots; ++s)
    {
        // The cache is filled before the rows are built, so the first refresh reports only values
        // that change after construction.
        sources[(size_t) s] = slots->source (s);
        destinations[(size_t) s] = slots->destination (s);
        buildRow (s);
    }
}

MatrixView::~MatrixView() = default;

void MatrixView::buildRow (int slot)
{
    auto& row = rows[(size_t) slot];
    const int sourceIndex = slotParameter (slot, ParamIndex::modSrc);
    const int destinationIndex = slotParameter (slot, ParamIndex::modDst);
    const int amountIndex = slotParameter (slot, ParamIndex::modAmt);

    fillWithChoices (row.source, sourceIndex);
    fillWithChoices (row.destination, destinationIndex);

    row.amount.setSliderStyle (juce::Slider::LinearHorizontal);
    row.amount.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    row.amount.getProperties().set (bipolarProperty(), true);

    row.clear.setButtonText ("CLR");
    // slot is captured by value, so each button clears its own slot.
    row.clear.onClick = [this, slot] { clearSlot (slot); };

    const auto& table = parameterTable();
    // Each attachment is made only when the tree has the parameter; an id it lacks leaves that
    // control unbound.
    if (auto* p = tree.getParameter (table[(size_t) sourceIndex].id))
        row.sourceAttachment = std::make_unique<juce::ComboBoxParameterAttachment> (*p, row.source);
    if (auto* p = tree.getParameter (table[(size_t) destinationIndex].id))
        row.destinationAttachment = std::make_unique<juce::ComboBoxParameterAttachment> (*p, row.destination);
    if (auto* p = tree.getParameter (table[(size_t) amountIndex].id))
        row.amountAttachment = std::make_unique<juce::SliderParameterAttachment> (*p, row.amount);
    // After the attachment, which sets the slider's range.
    row.amount.setDoubleClickReturnValue (true, 0.0, juce::ModifierKeys::altModifier);

    addAndMakeVisible (row.source);
    addAndMakeVisible (row.destination);
    addAndMakeVisible (row.amount);
    addAndMakeVisible (row.clear);
}

void MatrixView::clearSlot (int slot) { clearModulation (tree, slot); }

// Only sources and destinations are compared, since those are what paint colours the slot numbers
// from; amount changes are shown by the sliders themselves.
bool MatrixView::refresh()
{
    bool changed = false;
    for (int s = 0; s < numSlots; ++s)
    {
        const int source = slots->source (s), destination = slots->destination (s);
        if (source != sources[(size_t) s] || destination != destinations[(size_t) s])
        {
            sources[(size_t) s] = source;
            destinations[(size_t) s] = destination;
            changed = true;
        }
    }
    if (changed)
        repaint();
    return changed;
}

juce::Rectangle<int> MatrixView::rowBounds (int slot) const
{
    // Two columns share the width less 40 px (14 px left margin, 12 px gap, 14 px right); sixteen
    // rows share the height less 46 px (38 px header, 8 px below). For example, 900 × 526 gives
    // 430 px columns and 30 px rows, and slot 17 lands in column 1, row 1, at (456, 68).
    const int columnWidth = (getWidth() - 40) / 2;
    const int rowHeight = (getHeight() - 46) / rowsPerColumn;
    return { 14 + (slot / rowsPerColumn) * (columnWidth + 12), 38 + rowHeight * (slot % rowsPerColumn), columnWidth, rowHeight };
}

void MatrixView::resized()
{
    for (int s = 0; s < numSlots; ++s)
    {
        auto& row = rows[(size_t) s];
        const auto area = rowBounds (s);
        const int rh = area.getHeight();
        auto rest = area;

        rest.removeFromLeft (32);   // the slot number
        // The source box takes 120 px after the 32 px slot number; the 20 px gap after it, from
        // 152 to 172, holds the ">" drawn in paint.
        const auto sourceSlice = rest.removeFromLeft (120);
        row.source.setBounds (sourceSlice.withSizeKeepingCentre (juce::jmin (120, sourceSlice.getWidth()), 22));
        rest.removeFromLeft (20);
        const auto destinationSlice = rest.removeFromLeft (196);
        row.destination.setBounds (destinationSlice.withSizeKeepingCentre (juce::jmin (196, destinationSlice.getWidth()), 22));
        rest.removeFromLeft (8);

        const auto clearSlice = rest.removeFromRight (40);
        // The clear button takes 40 px on the right, centred vertically; the amount slider fills
        // what is left between it and the destination box.
        row.clear.setBounds (clearSlice.getX(), area.getY() + (rh - 22) / 2, clearSlice.getWidth(), 20);
        rest.removeFromRight (8);
        // The slider is inset 4 px from the row's top and made 10 px shorter than the row, never
        // below zero height.
        row.amount.setBounds (rest.getX() + 4, area.getY() + 4, rest.getWidth(), juce::jmax (0, rh - 10));
    }
}

void MatrixView::paint (juce::Graphics& g)
{
    const int w = getWidth();
    drawPanel (g, getLocalBounds().toFloat(), Palette::magenta);

    g.setColour (Palette::text);
    drawKernedText (g, "Modulation Matrix", { 18.0f, 10.0f, 400.0f, 20.0f }, juce::Justification::centredLeft, 12.0f, 0.3f, true);
    g.setColour (Palette::textDim);
    drawKernedText (g, "32 slots. Drag sources onto knobs, or route them here", { 18.0f, 10.0f, (float) (w - 36), 20.0f },
                    juce::Justification::centredRight, 9.0f, 0.15f, false);

    g.setFont (makeMonoFont (11.0f));
    for (int s = 0; s < numSlots; ++s)
    {
        const auto area = rowBounds (s).withTrimmedBottom (2);
        g.setColour (juce::Colours::white.withAlpha (s % 2 == 0 ? 0.03f : 0.015f));
        g.fillRoundedRectangle (area.toFloat(), 5.0f);

        // What the boxes show: a source and a destination, or none.
        const int source = slots->source (s), destination = slots->destination (s);
        // A slot counts as routed only when both values fall inside their tables' ranges, with
        // modNone and destination 0 meaning no route; a routed slot's number takes its source's
        // colour.
        const bool routed = source > modNone && source < numModSources && destination >= 1
                            && destination < (int) modDestinationTable().size();
        g.setColour (routed ? sourceTextColour (source) : Palette::textDim);
        // Slot numbers are padded to two digits; for example, index 0 shows "01".
        g.drawText (juce::String (s + 1).paddedLeft ('0', 2), area.withWidth (30), juce::Justification::centred, false);
        g.setColour (Palette::textDim);
        // The arrow sits in the gap between the source and destination boxes that resized leaves.
        g.drawText (">", area.withX (area.getX() + 156).withWidth (16), juce::Justification::centred, false);
    }
}
} // namespace ui

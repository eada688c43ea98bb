/*
 * Edits modulation slots through the parameter tree. addModulation scans the shared slot table for
 * a matching route and for the first empty slot. Both functions then write one field per gesture
 * through setParameterValue, in an order that keeps a half-written slot inactive.
 */
#include "ui/parameters/ModSlotEdits.h"

#include "core/ModSource.h"
#include "core/Parameters.h"
#include "ui/parameters/ModSlotValues.h"
#include "ui/parameters/SetParameterValue.h"

namespace ui
{
namespace
{
// Gives the table index of a slot's field. Slot 0 starts at modSlot1 and each later slot sits one
// stride further on.
int slotParameter (int slot, int field) { return ParamIndex::modSlot1 + ParamIndex::modSlotStride * slot + field; }
} // namespace

int addModulation (juce::AudioProcessorValueTreeState& tree, int source, int destination, float amount)
{
    if (source <= modNone || source >= numModSources || destination < 1
        || destination >= (int) modDestinationTable().size())
        return -1;

    const auto slots = ModSlotValues::of (tree);
    int free = -1;
    for (int slot = 0; slot < ModSlotValues::numSlots; ++slot)
    {
        const int slotSource = slots->source (slot);
        if (slotSource == source && slots->destination (slot) == destination)
            return -1;   // already routed: the existing slot keeps its amount
        // A truncated source below 1 marks the slot free. The scan still runs to the end so that a
        // duplicate route in a later slot is caught.
        if (free < 0 && slotSource < 1)
            free = slot;
    }
    if (free < 0)
        return -1;

    setParameterValue (tree, slotParameter (free, ParamIndex::modAmt), amount);
    setParameterValue (tree, slotParameter (free, ParamIndex::modDst), (float) destination);
    setParameterValue (tree, slotParameter (free, ParamIndex::modSrc), (float) source);
    return free;
}

void clearModulation (juce::AudioProcessorValueTreeState& tree, int slot)
{
    if (slot < 0 || slot >= ModSlotValues::numSlots)
        return;
    setParameterValue (tree, slotParameter (slot, ParamIndex::modSrc), 0.0f);
    setParameterValue (tree, slotParameter (slot, ParamIndex::modDst), 0.0f);
    setParameterValue (tree, slotParameter (slot, ParamIndex::modAmt), 0.0f);
}
} // namespace ui

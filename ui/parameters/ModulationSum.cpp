/*
 * Totals the raw amounts of active slots aimed at one parameter. The parameter index is mapped
 * once to its destination entry, and then every slot of the shared table is matched against that
 * entry.
 */
#include "ui/parameters/ModulationSum.h"

#include "core/Parameters.h"
#include "ui/parameters/ModSlotValues.h"

namespace ui
{
float modulationSum (juce::AudioProcessorValueTreeState& tree, int parameterIndex, int& count)
{
    count = 0;
    const int entry = destinationChoice (parameterIndex);
    if (entry < 1)
        return 0.0f;

    const auto slots = ModSlotValues::of (tree);
    float sum = 0.0f;
    for (int slot = 0; slot < ModSlotValues::numSlots; ++slot)
    {
        if (slots->source (slot) <= 0 || slots->destination (slot) != entry)
            continue;
        sum += slots->amount (slot);
        ++count;
    }
    return sum;
}
} // namespace ui

/*
 * Registers on every parameter of the processor and unregisters from the same list when destroyed,
 * so it must not outlive the processor. The callbacks fill a map keyed by parameter index, which
 * the queries read.
 */
#include "tests/ui/support/GestureCounter.h"

namespace uitest
{
GestureCounter::GestureCounter (juce::AudioProcessor& p) : processor (p)
{
    for (auto* parameter : processor.getParameters())
        parameter->addListener (this);
}

GestureCounter::~GestureCounter()
{
    for (auto* parameter : processor.getParameters())
        parameter->removeListener (this);
}

GestureCounter::Counts GestureCounter::at (int index) const
{
    const auto it = counts.find (index);
    // An index never heard from reads as all zeros and adds no entry.
    return it == counts.end() ? Counts {} : it->second;
}

GestureCounter::Counts GestureCounter::total() const
{
    Counts sum;
    for (const auto& [index, c] : counts)
    {
        sum.begins += c.begins;
        sum.ends += c.ends;
        sum.changes += c.changes;
    }
    return sum;
}

std::vector<int> GestureCounter::touched() const
{
    std::vector<int> indices;
    for (const auto& entry : counts)
        indices.push_back (entry.first);
    return indices;
}
} // namespace uitest

/*
 * Builds and shares, for each parameter tree, raw pointers to every modulation slot's source,
 * destination and amount. The constructor resolves each slot's three ids once. of() keeps a static
 * list of weak pointers keyed by tree address and returns a live table for that tree if one
 * exists, otherwise it builds and records a new one.
 */
#include "ui/parameters/ModSlotValues.h"

#include "core/Parameters.h"

#include <utility>
#include <vector>

namespace ui
{
ModSlotValues::ModSlotValues (juce::AudioProcessorValueTreeState& tree)
{
    const auto& table = parameterTable();
    for (int slot = 0; slot < numSlots; ++slot)
    {
        // Uses the same slot addressing as the edit functions: modSlot1 plus one stride per slot,
        // plus the field offset.
        const int base = ParamIndex::modSlot1 + ParamIndex::modSlotStride * slot;
        sources[(size_t) slot] = tree.getRawParameterValue (table[(size_t) (base + ParamIndex::modSrc)].id);
        destinations[(size_t) slot] = tree.getRawParameterValue (table[(size_t) (base + ParamIndex::modDst)].id);
        amounts[(size_t) slot] = tree.getRawParameterValue (table[(size_t) (base + ParamIndex::modAmt)].id);
        jassert (sources[(size_t) slot] != nullptr && destinations[(size_t) slot] != nullptr
                 && amounts[(size_t) slot] != nullptr);
    }
}

std::shared_ptr<const ModSlotValues> ModSlotValues::of (juce::AudioProcessorValueTreeState& tree)
{
    // Message thread only. Entries expire with their last holder; the first pointer is compared
    // as well, so a new tree built where an old one lived never receives the old table.
    static std::vector<std::pair<const juce::AudioProcessorValueTreeState*, std::weak_ptr<const ModSlotValues>>> registry;
    JUCE_ASSERT_MESSAGE_THREAD

    auto* first = tree.getRawParameterValue (parameterTable()[(size_t) ParamIndex::modSlot1].id);
    // Expired entries are pruned during the lookup itself. Each one is erased in place and the
    // loop carries on from the next entry.
    for (auto it = registry.begin(); it != registry.end();)
    {
        auto shared = it->second.lock();
        if (shared == nullptr)
        {
            it = registry.erase (it);
            continue;
        }
        if (it->first == &tree && shared->sources[0] == first)
            return shared;
        ++it;
    }

    // This is reached only when no live entry matched, so a tree whose table expired, or whose
    // first pointer changed, gets a fresh table appended.
    auto created = std::make_shared<const ModSlotValues> (tree);
    registry.emplace_back (&tree, created);
    return created;
}
} // namespace ui

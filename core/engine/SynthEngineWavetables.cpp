#include "core/engine/SynthEngine.h"

#include <utility>

namespace
{
// A replaced table outlives at least nine further retirements: far longer than the one voice step
// in which the audio thread may still read the old pointer.
constexpr size_t retiredPruneAt = 17;
constexpr size_t retiredPruneCount = 8;
} // namespace

void SynthEngine::installUserTable (int osc, std::shared_ptr<sv::Wavetable> table)
{
    if (osc < 0 || osc >= numOscillators)
        return;
    if (userTableRefs[osc] != nullptr)
        retiredTables.push_back (userTableRefs[osc]);
    userTableRefs[osc] = std::move (table);
    userTablePtr[osc].store (userTableRefs[osc].get(), std::memory_order_release);
    if (retiredTables.size() >= retiredPruneAt)
        retiredTables.erase (retiredTables.begin(), retiredTables.begin() + (std::ptrdiff_t) retiredPruneCount);
}

const sv::Wavetable* SynthEngine::getOscTable (int osc) const noexcept
{
    if (osc < 0 || osc >= numOscillators)
        return nullptr;
    return getOscTable (osc, paramValues[ParamIndex::oscA + ParamIndex::oscStride * osc + ParamIndex::oscTable]);
}

const sv::Wavetable* SynthEngine::getOscTable (int osc, float tableChoice) const noexcept
{
    const int choice = (int) tableChoice;
    const bool user = choiceOf<OscTable> (tableChoice) == OscTable::user;
    if (user && osc >= 0 && osc < numOscillators)
        if (const auto* table = userTablePtr[osc].load (std::memory_order_acquire))
            return table;
    return bank->tablePtr (user ? 0 : choice);
}

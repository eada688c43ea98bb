#include "core/engine/SynthEngine.h"

#include <algorithm>
#include <utility>

void SynthEngine::installUserTable (int osc, std::shared_ptr<sv::Wavetable> table)
{
    if (osc < 0 || osc >= numOscillators)
        return;
    // The new pointer is published before the render mark is read, and a render marks its start
    // before it reads any pointer (all in one sequentially consistent order). So a render that
    // starts after this point reads the new table; only one running now can still hold the old.
    userTablePtr[osc].store (table.get(), std::memory_order_seq_cst);
    const uint64_t mark = renderMarks.load (std::memory_order_seq_cst);
    if (userTableRefs[osc] != nullptr)
        retiredTables.push_back ({ std::move (userTableRefs[osc]), mark });
    userTableRefs[osc] = std::move (table);
    releaseRetiredTables();
}

void SynthEngine::releaseRetiredTables()
{
    // A table replaced while no render ran (an even mark) is out of reach at once; one replaced
    // during a render is out of reach as soon as the mark moved on (that render ended).
    const uint64_t now = renderMarks.load (std::memory_order_seq_cst);
    retiredTables.erase (std::remove_if (retiredTables.begin(), retiredTables.end(),
                                         [now] (const RetiredTable& r) { return (r.mark & 1) == 0 || r.mark != now; }),
                         retiredTables.end());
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
        if (const auto* table = userTablePtr[osc].load (std::memory_order_seq_cst))
            return table;
    return bank->tablePtr (user ? 0 : choice);
}

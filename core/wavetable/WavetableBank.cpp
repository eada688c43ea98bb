/*
 * Hands out the factory tables by index, either as a shared owner or as a raw pointer, and builds
 * the five of them once into one process-wide bank that every caller then shares.
 */
#include "core/wavetable/WavetableBank.h"
#include "core/wavetable/FactoryWavetables.h"

#include <algorithm>

namespace sv
{
std::shared_ptr<Wavetable> WavetableBank::getTable (int index) const
{
    if (tables.empty())
        return {};
    // The clamp maps an index of -1 to table 0 and one past the end to the last table; only an
    // empty bank gives no table.
    return tables[(size_t) std::clamp (index, 0, count() - 1)];
}

const Wavetable* WavetableBank::tablePtr (int index) const noexcept
{
    if (tables.empty())
        return nullptr;
    return tables[(size_t) std::clamp (index, 0, count() - 1)].get();
}

WavetableBank buildFactoryBank()
{
    WavetableBank bank;
    bank.tables.push_back (makeBasicShapesTable());
    bank.tables.push_back (makeHarmonicSweepTable());
    bank.tables.push_back (makePulseWidthTable());
    bank.tables.push_back (makeVowelTable());
    bank.tables.push_back (makeSyncSweepTable());
    return bank;
}

std::shared_ptr<const WavetableBank> sharedFactoryBank()
{
    // A function-local static is initialised by the first call only; concurrent first calls wait
    // for it, and later calls return the same bank.
    static const std::shared_ptr<const WavetableBank> bank = std::make_shared<const WavetableBank> (buildFactoryBank());
    return bank;
}
} // namespace sv

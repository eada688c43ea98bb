#pragma once

#include "core/wavetable/Wavetable.h"

#include <memory>
#include <vector>

namespace sv
{
// The five factory tables, in the order of the oscillator table choices: 0 "Basic Shapes",
// 1 "Harmonic Sweep", 2 "Pulse Width", 3 "Vowels", 4 "Sync Sweep". Immutable after construction.
struct WavetableBank
{
    std::vector<std::shared_ptr<Wavetable>> tables;

    int count() const noexcept { return (int) tables.size(); }
    // The table at index clamped to 0..count-1 (a copy of the owner).
    std::shared_ptr<Wavetable> getTable (int index) const;
    // The same without touching the owner count; safe on the audio thread.
    const Wavetable* tablePtr (int index) const noexcept;
};

// Builds the five factory tables from their formulas (costly: call once per process).
WavetableBank buildFactoryBank();

// The process-wide bank, built on first use with thread-safe static initialisation and shared by
// every engine until process exit.
std::shared_ptr<const WavetableBank> sharedFactoryBank();
} // namespace sv

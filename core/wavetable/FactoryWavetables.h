#pragma once

#include "core/wavetable/Wavetable.h"

#include <memory>

namespace sv
{
// Spectra and tables of the factory bank (all spectra 1025 bins, sine phase).
// A saw rising from 0 through the first half cycle, harmonics 1..1024.
Spectrum sawSpectrum();
std::shared_ptr<Wavetable> makeBasicShapesTable();      // sine, triangle, saw, square
std::shared_ptr<Wavetable> makeHarmonicSweepTable();    // 32 frames, sine to full saw
std::shared_ptr<Wavetable> makePulseWidthTable();       // 64 frames, duty 0.5 down to 0.02
std::shared_ptr<Wavetable> makeVowelTable();            // 5 vowel formant frames
std::shared_ptr<Wavetable> makeSyncSweepTable();        // 64 hard-synced saws, ratio 1 to 8
} // namespace sv

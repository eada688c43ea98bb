#include "core/dsp/Oscillator.h"
#include "core/engine/SynthEngine.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/EngineSetup.h"
#include "tests/support/WarpAlias.h"

#include <gtest/gtest.h>

#include <cmath>

// Warped oscillators and the sub at the top of the keyboard, as a listener's instruments see them:
// the spectrum of a rendered note against its alias figure, and its harmonics below 10 kHz against
// the ideal warped wave's (see tests/support/WarpAlias.h).

TEST (WarpAlias, EveryWarpModeMeetsItsAliasFigureAtMidi96)
{
    for (const auto& c : warpalias::cases())
    {
        const auto r = warpalias::measure (c, 96);
        if (! std::isnan (c.target))
            EXPECT_LE (r.aliasDb, c.target) << c.name;
        // FM by a saw (shown, not held to an alias figure) lands within 4.5 dB.
        const double harmonicLimit = c.mode == warpFmB && c.sourcePosition > 0.0f ? 4.5 : 3.0;
        EXPECT_LE (r.harmonicErrorDb, harmonicLimit) << c.name;
        RecordProperty (c.name, std::to_string (r.aliasDb));
    }
}

TEST (WarpAlias, HighWarpedNotesAllocateNothingAndStayFiniteAtEveryRateAndBlock)
{
    // FM from the sub and sync at once, bent across every rate threshold while sounding, at the
    // rates and block sizes a host may use.
    for (double rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
        for (int block : { 1, 7, 16, 64, 256 })
        {
            SynthEngine engine;
            engine.prepare (rate);
            warpalias::configure (engine, warpalias::cases()[1]);
            enginetest::setParam (engine, "osc_c_warp2", (float) warpSync);
            enginetest::setParam (engine, "osc_c_warp2_amt", 0.8f);
            enginetest::setParam (engine, "osc_c_unison", 4.0f);
            enginetest::setParam (engine, "bend_range", 24.0f);
            float left[256], right[256];
            engine.noteOn (60, 1.0f);
            engine.noteOn (100, 1.0f);
            const auto before = allocationsOnThisThread();
            bool finite = true;
            const int total = (int) (0.4 * rate);
            for (int pos = 0; pos < total; pos += block)
            {
                engine.pitchBend = std::sin (6.0 * (double) pos / total) > 0.0 ? 1.0f : -1.0f;
                std::fill (left, left + block, 0.0f);
                std::fill (right, right + block, 0.0f);
                engine.render (left, right, block);
                for (int i = 0; i < block; ++i)
                    finite = finite && std::isfinite (left[i]) && std::isfinite (right[i]) && std::abs (left[i]) < 100.0f;
            }
            EXPECT_EQ (allocationsOnThisThread(), before) << rate << " " << block;
            EXPECT_TRUE (finite) << rate << " " << block;
        }
}

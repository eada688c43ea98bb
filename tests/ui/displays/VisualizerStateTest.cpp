/*
 * Tests the visualizer's state by feeding it known samples and levels and checking what it derives
 * from them: the band edges, the smoothed spectrum, the trigger point, the traced path, the sample
 * history, the held peaks and energy, and the sparks. Samples reach the history in two ways:
 * `takeScope` pulls batches from a `FakeReader`, and `appendScope` takes a buffer directly.
 * `updateSpectrum`, `findTrigger`, `buildTrace`, `spawnSparks` and `moveSparks` are tested one at
 * a time on states set up by hand. `step` drives a whole tick, and the allocation counter checks
 * that a warmed-up tick allocates nothing.
 */
#include "ui/displays/VisualizerState.h"
#include "ui/look/Palette.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

namespace
{
using State = ui::VisualizerState;
// The drawing area passed to `step`, `buildTrace` and `moveSparks`; the spark cases below sit just
// inside these edges so that one move carries them out.
constexpr float areaWidth = 1168.0f, areaHeight = 96.0f;
constexpr double pi = juce::MathConstants<double>::pi;

// Hands out a prepared sequence of batches, one per call, then nothing; counts the calls.
struct FakeReader
{
    // Handed out in order; `next` indexes the batch the following call returns.
    std::vector<std::vector<float>> batches;
    size_t next = 0;
    // Counts every call, including the final one that finds nothing left, so three batches give
    // four calls.
    int calls = 0;

    // Returns 0 once the batches run out, which is what ends a `takeScope` loop; `dest` must have
    // room for the whole batch, since it is copied unchecked.
    int operator() (float* dest)
    {
        ++calls;
        if (next >= batches.size())
            return 0;
        const auto& batch = batches[next++];
        std::copy (batch.begin(), batch.end(), dest);
        return (int) batch.size();
    }
};

// Consecutive values starting at `first` (`ramp (1, 100)` gives 1 to 100), so each sample's
// position in the history can be read back from its value.
std::vector<float> ramp (int first, int count)
{
    std::vector<float> v ((size_t) count);
    std::iota (v.begin(), v.end(), (float) first);
    return v;
}

// The newest 2048 samples of the history hold a full-scale sine exactly on FFT bin `bin`.
void fillWithBinSine (State& state, int bin)
{
    // A batch the size of the whole history replaces it outright, so no earlier samples are left
    // to disturb the spectrum.
    std::vector<float> batch ((size_t) State::historySize);
    for (int n = 0; n < State::historySize; ++n)
        batch[(size_t) n] = (float) std::sin (2.0 * pi * bin * (n - (State::historySize - State::fftSize)) / State::fftSize);
    // The phase is zero at index `historySize - fftSize`, so the newest `fftSize` samples hold
    // exactly `bin` whole cycles; for bin 100 that is 100 cycles in 2048 samples.
    state.appendScope (batch.data(), State::historySize);
}

// Returns the first band whose half-open range [lo, hi) holds `bin`, or -1 if none does; callers
// assert the result is not negative.
int bandHoldingBin (int bin, double rate)
{
    for (int b = 0; b < State::numBands; ++b)
        if (const auto bins = State::bandBins (b, rate); bins.lo <= bin && bin < bins.hi)
            return b;
    return -1;
}

TEST (VisualizerBands, EdgesOfTheLowestAndHighestBandsAt48k)
{
    const auto lowest = State::bandBins (0, 48000.0);
    // The upper edge is exclusive, so the lowest band reads bin 1 alone and never bin 0.
    EXPECT_EQ (lowest.lo, 1);
    EXPECT_EQ (lowest.hi, 2);
    const auto highest = State::bandBins (55, 48000.0);
    EXPECT_EQ (highest.lo, 685);
    EXPECT_EQ (highest.hi, 768);
    // No rate reads as 48000.
    EXPECT_EQ (State::bandBins (55, 0.0).lo, 685);
    // A zero or negative rate gives the same edges as 48000.
    EXPECT_EQ (State::bandBins (55, -1.0).hi, 768);
}

TEST (VisualizerBands, EveryBandReadsAtLeastOneBinInsideTheSpectrum)
{
    for (const double rate : { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 })
        for (int b = 0; b < State::numBands; ++b)
        {
            const auto bins = State::bandBins (b, rate);
            // At least bin 1, which keeps every band off the constant bin 0; the upper edge stays
            // within half the FFT size.
            EXPECT_GE (bins.lo, 1) << rate << " band " << b;
            EXPECT_LT (bins.lo, bins.hi) << rate << " band " << b;
            EXPECT_LE (bins.hi, State::fftSize / 2) << rate << " band " << b;
        }
}

TEST (VisualizerSpectrum, FullScaleSineOnABinCentreTargetsTheTopOfItsBand)
{
    State state;
    constexpr int bin = 100;
    fillWithBinSine (state, bin);
    state.updateSpectrum (48000.0);
    const int band = bandHoldingBin (bin, 48000.0);
    ASSERT_GE (band, 0);
    // A full-scale tone on a bin centre is the loudest input, so its band's target sits at the top
    // of the range, and no other band may exceed it.
    EXPECT_NEAR (state.targets[(size_t) band], 0.75f, 1e-4f);
    for (int b = 0; b < State::numBands; ++b)
        EXPECT_LE (state.targets[(size_t) b], state.targets[(size_t) band]) << b;
    // Far away from the tone the bands stay on the floor.
    EXPECT_LT (state.targets[0], 0.01f);
}

TEST (VisualizerSpectrum, RisesBySixTenthsOfTheGapAndFallsByNineTenths)
{
    State state;
    constexpr int bin = 100;
    const int band = bandHoldingBin (bin, 48000.0);
    fillWithBinSine (state, bin);
    // Starting from 0.15 with a target of 0.75, one update rises by six tenths of the gap: 0.15 +
    // 0.6 * 0.6 = 0.51.
    state.bands[(size_t) band] = 0.15f;
    state.updateSpectrum (48000.0);
    const float target = state.targets[(size_t) band];
    EXPECT_NEAR (state.bands[(size_t) band], 0.15f + 0.6f * (target - 0.15f), 1e-5f);

    const float risen = state.bands[(size_t) band];
    const std::vector<float> silence ((size_t) State::historySize, 0.0f);
    // Silence replaces the history, and from then on the band keeps nine tenths of its value each
    // tick: 0.51, then 0.459, then 0.4131.
    state.appendScope (silence.data(), State::historySize);
    for (int tick = 1; tick <= 3; ++tick)
    {
        state.updateSpectrum (48000.0);
        EXPECT_NEAR (state.bands[(size_t) band], risen * std::pow (0.9f, (float) tick), 1e-6f) << tick;
    }
}

TEST (VisualizerSpectrum, TicksWithoutNewSamplesKeepHeadingForTheSameTargets)
{
    State state;
    fillWithBinSine (state, 300);
    state.updateSpectrum (48000.0);
    // With no new samples, the targets are recomputed from the same history and come out the same,
    // so each band closes another six tenths of what remains.
    const auto targets = state.targets;
    const auto first = state.bands;
    state.updateSpectrum (48000.0);
    EXPECT_EQ (state.targets, targets);
    for (int b = 0; b < State::numBands; ++b)
        EXPECT_NEAR (state.bands[(size_t) b], first[(size_t) b] + 0.6f * (targets[(size_t) b] - first[(size_t) b]), 1e-6f) << b;
    // Another rate reads other bins from the same samples.
    state.updateSpectrum (96000.0);
    // The same history read at 96000 maps the tone onto other band edges, so the targets change.
    EXPECT_NE (state.targets, targets);
}

TEST (VisualizerSpectrum, NonFiniteSamplesAndPeaksLeaveEverythingFinite)
{
    State state;
    std::vector<float> batch (1024, 0.5f);
    batch[10] = std::numeric_limits<float>::quiet_NaN();
    batch[500] = std::numeric_limits<float>::infinity();
    batch[900] = -std::numeric_limits<float>::infinity();
    state.appendScope (batch.data(), (int) batch.size());
    // NaN and infinite levels go in on every tick together with the bad samples, so any of them
    // could reach the energy, peaks, phase or bands.
    for (int tick = 0; tick < 5; ++tick)
        state.step (std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 48000.0, areaWidth, areaHeight);

    // The history itself must hold no bad sample, so non-finite input is replaced on the way in
    // rather than only ignored later.
    for (const float v : state.scopeHistory)
        ASSERT_TRUE (std::isfinite (v));
    for (const float b : state.bands)
        EXPECT_TRUE (std::isfinite (b));
    EXPECT_TRUE (std::isfinite (state.energy));
    EXPECT_TRUE (std::isfinite (state.peakHold[0]) && std::isfinite (state.peakHold[1]));
    EXPECT_TRUE (std::isfinite (state.phase));
}

TEST (VisualizerTrigger, FindsTheLatestRisingCrossingInTheWindow)
{
    struct Case
    {
        const char* name;
        std::vector<int> risingAt;   // indices j with history[j - 1] < 0 <= history[j]
        int expected;
    };
    const Case cases[] = {
        { "one crossing", { 3000 }, 3000 },
        { "the latest of several", { 2400, 3100, 3300 }, 3300 },
        { "crossings outside the window are ignored", { 2000, 3600 }, State::triggerLatest },
        { "window edges count", { State::triggerEarliest }, State::triggerEarliest },
        { "latest edge", { State::triggerLatest, 2500 }, State::triggerLatest },
        { "none", {}, State::triggerLatest },
    };
    for (const auto& c : cases)
    {
        State state;
        // A level of 0.5 everywhere has no crossing; a single -0.5 at j - 1 makes a rising
        // crossing at j, and a falling one before it that must not count.
        state.scopeHistory.fill (0.5f);
        for (const int j : c.risingAt)
            state.scopeHistory[(size_t) j - 1] = -0.5f;
        // Only crossings within [triggerEarliest, triggerLatest], both ends included, count, and
        // the latest one wins; with none, the result falls back to triggerLatest.
        EXPECT_EQ (state.findTrigger(), c.expected) << c.name;
    }

    // A constant level and a falling ramp have no rising crossing.
    State dc;
    dc.scopeHistory.fill (0.3f);
    EXPECT_EQ (dc.findTrigger(), State::triggerLatest);
    State falling;
    for (int n = 0; n < State::historySize; ++n)
        falling.scopeHistory[(size_t) n] = 1.0f - 2.0f * (float) n / State::historySize;
    EXPECT_EQ (falling.findTrigger(), State::triggerLatest);
}

TEST (VisualizerTrace, GainScalesQuietSignalsUpToSixAndLoudOnesDownToTheirPeak)
{
    // The gain is 6 while the peak is at most 1/6 and 1/peak above that (0.5 gives 2, 2 gives
    // 0.5); a peak as small as 0.0001 gets no gain at all, so the trace stays flat.
    EXPECT_FLOAT_EQ (State::traceGain (0.01f), 6.0f);
    EXPECT_FLOAT_EQ (State::traceGain (1.0f / 6.0f), 6.0f);
    EXPECT_FLOAT_EQ (State::traceGain (0.5f), 2.0f);
    EXPECT_FLOAT_EQ (State::traceGain (2.0f), 0.5f);
    EXPECT_EQ (State::traceGain (0.0001f), 0.0f);
    EXPECT_EQ (State::traceGain (0.0f), 0.0f);
}

TEST (VisualizerTrace, RunsSixHundredPointsFromTheTriggerAcrossTheWidth)
{
    State state;
    // One rising crossing at 3000, then a negative tail; peak 2 in the traced window: gain 0.5.
    state.scopeHistory.fill (0.25f);
    // The crossing from -1 to 2 at 3000 makes 2 the peak of the traced window, so the gain is 1/2.
    state.scopeHistory[3000 - 1] = -1.0f;
    state.scopeHistory[3000] = 2.0f;
    std::fill (state.scopeHistory.begin() + 3100, state.scopeHistory.end(), -1.0f);
    ASSERT_EQ (state.findTrigger(), 3000);
    state.buildTrace (3000, areaWidth, areaHeight);

    const auto bounds = state.scopePath.getBounds();
    // The points start at a 30-pixel margin and step by (width - 60) / 600, so the 600th point
    // lies one step short of the right margin: 30 + 1108 * 599 / 600, about 1136.15.
    EXPECT_NEAR (bounds.getX(), 30.0f, 1e-3f);
    EXPECT_NEAR (bounds.getRight(), 30.0f + (areaWidth - 60.0f) * 599.0f / 600.0f, 1e-3f);
    // 2 at the first point: y = 0.34 h - 0.5 * 2 * 0.22 h; -1 from a hundred points later.
    EXPECT_NEAR (bounds.getY(), 0.34f * areaHeight - 0.22f * areaHeight, 1e-3f);
    // y = 0.34 h - gain * sample * 0.22 h: at h = 96 the sample 2 lands at 11.52, the tail of -1
    // at 43.2, and the 0.25 samples between them lie inside.
    EXPECT_NEAR (bounds.getBottom(), 0.34f * areaHeight + 0.5f * 0.22f * areaHeight, 1e-3f);

    juce::Path::Iterator it (state.scopePath);
    int points = 0;
    // The iterator visits one element per point (a start, then lines), so the element count equals
    // `tracePoints`.
    while (it.next())
        ++points;
    EXPECT_EQ (points, State::tracePoints);
}

TEST (VisualizerTrace, SilenceDrawsNothingAndThrowsNoSparks)
{
    State state;
    // A fixed seed makes any spark births repeatable; an energy left high from a loud moment must
    // still not throw sparks from a silent history.
    state.random.setSeed (7);
    state.energy = 1.0f;   // loud a moment ago
    state.step (0.0f, 0.0f, 48000.0, areaWidth, areaHeight);
    EXPECT_TRUE (state.scopePath.isEmpty());
    EXPECT_TRUE (state.particles.empty());
}

TEST (VisualizerIntake, BatchesShiftTheHistoryAndTheLoopStopsOnNothing)
{
    State state;
    FakeReader reader;
    reader.batches = { ramp (1, 100), ramp (101, 5000 - 904) };   // the processor caps a read at 4096
    // 100 + 4096 + 904 = 5100 samples arrive, and the fourth call, returning 0, stops the loop.
    reader.batches.push_back (ramp (5000 - 904 + 101, 904));
    state.takeScope (reader);
    EXPECT_EQ (reader.calls, 4);

    // The newest 4096 of the 5100 samples, oldest first.
    const int total = 100 + 5000;
    for (int n = 0; n < State::historySize; ++n)
        ASSERT_EQ (state.scopeHistory[(size_t) n], (float) (total - State::historySize + 1 + n)) << n;

    // A small batch moves everything left by its length.
    FakeReader small;
    small.batches = { { -1.0f, -2.0f, -3.0f } };
    state.takeScope (small);
    // Three more samples shift everything left by three: slot 0 gains 3, 5100 moves back to
    // `historySize - 4`, and -3 becomes the newest.
    EXPECT_EQ (state.scopeHistory[0], (float) (total - State::historySize + 4));
    EXPECT_EQ (state.scopeHistory[State::historySize - 4], (float) total);
    EXPECT_EQ (state.scopeHistory[State::historySize - 1], -3.0f);
}

TEST (VisualizerIntake, AFullBatchReplacesTheHistory)
{
    State state;
    state.scopeHistory.fill (9.0f);
    const auto batch = ramp (0, State::historySize);
    state.appendScope (batch.data(), (int) batch.size());
    for (int n = 0; n < State::historySize; ++n)
        ASSERT_EQ (state.scopeHistory[(size_t) n], (float) n);
    // A longer batch than the history keeps its newest samples.
    const auto longer = ramp (100, State::historySize + 10);
    state.appendScope (longer.data(), (int) longer.size());
    // Of a ramp from 100 that is 10 longer than the history, the first 10 values (100 to 109) are
    // dropped, so slot 0 holds 110.
    EXPECT_EQ (state.scopeHistory[0], 110.0f);
}

TEST (VisualizerLevels, PeaksHoldAndDecayAndDriveTheEnergy)
{
    State state;
    state.updateLevels (0.5f, 0.25f);
    EXPECT_EQ (state.peakHold[0], 0.5f);
    EXPECT_EQ (state.peakHold[1], 0.25f);
    EXPECT_NEAR (state.energy, 0.15f * 0.8f, 1e-6f);
    // The phase starts at zero and advances by 0.004 + 0.02 * energy per tick: 0.004 + 0.02 * 0.12
    // = 0.0064.
    EXPECT_NEAR (state.phase, 0.004 + 0.02 * 0.15 * 0.8, 1e-6);

    state.updateLevels (0.0f, 0.3f);
    // The held peak of 0.5 keeps nine tenths of itself when the input drops to 0, while the right
    // channel's peak rises straight to an input of 0.3 above its 0.25.
    EXPECT_NEAR (state.peakHold[0], 0.45f, 1e-6f);
    EXPECT_NEAR (state.peakHold[1], 0.3f, 1e-6f);

    // Loud output saturates the energy at 1; the phase wraps.
    for (int i = 0; i < 200; ++i)
        state.updateLevels (1.0f, 1.0f);
    // After 200 full-scale ticks the energy settles at 1, and the phase has wrapped back into [0,
    // 1).
    EXPECT_NEAR (state.energy, 1.0f, 1e-4f);
    EXPECT_GE (state.phase, 0.0);
    EXPECT_LT (state.phase, 1.0);
}

// After the output stops, the levels and bands fall as before and then end at exactly zero within
// some two seconds of ticks (a scene still at zero repaints only its floor); a quiet level that can
// still show is kept.
TEST (VisualizerLevels, DecayEndsAtZeroSoonAfterTheOutputStops)
{
    State state;
    for (int i = 0; i < 50; ++i)
        state.updateLevels (1.0f, 1.0f);
    state.bands.fill (0.75f);
    state.updateLevels (0.0f, 0.0f);
    // The held peak of 1 keeps nine tenths of itself on the first silent tick, the same decay as
    // in the spectrum bands.
    EXPECT_NEAR (state.peakHold[0], 0.9f, 1e-6f);

    int ticks = 0;
    const auto silent = [&]
    {
        return state.energy == 0.0f && state.peakHold[0] == 0.0f && state.peakHold[1] == 0.0f
               && std::all_of (state.bands.begin(), state.bands.end(), [] (float b) { return b == 0.0f; });
    };
    // The 1000-tick cap only stops a decay that never reaches exact zero; the test then fails on
    // the count.
    while (! silent() && ticks < 1000)
    {
        state.updateLevels (0.0f, 0.0f);
        state.updateSpectrum (48000.0);
        ++ticks;
    }
    EXPECT_LT (ticks, 150);
    // Nine-tenths decay alone would never reach zero, so some cut-off ends it; ending after more
    // than 80 ticks keeps it from cutting off a level that can still show.
    EXPECT_GT (ticks, 80) << "no level may end while it can still show";

    state.updateLevels (0.001f, 0.0f);   // -60 dB: the readout's floor, still a level
    // A small input is taken as the peak unchanged rather than snapped to zero.
    EXPECT_EQ (state.peakHold[0], 0.001f);
    EXPECT_GT (state.energy, 0.0f);
}

// A loud, triggered sine in the history with the energy at its top.
void makeLoud (State& state, int seed)
{
    // The seed fixes the spark draws; an 0.8 sine with a 97-sample period gives rising crossings
    // in the trigger window and a trace to place the sparks on.
    state.random.setSeed (seed);
    for (int n = 0; n < State::historySize; ++n)
        state.scopeHistory[(size_t) n] = 0.8f * (float) std::sin (2.0 * pi * n / 97.0);
    state.energy = 1.0f;
    state.buildTrace (state.findTrigger(), areaWidth, areaHeight);
}

TEST (VisualizerSparks, BirthsFollowTheEnergyUpToFourHundred)
{
    struct Case
    {
        float energy;
        size_t existing, expected;
    };
    // A full energy throws 9 sparks and half of it throws 4, while 0.11 throws none; the total is
    // capped at 400, so 395 existing sparks gain only 5 and 400 gain none.
    const Case cases[] = { { 1.0f, 0, 9 }, { 0.5f, 0, 4 }, { 0.11f, 0, 0 }, { 1.0f, 395, 400 }, { 1.0f, 400, 400 } };
    for (const auto& c : cases)
    {
        State state;
        makeLoud (state, 3);
        state.energy = c.energy;
        state.particles.resize (c.existing);
        state.spawnSparks();
        EXPECT_EQ (state.particles.size(), c.expected) << c.energy << " " << c.existing;
    }
}

TEST (VisualizerSparks, BornOnTheTraceWithTheirDrawsInOrder)
{
    State state;
    makeLoud (state, 11);
    // A second generator with the same seed replays the draws in the order each spark takes them:
    // position along the path, vx, vy, size, colour.
    juce::Random replay (11);
    state.spawnSparks();
    ASSERT_EQ (state.particles.size(), 9u);

    const float length = state.scopePath.getLength (juce::AffineTransform(), 0.6f);
    for (const auto& p : state.particles)
    {
        const auto expected = state.scopePath.getPointAlongPath (length * replay.nextFloat(), juce::AffineTransform(), 0.6f);
        EXPECT_NEAR (p.x, expected.x, 0.05f);
        EXPECT_NEAR (p.y, expected.y, 0.05f);
        EXPECT_FLOAT_EQ (p.vx, (replay.nextFloat() - 0.5f) * 1.2f);
        // vx falls in [-0.6, 0.6), vy in (-3.6, -0.6], so sparks always start upward, and size in
        // [1.5, 3.5).
        EXPECT_FLOAT_EQ (p.vy, -0.6f - 1.5f * 2.0f * replay.nextFloat());
        EXPECT_FLOAT_EQ (p.size, 2.0f * replay.nextFloat() + 1.5f);
        EXPECT_EQ (p.colour, replay.nextBool() ? ui::Palette::cyan : ui::Palette::magenta);
        EXPECT_EQ (p.life, 1.0f);
    }
}

TEST (VisualizerSparks, MoveFallFadeAndLeaveInOrder)
{
    State state;
    using P = State::Particle;
    // Fields in order: x, y, vx, vy, life, size, colour.
    state.particles = {
        P { 100.0f, 50.0f, 1.0f, -1.0f, 1.0f, 2.0f, ui::Palette::cyan },     // keeps going
        P { 0.5f, 50.0f, -1.0f, 0.0f, 1.0f, 2.0f, ui::Palette::cyan },       // leaves left
        P { 200.0f, 50.0f, 0.0f, 0.0f, 0.018f, 2.0f, ui::Palette::cyan },    // fades out
        P { 300.0f, 95.5f, 0.0f, 0.6f, 1.0f, 2.0f, ui::Palette::cyan },      // leaves below
        P { 400.0f, 0.5f, 0.0f, -1.0f, 1.0f, 2.0f, ui::Palette::cyan },      // leaves above
        P { 1167.5f, 50.0f, 0.5f, 0.0f, 1.0f, 2.0f, ui::Palette::magenta },  // leaves right
        P { 500.0f, 20.0f, 0.0f, 0.0f, 0.5f, 2.0f, ui::Palette::magenta },   // keeps going
    };
    state.moveSparks (areaWidth, areaHeight);
    ASSERT_EQ (state.particles.size(), 2u);
    const auto& first = state.particles[0];
    // Position moves by the velocity held before this tick (y goes from 50 to 49 with vy -1), then
    // vy gains 0.015 and life loses 0.018.
    EXPECT_EQ (first.x, 101.0f);
    EXPECT_EQ (first.y, 49.0f);
    EXPECT_FLOAT_EQ (first.vy, -1.0f + 0.015f);
    EXPECT_FLOAT_EQ (first.life, 1.0f - 0.018f);
    // A life of 0.018 reaches zero and is removed along with those that cross an edge, and the two
    // survivors keep their original order.
    EXPECT_EQ (state.particles[1].x, 500.0f);
}

TEST (VisualizerSparks, ExistingSparksStillFallAndFadeAtSilence)
{
    State state;
    makeLoud (state, 5);
    state.spawnSparks();
    state.scopeHistory.fill (0.0f);
    const auto before = state.particles.size();
    ASSERT_GT (before, 0u);
    state.step (0.0f, 0.0f, 48000.0, areaWidth, areaHeight);
    EXPECT_LE (state.particles.size(), before);
    for (int tick = 0; tick < 60; ++tick)
        state.step (0.0f, 0.0f, 48000.0, areaWidth, areaHeight);
    EXPECT_TRUE (state.particles.empty());
}

TEST (VisualizerTick, AllocatesNothingOnceRunning)
{
    State state;
    makeLoud (state, 9);
    FakeReader reader;
    reader.batches = { ramp (0, 4096), ramp (0, 700) };
    for (int tick = 0; tick < 3; ++tick)
        state.step (0.9f, 0.9f, 48000.0, areaWidth, areaHeight);

    const auto before = allocationsOnThisThread();
    state.takeScope (reader);
    for (int tick = 0; tick < 50; ++tick)
        state.step (0.9f, 0.9f, 48000.0, areaWidth, areaHeight);
    // The reader's batches were built before counting began, so any allocation counted here comes
    // from the state's own intake and ticks.
    EXPECT_EQ (allocationsOnThisThread(), before);
    // Sparks are still alive, so the counted ticks did spawn and move them rather than idle.
    EXPECT_GT (state.particles.size(), 0u);
}
} // namespace

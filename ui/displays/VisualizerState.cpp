/*
 * Keeps the visualizer's animated state and advances it one tick at a time. appendScope slides
 * each batch of output samples into a fixed history and flags it changed. step then runs levels,
 * trigger search, trace, spectrum, spark birth and spark motion in that order. The trace built
 * from the trigger feeds both the drawn path and where sparks are born, so spawnSparks has to
 * follow buildTrace in a tick. Spectrum targets are worked out again only when the history or the
 * sample rate changed: appendScope raises the flag and updateSpectrum lowers it.
 */
#include "ui/displays/VisualizerState.h"

#include "core/wavetable/Fft.h"
#include "ui/look/Palette.h"

#include <algorithm>
#include <cmath>

namespace ui
{
namespace
{
// A window whose largest magnitude is at or below this gets gain 0, and so no trace and no sparks.
constexpr float tracePeakFloor = 0.0001f;
// Quiet windows are boosted but capped: a peak of 0.05 would ask for 20 and gets 6.
constexpr float maxTraceGain = 6.0f;
// Bands are spaced geometrically: band b starts at 30 * 600^(b / 56) Hz, so each band spans about
// 12% more frequency than the one below.
constexpr double lowestBandHz = 30.0, bandSpan = 600.0;   // 30 Hz to 18 kHz
// Rising bands close 60% of the gap to their target each tick; falling bands ignore the target and
// shrink by 10% a tick.
constexpr float attack = 0.6f, fall = 0.9f;
constexpr float bandCeiling = 0.75f;
// -84 dB maps to a bar height of 0 and 0 dB to the full 1 before shaping.
constexpr double floorDb = -84.0;

float finiteOrZero (float x) noexcept { return std::isfinite (x) ? x : 0.0f; }

// A level decaying towards silence reaches exactly zero only after some thousand ticks (16 s at
// 60 Hz), and the scene repaints whole while it moves. Far below what any of it can show (a
// hundred-thousandth of the meters' height, of the bars', of the sun's swell), it ends at zero.
constexpr float settledLevel = 1.0e-5f;
float settle (float x) noexcept { return x < settledLevel ? 0.0f : x; }
} // namespace

// The transform buffer holds exactly one window of fftSize samples.
VisualizerState::VisualizerState() : spectrum ((size_t) fftSize)
{
    // spawnSparks stops at maxParticles, so push_back never needs more than this capacity.
    particles.reserve (maxParticles);
    // Every trace point is one move or line of two coordinates and a marker.
    scopePath.preallocateSpace (3 * tracePoints + 8);
}

void VisualizerState::appendScope (const float* samples, int n) noexcept
{
    if (n <= 0)
        return;
    // A batch longer than the history keeps only its newest samples: 5000 samples skip the first
    // 904.
    if (n > historySize)
    {
        samples += n - historySize;
        n = historySize;
    }
    // When n equals historySize the copy is empty and the loop below overwrites everything.
    std::copy (scopeHistory.begin() + n, scopeHistory.end(), scopeHistory.begin());
    float* end = scopeHistory.data() + historySize - n;
    for (int i = 0; i < n; ++i)
        end[i] = finiteOrZero (samples[i]);
    scopeChanged = true;
}

void VisualizerState::step (float peakLeft, float peakRight, double sampleRate, float width, float height)
{
    // Levels come first because energy sets both how many sparks are born and how fast they rise.
    updateLevels (peakLeft, peakRight);
    buildTrace (findTrigger(), width, height);
    updateSpectrum (sampleRate);
    spawnSparks();
    moveSparks (width, height);
}

void VisualizerState::updateLevels (float peakLeft, float peakRight) noexcept
{
    const float peaks[2] = { finiteOrZero (peakLeft), finiteOrZero (peakRight) };
    for (int c = 0; c < 2; ++c)
        peakHold[c] = settle (std::max (0.9f * peakHold[c], peaks[c]));
    // Loudness moves 15% of the way towards 1.6 times the louder held peak, capped at 1: a held
    // peak of 0.5 aims at 0.8.
    energy = settle (0.85f * energy + 0.15f * std::min (1.0f, 1.6f * std::max (peakHold[0], peakHold[1])));
    // The floor moves 0.004 of a cycle a tick at silence and up to 0.024 at full loudness, wrapped
    // into 0 to 1.
    phase = std::fmod (phase + 0.004 + 0.02 * (double) energy, 1.0);
}

int VisualizerState::findTrigger() const noexcept
{
    // Looks newest first for a rising zero crossing. A trigger of at most 3495 leaves room for 600
    // points within the 4096 history, and triggerEarliest above 0 keeps j - 1 in range. With no
    // crossing, triggerLatest is used.
    for (int j = triggerLatest; j >= triggerEarliest; --j)
        if (scopeHistory[(size_t) j - 1] < 0.0f && scopeHistory[(size_t) j] >= 0.0f)
            return j;
    return triggerLatest;
}

float VisualizerState::traceGain (float peak) noexcept
{
    // A peak of 0.5 gives gain 2.
    return peak > tracePeakFloor ? std::min (maxTraceGain, 1.0f / peak) : 0.0f;
}

void VisualizerState::buildTrace (int trigger, float width, float height)
{
    scopePath.clear();
    traceCount = 0;
    traceLength = 0.0f;

    const float* window = scopeHistory.data() + trigger;
    float peak = 0.0f;
    for (int k = 0; k < tracePoints; ++k)
        peak = std::max (peak, std::abs (window[k]));
    const float gain = traceGain (peak);
    if (gain <= 0.0f)
        return;

    for (int k = 0; k < tracePoints; ++k)
    {
        // x runs from 30 px towards width - 30, and the last point falls one step short. y is
        // centred at 34% of the height, and a gained sample of 1 lifts it by 22% of the height.
        const juce::Point<float> point { 30.0f + (width - 60.0f) * (float) k / (float) tracePoints,
                                         0.34f * height - gain * window[k] * 0.22f * height };
        if (k == 0)
            scopePath.startNewSubPath (point);
        else
        {
            scopePath.lineTo (point);
            // Entry 0 stays unused; pointAlongTrace reads from index 1.
            segmentLengths[(size_t) k] = trace[(size_t) k - 1].getDistanceFrom (point);
            traceLength += segmentLengths[(size_t) k];
        }
        trace[(size_t) k] = point;
    }
    // Set only after a full build, so a quiet window leaves the count at 0 and sparks see no
    // trace.
    traceCount = tracePoints;
}

juce::Point<float> VisualizerState::pointAlongTrace (float distance) const noexcept
{
    // The trace is straight segments only, so walking them gives what the path's own walk would.
    // Their lengths were measured as the trace was built.
    for (int k = 1; k < traceCount; ++k)
    {
        const float length = segmentLengths[(size_t) k];
        // A distance beyond the total length falls through to the last point.
        if (distance <= length)
            return juce::Line<float> (trace[(size_t) k - 1], trace[(size_t) k]).getPointAlongLine (distance);
        distance -= length;
    }
    return traceCount > 0 ? trace[(size_t) traceCount - 1] : juce::Point<float>();
}

VisualizerState::BandBins VisualizerState::bandBins (int band, double sampleRate) noexcept
{
    const double rate = sampleRate > 0.0 ? sampleRate : fallbackSampleRate;
    const double fLo = lowestBandHz * std::pow (bandSpan, (double) band / numBands);
    const double fHi = lowestBandHz * std::pow (bandSpan, (double) (band + 1) / numBands);
    // At 48000 Hz, band 0 spans 30 to about 33.6 Hz, or bins 1.28 to 1.43. It truncates to lo 1,
    // and hi is forced to lo + 1, giving bin 1 alone. Every band reads at least one bin.
    const double lo = juce::jlimit (1.0, (double) (fftSize / 2 - 1), fLo / rate * fftSize);
    const double hi = std::max (lo + 1.0, std::min ((double) (fftSize / 2), fHi / rate * fftSize));
    return { (int) lo, (int) hi };
}

void VisualizerState::updateSpectrum (double sampleRate)
{
    const double rate = sampleRate > 0.0 ? sampleRate : fallbackSampleRate;
    // The targets depend on both the bin ranges and the newest samples, so either change
    // recomputes them.
    if (rate != binsRate || scopeChanged)
    {
        if (rate != binsRate)
        {
            for (int b = 0; b < numBands; ++b)
                bins[(size_t) b] = bandBins (b, rate);
            binsRate = rate;
        }
        computeTargets();
        scopeChanged = false;
    }

    for (int b = 0; b < numBands; ++b)
    {
        auto& band = bands[(size_t) b];
        const float target = targets[(size_t) b];
        band = settle (target > band ? band + attack * (target - band) : fall * band);
    }
}

void VisualizerState::computeTargets()
{
    const float* newest = scopeHistory.data() + historySize - fftSize;
    // A silent window has no spectrum: every band heads for the floor.
    if (std::all_of (newest, newest + fftSize, [] (float x) { return x == 0.0f; }))
    {
        targets.fill (0.0f);
        return;
    }

    for (int n = 0; n < fftSize; ++n)
    {
        // A Hann window over the fftSize samples.
        const double window = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * n / fftSize);
        spectrum[(size_t) n] = { window * (double) newest[n], 0.0 };
    }
    fft (spectrum, false);

    for (int b = 0; b < numBands; ++b)
    {
        double magnitude = 0.0;
        for (int k = bins[(size_t) b].lo; k < bins[(size_t) b].hi; ++k)
            magnitude = std::max (magnitude, std::abs (spectrum[(size_t) k]));
        // A full-scale sine under a Hann window peaks near fftSize / 4 in magnitude, so dividing
        // by that reads it near 0 dB.
        const double db = magnitude > 0.0 ? std::max (floorDb, 20.0 * std::log10 (magnitude / (fftSize / 4))) : floorDb;
        const float v = juce::jlimit (0.0f, 1.0f, (float) ((db - floorDb) / -floorDb));
        // Squaring and scaling: -42 dB gives v 0.5 and a target of 0.1875.
        targets[(size_t) b] = bandCeiling * v * v;
    }
}

void VisualizerState::spawnSparks()
{
    // Truncation gives no births below loudness 1/9 and nine at full loudness.
    const int births = (int) (9.0f * energy);
    for (int i = 0; i < births && (int) particles.size() < maxParticles && traceCount > 0; ++i)
    {
        // Five draws, in this order, per spark.
        Particle p;
        // Births are spread uniformly along the trace's length, not over its points.
        const auto position = pointAlongTrace (traceLength * random.nextFloat());
        p.x = position.x;
        p.y = position.y;
        p.vx = (random.nextFloat() - 0.5f) * 1.2f;
        // Every spark starts upwards, at 0.6 px a tick plus up to (energy + 0.5) * 2 more.
        p.vy = -0.6f - (energy + 0.5f) * 2.0f * random.nextFloat();
        p.size = 2.0f * random.nextFloat() + 1.5f;
        p.colour = random.nextBool() ? Palette::cyan : Palette::magenta;
        p.life = 1.0f;
        particles.push_back (p);
    }
}

void VisualizerState::moveSparks (float width, float height)
{
    for (auto& p : particles)
    {
        p.x += p.vx;
        p.y += p.vy;
        // A pull of 0.015 px per tick per tick bends sparks back down.
        p.vy += 0.015f;
        // A spark lives about 56 ticks unless it leaves the display first.
        p.life -= 0.018f;
    }
    // Sparks that died or left the width x height box are dropped in one pass.
    particles.erase (std::remove_if (particles.begin(), particles.end(),
                                     [width, height] (const Particle& p)
                                     { return p.life <= 0.0f || p.x < 0.0f || p.y < 0.0f || p.x >= width || p.y >= height; }),
                     particles.end());
}
} // namespace ui

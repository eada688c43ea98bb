#include "core/dsp/Oscillator.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

namespace
{
bool isPhaseWarp (int mode) noexcept
{
    return mode == warpSync || mode == warpBendPlus || mode == warpBendMinus || mode == warpPwm
        || mode == warpQuantize || (mode >= warpFmA && mode <= warpFmNoise);
}

bool isShapeWarp (int mode) noexcept
{
    return mode >= warpFold && mode <= warpRmSub && ! (mode >= warpFmA && mode <= warpFmNoise);
}

// The fractional part of a non-negative phase; anything else (never produced here) restarts at 0.
inline double wrapPhase (double phase) noexcept
{
    if (! (phase >= 0.0 && phase < 1.0e15))
        return 0.0;
    return phase - (double) (int64_t) phase;
}

// A phase in cycles as the kernel's 32-bit fraction.
inline uint32_t phaseToFixed (double phase) noexcept
{
    if (! (phase >= 0.0 && phase < 1.0))
        phase = wrapPhase (phase);
    return (uint32_t) (int64_t) (phase * osckernel::phaseScale);
}

// The increment's fraction of a cycle, rounded to the kernel's 32-bit steps (a whole cycle more
// or less changes nothing a table read can tell).
inline uint32_t incrementToFixed (double increment) noexcept
{
    return (uint32_t) (int64_t) (wrapPhase (increment) * osckernel::phaseScale + 0.5);
}
} // namespace

int warpSourceOf (int mode) noexcept
{
    if (mode >= warpFmA && mode <= warpFmNoise)
        return mode - warpFmA;
    if (mode >= warpAmA && mode <= warpAmSub)
        return mode - warpAmA;
    if (mode >= warpRmA && mode <= warpRmSub)
        return mode - warpRmA;
    return -1;
}

const float* warpSourceBuffer (int mode, int osc, const float* const* current, const float* const* previous) noexcept
{
    const int source = warpSourceOf (mode);
    if (source < 0)
        return nullptr;
    if (source >= sourceSub)
        return current[source];
    return source < osc ? current[source] : previous[source];
}

double warpMipFactor (int mode, float amount) noexcept
{
    const double a = amount;
    switch (mode)
    {
        case warpSync:      return 1.0 + 7.0 * a;
        case warpBendPlus:  return 1.0 + 4.0 * a;
        case warpBendMinus: return 1.0 + 3.0 * a;
        case warpPwm:       return 1.0 / (1.0 - 0.96 * a);
        case warpMirror:    return 1.0 + a;
        case warpFmA: case warpFmB: case warpFmC: case warpFmSub: case warpFmNoise:
            return 1.0 + 6.0 * a;
        default:
            return 1.0;
    }
}

int mipLevelForIncrement (double increment) noexcept
{
    const double harmonics = 0.5 / std::max (increment, 1e-9);
    double limit = 1024.0;
    for (int level = 0; level < 10; ++level, limit *= 0.5)
        if (harmonics >= limit)
            return level;
    return 10;
}

void OscillatorSetup::update (const OscillatorParams& p, float newFrequency, float newSampleRate) noexcept
{
    const int u = std::clamp (p.unison, 1, maxUnison);
    const bool spreadChanged = ! valid || u != unison || p.detune != detune;
    if (spreadChanged)
        for (int v = 0; v < u; ++v)
        {
            // Spread from -1 (first voice) to +1 (last); the outer voices sit 50 cents x detune out.
            const float x = u == 1 ? 0.0f : 2.0f * (float) v / (float) (u - 1) - 1.0f;
            detuneRatio[v] = std::exp2 ((double) (x * p.detune * 50.0f / 1200.0f));
        }

    if (spreadChanged || p.width != width || p.pan != pan || p.level != level)
    {
        const float g = p.level / std::sqrt ((float) u);
        for (int v = 0; v < u; ++v)
        {
            const float x = u == 1 ? 0.0f : 2.0f * (float) v / (float) (u - 1) - 1.0f;
            const float q = std::clamp (x * p.width + p.pan, -1.0f, 1.0f);
            const float angle = (q + 1.0f) * juce::MathConstants<float>::pi / 4.0f;
            voices[v].gainLeft = std::cos (angle) * g * std::sqrt (2.0f);
            voices[v].gainRight = std::sin (angle) * g * std::sqrt (2.0f);
        }
    }

    const bool noteChanged = ! valid || newFrequency != frequency || p.pitchOffset != pitchOffset;
    if (noteChanged)
        noteFrequency = newFrequency * std::exp2 (p.pitchOffset / 12.0f);
    const bool pitchChanged = spreadChanged || noteChanged || newSampleRate != sampleRate;
    if (pitchChanged)
        for (int v = 0; v < u; ++v)
        {
            increment[v] = detuneRatio[v] * (double) noteFrequency / (double) newSampleRate;
            voices[v].increment = incrementToFixed (increment[v]);
        }

    const double newMipFactor = warpMipFactor (p.warpMode[0], p.warpAmount[0]) * warpMipFactor (p.warpMode[1], p.warpAmount[1]);
    const bool levelsChanged = pitchChanged || newMipFactor != mipFactor;
    if (levelsChanged)
        for (int v = 0; v < u; ++v)
            mipLevel[v] = mipLevelForIncrement (increment[v] * newMipFactor);

    const sv::Wavetable& table = *p.table;
    const bool tableChanged = ! valid || table.data.data() != tableData || table.frameCount != frameCount
                              || p.position != position;
    if (tableChanged)
    {
        const int lastFrame = table.frameCount - 1;
        const float pos = std::clamp (p.position, 0.0f, 1.0f) * (float) lastFrame;
        firstFrame = std::min ((int) pos, lastFrame);
        secondFrame = std::min (firstFrame + 1, lastFrame);
        frameBlend = pos - (float) firstFrame;
    }
    if (levelsChanged || tableChanged)
        for (int v = 0; v < u; ++v)
        {
            voices[v].frameA = table.level (firstFrame, mipLevel[v]);
            voices[v].frameB = table.level (secondFrame, mipLevel[v]);
        }

    valid = true;
    unison = u;
    detune = p.detune;
    width = p.width;
    pan = p.pan;
    level = p.level;
    frequency = newFrequency;
    pitchOffset = p.pitchOffset;
    sampleRate = newSampleRate;
    mipFactor = newMipFactor;
    tableData = table.data.data();
    frameCount = table.frameCount;
    position = p.position;
}

void renderOscillator (OscillatorSetup& setup, double phases[maxUnison], const OscillatorParams& p, float frequency,
                       float sampleRate, float* left, float* right, float* mono, int n)
{
    const sv::Wavetable* table = p.table;
    if (table == nullptr || table->frameCount < 1 || n <= 0)
    {
        std::fill (mono, mono + std::max (n, 0), 0.0f);
        return;
    }

    setup.update (p, frequency, sampleRate);
    const int u = setup.unison;

    // The active warp slots, each stage in slot order. A later mirror slot replaces an earlier
    // one; a modulation warp without a source does nothing.
    osckernel::Block block;
    block.voices = setup.voices;
    block.numVoices = u;
    block.frameBlend = setup.frameBlend;
    constexpr int blockSamples = osckernel::blockSamples;
    float sources[2][blockSamples];
    const float* slotSource[2] { nullptr, nullptr };
    for (int slot = 0; slot < 2; ++slot)
    {
        const int mode = p.warpMode[slot];
        const float amount = p.warpAmount[slot];
        if (! (amount > 0.0f))
            continue;
        const bool readsSource = warpSourceOf (mode) >= 0;
        if (readsSource && p.warpSource[slot] == nullptr)
            continue;
        slotSource[slot] = readsSource ? p.warpSource[slot] : nullptr;
        const osckernel::WarpSlot w { mode, amount, readsSource ? sources[slot] : nullptr };
        if (mode == warpMirror)
            block.mirror = amount;
        else if (isPhaseWarp (mode))
            block.phaseWarps[block.numPhaseWarps++] = w;
        else if (isShapeWarp (mode))
            block.shapeWarps[block.numShapeWarps++] = w;
    }

    // Whole blocks go straight into the caller's buffers; a shorter one through local buffers.
    float partLeft[blockSamples], partRight[blockSamples], partMono[blockSamples];
    for (int start = 0; start < n; start += blockSamples)
    {
        const int len = std::min (blockSamples, n - start);
        const bool whole = len == blockSamples;
        for (int slot = 0; slot < 2; ++slot)
            if (slotSource[slot] != nullptr)
            {
                std::copy (slotSource[slot] + start, slotSource[slot] + start + len, sources[slot]);
                std::fill (sources[slot] + len, sources[slot] + blockSamples, 0.0f);
            }
        for (int v = 0; v < u; ++v)
            setup.voices[v].phase = phaseToFixed (phases[v]);

        osckernel::Output out;
        out.monoScale = 1.0f / (float) u;
        if (whole)
        {
            out.left = left + start;
            out.right = right + start;
            out.mono = mono + start;
        }
        else
        {
            std::fill (partLeft, partLeft + blockSamples, 0.0f);
            std::fill (partRight, partRight + blockSamples, 0.0f);
            out.left = partLeft;
            out.right = partRight;
            out.mono = partMono;
        }
        osckernel::render (block, out);
        if (! whole)
            for (int i = 0; i < len; ++i)
            {
                left[start + i] += partLeft[i];
                right[start + i] += partRight[i];
                mono[start + i] = partMono[i];
            }

        for (int v = 0; v < u; ++v)
            phases[v] = wrapPhase (phases[v] + (double) len * setup.increment[v]);
    }
}

void renderOscillator (double phases[maxUnison], const OscillatorParams& p, float frequency, float sampleRate,
                       float* left, float* right, float* mono, int n)
{
    OscillatorSetup setup;
    renderOscillator (setup, phases, p, frequency, sampleRate, left, right, mono, n);
}

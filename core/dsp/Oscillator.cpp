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

// The plain oscillator's partial limit over the Nyquist frequency, as a factor on the increment.
// A table's levels are an octave apart, so which level a note reads depends on the partial limit:
// at the Nyquist frequency of each rate, a note's top octave came and went with the rate. The
// limit is 24 kHz wherever that folds nothing audible: at 48 kHz it is the Nyquist frequency (as
// always); above, partials past 24 kHz are inaudible anyway; at 44.1 kHz the few between 22.05 and
// 24 kHz fold back above 20.1 kHz. Lower rates keep their Nyquist frequency. A warp's headroom
// leaves its partials below what it folds back at 48 kHz, and so, in Hz, at every rate.
double mipFactorFor (const OscillatorParams& p, double sampleRate) noexcept
{
    const double warpFactor = warpMipFactor (p.warpMode[0], p.warpAmount[0]) * warpMipFactor (p.warpMode[1], p.warpAmount[1]);
    constexpr double limitHz = 24000.0, audibleHz = 20000.0;
    const double nyquist = sampleRate / 2.0;
    return warpFactor * nyquist / std::min (limitHz, std::max (nyquist, sampleRate - audibleHz));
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

    // Which table level a note reads follows a partial limit that is the same in Hz at every rate
    // from 44.1 kHz up (mipFactorFor), so a note plays the same partials at each of them.
    const double newMipFactor = mipFactorFor (p, newSampleRate);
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

int oversamplingFactorFor (double increment, int current) noexcept
{
    const auto factorFor = [] (double harmonics) { return harmonics < 12.0 ? 8 : harmonics < 24.0 ? 4 : harmonics < 32.0 ? 2 : 1; };
    const double harmonics = 0.5 / std::max (increment, 1e-9);
    const int wanted = factorFor (harmonics);
    if (current <= 0 || wanted >= current)
        return wanted;
    return std::min (current, factorFor (harmonics / 1.06));
}

namespace
{
constexpr int blockSamples = osckernel::blockSamples;

// What one call renders from, shared by every path of a chunk.
struct Chunk
{
    OscillatorSetup& setup;
    const sv::Wavetable& table;
    const osckernel::Block& block;
    float (*sources)[blockSamples];   // the two slots' source buffers the block's warps read
    const float* const* slotSource;   // the slots' whole source buffers (null: none), from start
    const double* phases;             // unison phases at start
    int start, len;
};

// The table's own rate: exactly as the oscillator always played. Adds into left and right,
// overwrites mono, len <= blockSamples.
void renderPlainChunk (const Chunk& c, float* left, float* right, float* mono)
{
    OscillatorSetup& setup = c.setup;
    const int u = setup.unison;
    for (int slot = 0; slot < 2; ++slot)
        if (c.slotSource[slot] != nullptr)
        {
            std::copy (c.slotSource[slot] + c.start, c.slotSource[slot] + c.start + c.len, c.sources[slot]);
            std::fill (c.sources[slot] + c.len, c.sources[slot] + blockSamples, 0.0f);
        }
    for (int v = 0; v < u; ++v)
        setup.voices[v].phase = phaseToFixed (c.phases[v]);

    osckernel::Output out;
    out.monoScale = 1.0f / (float) u;
    const bool whole = c.len == blockSamples;
    float partLeft[blockSamples], partRight[blockSamples], partMono[blockSamples];
    if (whole)
    {
        out.left = left;
        out.right = right;
        out.mono = mono;
    }
    else
    {
        std::fill (partLeft, partLeft + blockSamples, 0.0f);
        std::fill (partRight, partRight + blockSamples, 0.0f);
        out.left = partLeft;
        out.right = partRight;
        out.mono = partMono;
    }
    osckernel::render (c.block, out);
    if (! whole)
        for (int i = 0; i < c.len; ++i)
        {
            left[i] += partLeft[i];
            right[i] += partRight[i];
            mono[i] = partMono[i];
        }
}

// factor x the rate: the voices read a level rich enough for the faster rate, the sources are
// interpolated to it, and the decimator brings left, right and mono back. Adds into left and
// right, overwrites mono.
void renderFastChunk (const Chunk& c, OversampledPath& path, float* left, float* right, float* mono)
{
    const OscillatorSetup& setup = c.setup;
    const int u = setup.unison;
    const int factor = path.factor;
    const int fastLength = c.len * factor;
    const double scale = 1.0 / (double) factor;
    // Pulse width runs through the cycle at two speeds: the first part of the wave squeezed into
    // a sliver, the rest stretched over what remains. The sliver reads the level its speed allows;
    // the rest reads a level as rich as the fast rate allows at its own, slower speed (its jump
    // and slope then come out sharp instead of smeared over the whole cycle).
    float splitAt = 0.0f;
    double laterFactor = 1.0;
    if (c.block.numPhaseWarps == 1 && c.block.phaseWarps[0].mode == warpPwm && c.block.mirror <= 0.0f)
    {
        splitAt = 0.5f - 0.48f * c.block.phaseWarps[0].amount;
        laterFactor = 0.5 / (1.0 - (double) splitAt);
    }
    osckernel::UnisonVoice voices[maxUnison];
    double fastIncrement[maxUnison];
    double phase[maxUnison];
    for (int v = 0; v < u; ++v)
    {
        voices[v] = setup.voices[v];
        fastIncrement[v] = setup.increment[v] * scale;
        voices[v].increment = incrementToFixed (fastIncrement[v]);
        const int level = mipLevelForIncrement (fastIncrement[v] * setup.mipFactor);
        voices[v].frameA = c.table.level (setup.firstFrame, level);
        voices[v].frameB = c.table.level (setup.secondFrame, level);
        if (splitAt > 0.0f)
        {
            const int laterLevel = mipLevelForIncrement (fastIncrement[v] * laterFactor);
            voices[v].laterFrameA = c.table.level (setup.firstFrame, laterLevel);
            voices[v].laterFrameB = c.table.level (setup.secondFrame, laterLevel);
        }
        const double shifted = c.phases[v] + (path.ahead ? (double) CascadeDownsampler::latency : -CascadeUpsampler::latencyFor (factor)) * setup.increment[v];
        phase[v] = shifted - std::floor (shifted);
    }
    osckernel::Block block = c.block;
    block.voices = voices;
    block.splitAt = splitAt;

    constexpr int maxFast = CascadeDownsampler::maxFactor * blockSamples;
    float fastLeft[maxFast + blockSamples], fastRight[maxFast + blockSamples], fastMono[maxFast + blockSamples];
    std::fill (fastLeft, fastLeft + fastLength + blockSamples, 0.0f);
    std::fill (fastRight, fastRight + fastLength + blockSamples, 0.0f);

    // The sources at the fast rate; the voices render behind by the interpolators' latency, in
    // time with them.
    float fastSource[2][maxFast];
    for (int slot = 0; slot < 2; ++slot)
        if (c.slotSource[slot] != nullptr)
            path.sources[slot].process (c.slotSource[slot] + c.start, fastSource[slot], c.len);

    for (int at = 0; at < fastLength; at += blockSamples)
    {
        for (int slot = 0; slot < 2; ++slot)
            if (c.slotSource[slot] != nullptr)
                for (int j = 0; j < blockSamples; ++j)
                    c.sources[slot][j] = at + j < fastLength ? fastSource[slot][at + j] : 0.0f;
        for (int v = 0; v < u; ++v)
            voices[v].phase = phaseToFixed (wrapPhase (phase[v] + (double) at * fastIncrement[v]));
        osckernel::Output out;
        out.monoScale = 1.0f / (float) u;
        out.left = fastLeft + at;
        out.right = fastRight + at;
        out.mono = fastMono + at;
        osckernel::render (block, out);
    }

    float outMono[blockSamples];
    path.mono.process (fastMono, outMono, c.len);
    if (u == 1)
    {
        // One voice: left and right are the mono wave times the voice's gains.
        const float gainLeft = setup.voices[0].gainLeft, gainRight = setup.voices[0].gainRight;
        for (int i = 0; i < c.len; ++i)
        {
            left[i] += gainLeft * outMono[i];
            right[i] += gainRight * outMono[i];
        }
        path.lastGain[0] = gainLeft;
        path.lastGain[1] = gainRight;
    }
    else
    {
        if (path.lastUnison == 1)
        {
            // Until now only mono ran: left and right held the mono wave times the gains.
            path.left.copyScaled (path.mono, path.lastGain[0]);
            path.right.copyScaled (path.mono, path.lastGain[1]);
        }
        float outLeft[blockSamples], outRight[blockSamples];
        path.left.process (fastLeft, outLeft, c.len);
        path.right.process (fastRight, outRight, c.len);
        for (int i = 0; i < c.len; ++i)
        {
            left[i] += outLeft[i];
            right[i] += outRight[i];
        }
    }
    std::copy (outMono, outMono + c.len, mono);
    path.lastUnison = u;
}

void startPath (OversampledPath& path, int factor, bool ahead) noexcept
{
    path.factor = factor;
    path.ahead = ahead;
    path.lastUnison = 0;
    if (factor > 1)
    {
        path.left.setFactor (factor);
        path.right.setFactor (factor);
        path.mono.setFactor (factor);
        path.sources[0].setFactor (factor);
        path.sources[1].setFactor (factor);
    }
}

void renderPath (const Chunk& c, OversampledPath& path, float* left, float* right, float* mono)
{
    if (path.factor > 1)
        renderFastChunk (c, path, left, right, mono);
    else
        renderPlainChunk (c, left, right, mono);
}

void renderWithSetup (OscillatorSetup& setup, double phases[maxUnison], const OscillatorParams& p, float frequency,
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
    const bool warped = block.numPhaseWarps > 0 || block.numShapeWarps > 0 || block.mirror > 0.0f;
    const bool readsSource = slotSource[0] != nullptr || slotSource[1] != nullptr;

    // The rate this step wants; a change starts the incoming path beside the heard one.
    OscillatorOversampling& os = setup.oversampling;
    int wanted = 1;
    if (warped && setup.fixedFactor > 0)
        wanted = setup.fixedFactor == 2 || setup.fixedFactor == 4 || setup.fixedFactor == 8 ? setup.fixedFactor : 1;
    else if (warped)
        wanted = oversamplingFactorFor (setup.increment[u - 1], os.started ? os.paths[os.changing ? 1 - os.heard : os.heard].factor : 0);
    if (! os.started)
    {
        os.started = true;
        os.heard = 0;
        os.changing = false;
        startPath (os.paths[0], wanted, ! readsSource);
    }
    else if (! os.changing && wanted != os.paths[os.heard].factor)
    {
        os.changing = true;
        os.changeSamples = 0;
        startPath (os.paths[1 - os.heard], wanted, ! readsSource);
    }

    for (int start = 0; start < n; start += blockSamples)
    {
        const int len = std::min (blockSamples, n - start);
        const Chunk chunk { setup, *table, block, sources, slotSource, phases, start, len };
        OversampledPath& heard = os.paths[os.heard];
        if (! os.changing && heard.factor == 1)
        {
            renderPlainChunk (chunk, left + start, right + start, mono + start);
        }
        else if (! os.changing)
        {
            renderFastChunk (chunk, heard, left + start, right + start, mono + start);
        }
        else
        {
            // Both paths into their own buffers; the incoming one is heard once its decimator is
            // full, faded in linearly.
            OversampledPath& incoming = os.paths[1 - os.heard];
            float oldLeft[blockSamples] {}, oldRight[blockSamples] {}, oldMono[blockSamples];
            float newLeft[blockSamples] {}, newRight[blockSamples] {}, newMono[blockSamples];
            renderPath (chunk, heard, oldLeft, oldRight, oldMono);
            renderPath (chunk, incoming, newLeft, newRight, newMono);
            const int warm = incoming.factor > 1 ? OscillatorOversampling::warmSamples : 0;
            for (int i = 0; i < len; ++i)
            {
                const int at = os.changeSamples + i - warm + 1;
                const float g = std::clamp ((float) at / (float) OscillatorOversampling::fadeSamples, 0.0f, 1.0f);
                left[start + i] += oldLeft[i] + g * (newLeft[i] - oldLeft[i]);
                right[start + i] += oldRight[i] + g * (newRight[i] - oldRight[i]);
                mono[start + i] = oldMono[i] + g * (newMono[i] - oldMono[i]);
            }
            os.changeSamples += len;
            if (os.changeSamples >= warm + OscillatorOversampling::fadeSamples)
            {
                os.changing = false;
                os.heard = 1 - os.heard;
            }
        }

        for (int v = 0; v < u; ++v)
            phases[v] = wrapPhase (phases[v] + (double) len * setup.increment[v]);
    }
}
} // namespace

void renderOscillator (OscillatorSetup& setup, double phases[maxUnison], const OscillatorParams& p, float frequency,
                       float sampleRate, float* left, float* right, float* mono, int n)
{
    renderWithSetup (setup, phases, p, frequency, sampleRate, left, right, mono, n);
}

void renderOscillator (double phases[maxUnison], const OscillatorParams& p, float frequency, float sampleRate,
                       float* left, float* right, float* mono, int n)
{
    OscillatorSetup setup;
    setup.fixedFactor = 1;
    renderWithSetup (setup, phases, p, frequency, sampleRate, left, right, mono, n);
}

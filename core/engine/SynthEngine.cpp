/*
 * Holds every parameter as a clamped raw value alongside its normalised value. Each render splits
 * the block into control sub-blocks, in which the arpeggiator clock, the active voices and then
 * the global LFOs advance. The effects rack and a smoothed master gain then run over the whole
 * block. Custom LFO tables are taken over at the start of each render, before the active
 * modulation slots are listed.
 */
#include "core/engine/SynthEngine.h"
#include "core/MusicTables.h"
#include "core/dsp/OscillatorKernel.h"
#include "core/engine/GlobalModulation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
void defaultLfoTable (float* table)
{
    for (int i = 0; i < LfoTableHandoff::size; ++i)
    {
        const float t = (float) i / (float) LfoTableHandoff::size;
        // Default triangle: t = 0 gives -1, t = 0.25 gives 0, t = 0.5 gives 1 and t = 0.75 gives
        // 0.
        table[i] = t < 0.5f ? 4.0f * t - 1.0f : 3.0f - 4.0f * t;
    }
}
} // namespace

SynthEngine::SynthEngine()
{
    float triangle[LfoTableHandoff::size];
    defaultLfoTable (triangle);
    for (auto& table : lfoTables)
    {
        table.write (triangle);
        // Acquiring straight after writing makes current() return the triangle before the first
        // render.
        table.acquire();
    }

    // The lookup tables are built on first use; build them here, never on the audio thread. The
    // oscillator's instruction set is chosen here too.
    modDestinationTable();
    osckernel::prepareDispatch();

    const auto& table = parameterTable();
    for (int i = 0; i < numParameters; ++i)
    {
        paramValues[i] = table[(size_t) i].defaultValue;
        paramNormalised[i] = valueToNormalised (table[(size_t) i], paramValues[i]);
    }
}

SynthEngine::~SynthEngine() = default;

void SynthEngine::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    prepared = true;
    for (auto& v : voices)
        v.prepare (sampleRate);
    fx.prepare ((float) sampleRate);
    // Starts the smoothed gain at its target, so the first render does not ramp up from 0.
    masterGain = std::pow (10.0f, paramValues[ParamIndex::master] / 20.0f);
}

void SynthEngine::setParam (int index, float value)
{
    if (index < 0 || index >= numParameters)
        return;
    const auto& info = parameterTable()[(size_t) index];
    // NaN fails both comparisons and lands on the minimum.
    value = value >= info.minValue ? (value <= info.maxValue ? value : info.maxValue) : info.minValue;
    if (value == paramValues[index])
        return;
    paramValues[index] = value;
    paramNormalised[index] = valueToNormalised (info, value);
}

void SynthEngine::render (float* left, float* right, int n)
{
    // Odd from here to the return: the message thread then keeps every table it replaces meanwhile.
    struct RenderMark
    {
        std::atomic<uint64_t>& marks;
        explicit RenderMark (std::atomic<uint64_t>& m) noexcept : marks (m) { marks.fetch_add (1, std::memory_order_seq_cst); }
        ~RenderMark() { marks.fetch_add (1, std::memory_order_seq_cst); }
    } mark (renderMarks);

    // Zeroing happens before the n check, and a pointer shared by both channels for mono is
    // cleared only once.
    std::fill (left, left + n, 0.0f);
    if (right != left)
        std::fill (right, right + n, 0.0f);
    if (n <= 0)
        return;

    for (auto& table : lfoTables)
        table.acquire();
    activeSlots.update (paramValues);

    handleArpSwitch();

    const bool arpOn = switchOn (ParamIndex::arpOn);
    // Turning latch off while a latched chord is still pending drops the held notes and the
    // pattern.
    if (arpOn && paramValues[ParamIndex::arpLatch] < 0.5f && arpLatchPending)
    {
        arpLatchPending = false;
        arpHeldCount = 0;
        arpPatternLength = 0;
        releaseArpNotes();
    }

    const double beatsPerSample = (double) tempo / 60.0 / sampleRate;
    const double ppqAtStart = ppqPosition;

    for (int offset = 0; offset < n; offset += controlBlock)
    {
        const int length = std::min (controlBlock, n - offset);

        if (arpOn)
        {
            double startBeat;
            // Follows the host's position while the host plays; otherwise the internal beatClock
            // advances by each sub-block's length.
            if (hostPlaying)
                startBeat = ppqPosition + offset * beatsPerSample;
            else
            {
                startBeat = beatClock;
                beatClock += length * beatsPerSample;
            }
            runArpClock (startBeat, offset, length, beatsPerSample);
        }

        // Every active voice renders the sub-block; their filters run side by side.
        Voice* begun[numVoices];
        int count = 0;
        for (auto& v : voices)
            if (v.beginStep (*this, length))
                begun[count++] = &v;
        // The filters of all begun voices run together, so beginStep is called on every voice
        // before any voice's finishStep.
        Voice::runFilters (begun, count, length);
        for (int v = 0; v < count; ++v)
            begun[v]->finishStep (left + offset, right + offset, length);

        // The LFOs move on after the voices, so the next sub-block reads the phase at the end of
        // this one.
        advanceGlobalLfos (offset, length, beatsPerSample);
    }

    processEffects (left, right, n, ppqAtStart);
    // The effects get the position at the start of the block; only after them does ppqPosition
    // move on.
    ppqPosition += n * beatsPerSample;
    applyMasterGain (left, right, n);
}

void SynthEngine::handleArpSwitch()
{
    const bool on = switchOn (ParamIndex::arpOn);
    if (on == arpWasOn)
        return;

    if (! on)
    {
        releaseArpNotes();
        arpHeldCount = 0;
        arpKeysDown = 0;
        arpPatternLength = 0;
        arpLatchPending = false;
    }
    else
    {
        // Turning the arpeggiator on fades out whatever voices were already playing.
        for (auto& v : voices)
            v.fadeOut();
    }
    arpWasOn = on;
}

void SynthEngine::advanceGlobalLfos (int offset, int length, double beatsPerSample)
{
    for (int k = 0; k < numLfos; ++k)
    {
        const int base = ParamIndex::lfo1 + ParamIndex::lfoStride * k;
        const bool sync = paramValues[base + ParamIndex::lfoSync] > 0.5f;
        const float divisionBeats = syncDivisionBars ((int) paramValues[base + ParamIndex::lfoDiv]) * 4.0f;

        if (hostPlaying && sync)
        {
            // The phase comes from the absolute beat at the end of the sub-block: a 4-beat
            // division at beat 10 gives 2.5 cycles, so phase 0.5. A phase lower than the last one
            // means a cycle ended, so a new held value is drawn.
            const double beat = ppqPosition + (offset + length) * beatsPerSample;
            const double cycles = beat / (double) divisionBeats;
            const float phase = (float) (cycles - std::floor (cycles));
            if (phase < lfoPhase[k])
                lfoHeld[k] = xorshiftBipolar (lfoRngState[k]);
            lfoPhase[k] = phase;
        }
        else
        {
            const float rate = sync ? tempo / 60.0f / divisionBeats
                                    : GlobalModulation::modulatedValue (*this, activeSlots, base + ParamIndex::lfoRate);
            // For example, 2 Hz over 32 samples at 48 kHz adds 0.00133. Crossing 1 draws a new
            // held value, and subtracting the floor wraps even several cycles in one step.
            float phase = lfoPhase[k] + (float) length * rate / (float) sampleRate;
            if (phase >= 1.0f)
                lfoHeld[k] = xorshiftBipolar (lfoRngState[k]);
            phase -= std::floor (phase);
            lfoPhase[k] = phase;
        }
    }
}

void SynthEngine::applyMasterGain (float* left, float* right, int n)
{
    const float target = std::pow (10.0f, paramValues[ParamIndex::master] / 20.0f);
    // One-pole smoothing with a 5 ms time constant: at 48 kHz, c = exp(-1/240) ≈ 0.99584, so each
    // sample closes about 0.42% of the gap. A master of -6 dB targets 0.501.
    const float c = (float) std::exp (-1.0 / (sampleRate * 0.005));
    const float step = 1.0f - c;
    float gain = masterGain;
    for (int i = 0; i < n; ++i)
    {
        gain += (target - gain) * step;
        left[i] *= gain;
        if (right != left)
            right[i] *= gain;
    }
    masterGain = gain;
}

int SynthEngine::countActiveVoices() const
{
    return (int) std::count_if (std::begin (voices), std::end (voices), [] (const Voice& v) { return v.isActive(); });
}

void SynthEngine::getLiveModulation (float* out) const
{
    std::fill (out, out + numParameters, 0.0f);
    const Voice* newest = nullptr;
    for (const auto& v : voices)
        if (v.isActive() && (newest == nullptr || v.age > newest->age))
            newest = &v;
    if (newest != nullptr)
        std::copy (newest->modOffsets, newest->modOffsets + numParameters, out);
    std::copy (fxModulation, fxModulation + ParamIndex::fxCount, out + ParamIndex::fxFirst);
}

void SynthEngine::writeLfoTable (int lfo, const float* values)
{
    // Out-of-range LFO indexes are ignored.
    if (lfo < 0 || lfo >= numLfos)
        return;
    lfoTables[lfo].write (values);
}

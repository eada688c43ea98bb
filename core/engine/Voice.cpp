#include "core/engine/Voice.h"
#include "core/MusicTables.h"
#include "core/dsp/LfoShapeValue.h"
#include "core/dsp/NoiseSource.h"
#include "core/dsp/SubOscillator.h"
#include "core/dsp/UnisonPhases.h"
#include "core/dsp/XorShift.h"
#include "core/engine/SynthEngine.h"
#include "core/engine/VoiceBuses.h"

#include <algorithm>
#include <cmath>

namespace
{
inline int envelopeBase (int k) noexcept { return ParamIndex::env1 + ParamIndex::envStride * k; }
inline int lfoBase (int k) noexcept { return ParamIndex::lfo1 + ParamIndex::lfoStride * k; }
inline int oscBase (int k) noexcept { return ParamIndex::oscA + ParamIndex::oscStride * k; }
inline int filterBase (int k) noexcept { return ParamIndex::filter1 + ParamIndex::filterStride * k; }

// How long a restarted voice takes to reach a new velocity: short enough to keep the new note's
// accent, long enough not to step.
constexpr double velocityRampSeconds = 0.005;

inline float noteFrequencyFor (float semitones, CachedExp2& exp2) noexcept
{
    return 440.0f * exp2 ((semitones - 69.0f) / 12.0f);
}
} // namespace

void Voice::start (SynthEngine& engine, int key, float vel, uint64_t startAge, float glideFrom)
{
    const bool wasSilent = ! isActive();
    // Only a voice that is heard can step: one still at level 0 (started at this same sample)
    // takes new phases and its velocity as a silent one does.
    const bool sounding = ! wasSilent && envelopes[0].level > 0.0f;

    note = key;
    pitch = glideFrom >= 0.0f ? glideFrom : (float) key;
    if (! sounding || vel == rampVelocity)
    {
        rampVelocity = vel;
        rampSamples = 0;
    }
    else
    {
        // The amplitude moves from the velocity it applies now (perhaps mid-way through an earlier
        // move) to the new one, linearly.
        rampSamples = std::max (1, (int) std::lround (velocityRampSeconds * engine.sampleRate));
        rampStep = (vel - rampVelocity) / (float) rampSamples;
    }
    velocity = vel;
    gate = true;
    age = startAge;

    noteRandom = xorshiftUnit (engine.rngState);
    noiseRng = (engine.rngState ^ 0xC2B2AE35u) | 1u;   // no extra draw

    const float rate = (float) engine.sampleRate;
    for (int k = 0; k < numEnvelopes; ++k)
    {
        const int base = envelopeBase (k);
        auto& env = envelopes[k];
        env.setParameters (engine.paramValues[base + ParamIndex::envAttack], engine.paramValues[base + ParamIndex::envDecay],
                           engine.paramValues[base + ParamIndex::envSustain], engine.paramValues[base + ParamIndex::envRelease],
                           engine.paramValues[base + ParamIndex::envCurve], rate);
        env.trigger();
    }

    for (int k = 0; k < numLfos; ++k)
    {
        auto& lfo = lfos[k];
        lfo.phase = engine.paramValues[lfoBase (k) + ParamIndex::lfoRetrig] > 0.5f ? 0.0f : engine.lfoPhase[k];
        lfo.held = xorshiftBipolar (engine.rngState);
        lfoRng[k] = (engine.rngState ^ (0x85EBCA6Bu * (uint32_t) (k + 1))) | 1u;   // no extra draw
        lfo.finished = false;
        // The table is not read here: a custom-shape LFO outputs 0 until the first render.
        lfo.value = lfoShapeValue (lfo.shape, lfo.phase, lfo.held, nullptr);
        lfo.valueStale = false;
    }

    // A sounding voice keeps its phases: new ones would put a step into the waveform while the
    // envelope carries on from its level. The draws are made all the same.
    for (int k = 0; k < numOscillators; ++k)
    {
        double drawn[maxUnison];
        randomiseUnisonPhases (sounding ? drawn : unisonPhases[k], engine.paramValues[oscBase (k) + ParamIndex::oscRandPhase],
                               engine.rngState);
    }

    if (! sounding)
        subPhase = 0.0;
    if (wasSilent)
    {
        for (auto& filter : filters)
            filter.reset();
        for (int k = 0; k < numOscillators; ++k)
            stopDcBlocking (k);
        stopFilterDcBlocking();
    }
}

void Voice::stopDcBlocking (int osc) noexcept
{
    dcBlocking[osc] = false;
    oscillatorSetups[osc].oversampling.reset();
    dcBlockers[osc][0].reset();
    dcBlockers[osc][1].reset();
}

void Voice::stopFilterDcBlocking() noexcept
{
    for (int f = 0; f < 2; ++f)
    {
        filterDcBlocking[f] = false;
        filterDcBlockers[f][0].reset();
        filterDcBlockers[f][1].reset();
    }
}

void Voice::blockFilterDc (int f, float* left, float* right, int n) noexcept
{
    filterDcBlocking[f] = filterDcBlocking[f] || filters[f].isDriven();
    if (! filterDcBlocking[f])
        return;
    filterDcBlockers[f][0].process (left, n, dcPole);
    filterDcBlockers[f][1].process (right, n, dcPole);
}

float Voice::nextRampVelocity() noexcept
{
    rampVelocity = --rampSamples > 0 ? rampVelocity + rampStep : velocity;
    return rampVelocity;
}

void Voice::release() noexcept
{
    gate = false;
    for (auto& env : envelopes)
        env.enterRelease();
}

float Voice::modulatedValue (const SynthEngine& engine, int index) const noexcept
{
    if (index < 0 || index >= numParameters)
        return 0.0f;
    const float offset = modOffsets[index];
    if (offset == 0.0f)
        return engine.paramValues[index];
    return normalisedToValue (parameterTable()[(size_t) index], engine.paramNormalised[index] + offset);
}

void Voice::fillSourceValues (const SynthEngine& engine, float* values) noexcept
{
    values[modNone] = 0.0f;
    for (int k = 0; k < numEnvelopes; ++k)
        values[modEnv1 + k] = envelopes[k].level;
    // An LFO that no slot reads is worked out only when a slot reads it again.
    for (int k = 0; k < numLfos; ++k)
        values[modLfo1 + k] = engine.activeSlots.reads (modLfo1 + k) ? lfos[k].currentValue() : 0.0f;
    values[modVelocity] = velocity;
    values[modNote] = (float) (note - 60) / 60.0f;
    values[modModWheel] = engine.modWheel;
    values[modAftertouch] = engine.aftertouch;
    for (int k = 0; k < 4; ++k)
        values[modMacro1 + k] = engine.paramValues[ParamIndex::macro1 + k];
    values[modNoteRandom] = noteRandom;
}

void Voice::advanceLfos (SynthEngine& engine, int n) noexcept
{
    const float rate = (float) engine.sampleRate;
    for (int k = 0; k < numLfos; ++k)
    {
        const int base = lfoBase (k);
        const auto shape = choiceOf<LfoWave> (engine.paramValues[base + ParamIndex::lfoShape]);
        const float* table = shape == LfoWave::drawn ? engine.lfoTable (k) : nullptr;
        float hz;
        if (engine.paramValues[base + ParamIndex::lfoSync] < 0.5f)
            hz = modulatedValue (engine, base + ParamIndex::lfoRate);
        else
            hz = engine.tempo / 60.0f / (syncDivisionBars ((int) engine.paramValues[base + ParamIndex::lfoDiv]) * 4.0f);
        const bool oneShot = engine.paramValues[base + ParamIndex::lfoOneshot] > 0.5f;
        if (engine.activeSlots.reads (modLfo1 + k))
            lfos[k].advance (shape, hz, oneShot, n, rate, table, lfoRng[k]);
        else
            lfos[k].advanceUnread (shape, hz, oneShot, n, rate, table, lfoRng[k]);
    }
}

void Voice::render (SynthEngine& engine, float* left, float* right, int n)
{
    n = std::min (n, maxSamples);
    if (! beginStep (engine, n))
        return;
    Voice* self = this;
    runFilters (&self, 1, n);
    finishStep (left, right, n);
}

bool Voice::beginStep (SynthEngine& engine, int n)
{
    if (n <= 0 || n > maxSamples || ! isActive())
        return false;

    // Modulation, from the sources as they stood at the end of the previous sub-block (it lags one
    // step).
    float sources[numModSources];
    fillSourceValues (engine, sources);
    ModMatrix::evaluate (engine.activeSlots, sources, modOffsets, modTouched, modTouchedCount);

    // Envelope settings follow the knobs within one sub-block, also mid-segment.
    const float rate = (float) engine.sampleRate;
    for (int k = 0; k < numEnvelopes; ++k)
    {
        const int base = envelopeBase (k);
        envelopes[k].setParameters (engine.paramValues[base + ParamIndex::envAttack], engine.paramValues[base + ParamIndex::envDecay],
                                    engine.paramValues[base + ParamIndex::envSustain], engine.paramValues[base + ParamIndex::envRelease],
                                    engine.paramValues[base + ParamIndex::envCurve], rate);
    }

    advanceLfos (engine, n);

    // Glide, an exponential approach with time constant glide / 3.
    const float glide = engine.paramValues[ParamIndex::glide];
    if (glide > 0.0005f)
        pitch += ((float) note - pitch) * (1.0f - std::exp (-3.0f * (float) n / (glide * rate)));
    else
        pitch = (float) note;

    // The played pitch, with the bend.
    const float played = pitch + engine.paramValues[ParamIndex::bendRange] * engine.pitchBend;
    const float frequency = noteFrequencyFor (played, pitchExp2[0]);

    // The sources into the buses.
    buses.clear (n);
    buses.parallel = choiceOf<FilterRouting> (engine.paramValues[ParamIndex::filterRouting]) == FilterRouting::parallel;
    renderSources (engine, buses, frequency, played, n);

    // The filters' coefficients (the filters do not change the modulation); runFilters runs them.
    for (int f = 0; f < 2; ++f)
        filterOn[f] = setUpFilter (engine, f);
    return true;
}

void Voice::runFilters (Voice* const* voices, int count, int n) noexcept
{
    // Filter 1 on filter bus 1; in serial routing filter bus 1 then joins filter bus 2; filter 2
    // on filter bus 2. Each filter runs over every voice that has it on, all at once.
    VoiceFilter* filters[SynthEngine::numVoices];
    float* left[SynthEngine::numVoices];
    float* right[SynthEngine::numVoices];
    float mix[SynthEngine::numVoices];
    for (int f = 0; f < 2; ++f)
    {
        int on = 0;
        for (int v = 0; v < count && on < SynthEngine::numVoices; ++v)
        {
            Voice& voice = *voices[v];
            if (! voice.filterOn[f])
                continue;
            auto& bus = f == 0 ? voice.buses.filter1 : voice.buses.filter2;
            filters[on] = &voice.filters[f];
            left[on] = bus[0];
            right[on] = bus[1];
            mix[on] = voice.filterMix[f];
            ++on;
        }
        VoiceFilter::processVoices (filters, left, right, mix, on, n);
        for (int v = 0; v < count; ++v)
        {
            Voice& voice = *voices[v];
            if (voice.filterOn[f])
            {
                auto& bus = f == 0 ? voice.buses.filter1 : voice.buses.filter2;
                voice.blockFilterDc (f, bus[0], bus[1], n);
            }
        }

        if (f == 0)
            for (int v = 0; v < count; ++v)
            {
                VoiceBuses& b = voices[v]->buses;
                if (! b.parallel)
                    for (int i = 0; i < n; ++i)
                    {
                        b.filter2[0][i] += b.filter1[0][i];
                        b.filter2[1][i] += b.filter1[1][i];
                    }
            }
    }
}

void Voice::finishStep (float* left, float* right, int n) noexcept
{
    // Envelopes per sample and the amplitude-shaped sum. Env1 runs sample by sample; envelopes
    // 2-4 are read only as modulation sources, at the start of the next sub-block, so only their
    // segment clocks run through the samples. When env1's release ends, the note has ended: the
    // rest of the sub-block stays silent and the other envelopes stop there too.
    float amp[maxSamples];
    const int sounding = envelopes[0].render (amp, n);
    for (int k = 1; k < numEnvelopes; ++k)
        envelopes[k].advance (sounding);
    for (int i = 0; i < sounding; ++i)
    {
        const float gain = amp[i] * (rampSamples > 0 ? nextRampVelocity() : velocity);
        float outLeft = buses.filter2[0][i] + buses.direct[0][i];
        float outRight = buses.filter2[1][i] + buses.direct[1][i];
        if (buses.parallel)
        {
            outLeft += buses.filter1[0][i];
            outRight += buses.filter1[1][i];
        }
        left[i] += outLeft * gain;
        right[i] += outRight * gain;
    }
}

void Voice::renderSources (SynthEngine& engine, VoiceBuses& buses, float frequency, float played, int n) noexcept
{
    float mono[numWarpSources][maxSamples];
    for (auto& buffer : mono)
        std::fill (buffer, buffer + n, 0.0f);
    const float* current[numWarpSources] = { mono[0], mono[1], mono[2], mono[3], mono[4] };
    const int lagFrom = maxSourceLag - sourceLag;
    const float* previous[numWarpSources] = { sourceHistory[0] + lagFrom, sourceHistory[1] + lagFrom, sourceHistory[2] + lagFrom,
                                              sourceHistory[3] + lagFrom, sourceHistory[4] + lagFrom };

    const float* p = engine.paramValues;
    const float rate = (float) engine.sampleRate;
    float pairLeft[maxSamples], pairRight[maxSamples];
    auto clearPair = [&]
    {
        std::fill (pairLeft, pairLeft + n, 0.0f);
        std::fill (pairRight, pairRight + n, 0.0f);
    };

    using namespace ParamIndex;
    if (p[sub + subOn] > 0.5f)
    {
        clearPair();
        const float subFrequency = noteFrequencyFor (12.0f * (float) (int) p[sub + subOct] + played, pitchExp2[1]);
        renderSub (subPhase, choiceOf<SubShape> (p[sub + subShape]), subFrequency, modulatedValue (engine, sub + subLevel),
                   modulatedValue (engine, sub + subPan), rate, pairLeft, pairRight, mono[sourceSub], n);
        buses.routeToBus (choiceOf<SourceRoute> (p[sub + subRoute]), pairLeft, pairRight, n);
    }

    if (p[noise + noiseOn] > 0.5f)
    {
        clearPair();
        renderNoise (noiseState, noiseBlockers, dcPole, choiceOf<NoiseType> (p[noise + noiseType]), modulatedValue (engine, noise + noiseLevel),
                     modulatedValue (engine, noise + noisePan), rate, noiseRng, pairLeft, pairRight, mono[sourceNoise], n);
        buses.routeToBus (choiceOf<SourceRoute> (p[noise + noiseRoute]), pairLeft, pairRight, n);
    }

    for (int k = 0; k < numOscillators; ++k)
    {
        const int base = oscBase (k);
        if (p[base + ParamIndex::oscOn] < 0.5f)
        {
            stopDcBlocking (k);   // switched on again, it starts afresh
            continue;
        }

        OscillatorParams osc;
        osc.table = engine.getOscTable (k);
        osc.position = modulatedValue (engine, base + ParamIndex::oscPos);
        osc.pitchOffset = (float) (int) modulatedValue (engine, base + ParamIndex::oscOct) * 12.0f
                          + modulatedValue (engine, base + ParamIndex::oscSemi)
                          + modulatedValue (engine, base + ParamIndex::oscFine) / 100.0f;
        osc.level = modulatedValue (engine, base + ParamIndex::oscLevel);
        osc.pan = modulatedValue (engine, base + ParamIndex::oscPan);
        osc.unison = (int) std::lround (modulatedValue (engine, base + ParamIndex::oscUnison));
        osc.detune = modulatedValue (engine, base + ParamIndex::oscDetune);
        osc.width = modulatedValue (engine, base + ParamIndex::oscWidth);
        const int modeIndex[2] = { base + ParamIndex::oscWarp1, base + ParamIndex::oscWarp2 };
        const int amountIndex[2] = { base + ParamIndex::oscWarp1Amt, base + ParamIndex::oscWarp2Amt };
        for (int slot = 0; slot < 2; ++slot)
        {
            osc.warpMode[slot] = (int) p[modeIndex[slot]];
            osc.warpAmount[slot] = modulatedValue (engine, amountIndex[slot]);
            osc.warpSource[slot] = warpSourceBuffer (osc.warpMode[slot], k, current, previous);
        }

        clearPair();
        renderOscillator (oscillatorSetups[k], unisonPhases[k], osc, frequency, rate, pairLeft, pairRight, mono[k], n);
        for (int slot = 0; slot < 2 && ! dcBlocking[k]; ++slot)
            dcBlocking[k] = osc.warpMode[slot] > warpNone && osc.warpMode[slot] < numWarpModes && osc.warpAmount[slot] > 0.0f;
        if (dcBlocking[k])
        {
            dcBlockers[k][0].process (pairLeft, n, dcPole);
            dcBlockers[k][1].process (pairRight, n, dcPole);
        }
        buses.routeToBus (choiceOf<SourceRoute> (p[base + ParamIndex::oscRoute]), pairLeft, pairRight, n);
    }

    for (int s = 0; s < numWarpSources; ++s)
    {
        // Only the last sourceLag samples are read: at 48 kHz and below that is one step, so
        // nothing moves but the new step.
        float* const kept = sourceHistory[s] + maxSourceLag - sourceLag;
        std::copy (kept + n, kept + sourceLag, kept);
        std::copy (mono[s], mono[s] + n, kept + sourceLag - n);
    }
}

bool Voice::setUpFilter (const SynthEngine& engine, int filter) noexcept
{
    const int base = filterBase (filter);
    if (engine.paramValues[base + ParamIndex::fltOn] < 0.5f)
        return false;

    // Key tracking follows the glided pitch, not the bend.
    const float keyFactor = keyTrackExp2[filter] ((pitch - 60.0f) * modulatedValue (engine, base + ParamIndex::fltKeytrack) / 12.0f);
    filters[filter].setCoefficients ((int) engine.paramValues[base + ParamIndex::fltType],
                                     modulatedValue (engine, base + ParamIndex::fltCutoff) * keyFactor,
                                     modulatedValue (engine, base + ParamIndex::fltReso),
                                     modulatedValue (engine, base + ParamIndex::fltDrive), (float) engine.sampleRate);
    filterMix[filter] = modulatedValue (engine, base + ParamIndex::fltMix);
    return true;
}

int Voice::sourceLagFor (double sampleRate) noexcept
{
    return std::clamp ((int) std::lround (sampleRate * maxSamples / 48000.0), maxSamples, maxSourceLag);
}

void Voice::prepare (double sampleRate)
{
    gate = false;
    rampSamples = 0;
    rampVelocity = velocity;
    for (int k = 0; k < numOscillators; ++k)
        stopDcBlocking (k);
    stopFilterDcBlocking();
    for (auto& env : envelopes)
        env.reset();
    for (auto& filter : filters)
        filter.prepare (sampleRate);
    followRate (sampleRate);
}

void Voice::changeRate (double sampleRate)
{
    for (auto& filter : filters)
        filter.changeRate (sampleRate);
    followRate (sampleRate);
}

void Voice::followRate (double sampleRate) noexcept
{
    dcPole = DcBlocker::poleFor (sampleRate);
    sourceLag = sourceLagFor (sampleRate);
    for (auto& env : envelopes)
        env.sampleRate = (float) sampleRate;
}

#pragma once

#include "core/dsp/XorShift.h"

#include "core/ParameterChoices.h"
#include "core/Parameters.h"
#include "core/dsp/CachedExp2.h"
#include "core/dsp/DcBlocker.h"
#include "core/dsp/Envelope.h"
#include "core/dsp/Oscillator.h"
#include "core/dsp/VoiceFilter.h"
#include "core/dsp/VoiceLfo.h"
#include "core/engine/ModMatrix.h"
#include "core/engine/VoiceBuses.h"

#include <cstdint>

class SynthEngine;

// One sounding note. The engine owns sixteen and renders the active ones once per control
// sub-block of at most 16 samples: modulation matrix, LFOs and glide per sub-block, then sources
// into buses, the two filters, and per sample the envelopes.
struct Voice
{
    static constexpr int numEnvelopes = 4;
    static constexpr int numLfos = 8;
    static constexpr int maxSamples = controlBlock;

    int note = 60;
    float pitch = 60.0f;            // semitones, glides towards note
    float velocity = 1.0f;
    float rampVelocity = 1.0f;      // the velocity the amplitude applies while it moves to a new one
    float rampStep = 0.0f;
    int rampSamples = 0;            // samples left of the move; 0 = the amplitude applies velocity
    float noteRandom = 0.0f;
    bool gate = false;
    uint64_t age = 0;
    Envelope envelopes[numEnvelopes];   // env1 shapes the amplitude
    VoiceLfo lfos[numLfos];
    // Each LFO and the noise draw from their own streams, seeded at the note's start: drawn from
    // the engine's shared stream at their cycle ends and samples, they would interleave with other
    // voices' draws differently at every rate and block size, and play other random values.
    uint32_t lfoRng[numLfos] {};
    uint32_t noiseRng = xorshiftSeed;
    double unisonPhases[numOscillators][maxUnison] {};
    OscillatorSetup oscillatorSetups[numOscillators];   // per-voice oscillator settings kept between steps
    double subPhase = 0.0;
    float noiseState[2][3] {};
    DcBlocker noiseBlockers[2];
    VoiceFilter filters[2];
    // Warps can leave DC in an oscillator's output; it is taken out where the output enters the
    // buses (the mono buffers that feed other oscillators' warps stay as made). An oscillator is
    // blocked from its first warped step until the voice starts again from silence, so a warp
    // amount that returns to 0 does not switch the blocker out mid-note; an oscillator that never
    // warps plays exactly as its table.
    DcBlocker dcBlockers[numOscillators][2];
    bool dcBlocking[numOscillators] {};
    float dcPole = DcBlocker::poleFor (48000.0);
    float modOffsets[numParameters] {};   // normalised offset per parameter for this sub-block
    int modTouched[ModMatrix::maxTouched] {};
    int modTouchedCount = 0;
    // An oscillator that warps with itself or a later source hears that source's mono output a
    // fixed time late (sourceLag samples: one 16-sample step at 48 kHz and below, the same third
    // of a millisecond at higher rates), so a cross-modulated sound keeps its phase relation, and
    // its timbre, at every rate. sourceHistory holds the last maxSourceLag samples of each source,
    // oldest first.
    static constexpr int maxSourceLag = 4 * maxSamples;
    static int sourceLagFor (double sampleRate) noexcept;
    int sourceLag = maxSamples;
    float sourceHistory[numWarpSources][maxSourceLag] {};

    // glideFrom: pitch in semitones to glide from, negative for none. A voice that still sounds
    // keeps its oscillator and sub phases (the draws for new ones are still made, so the shared
    // generator's order is the same either way) and moves to the new velocity over a few
    // milliseconds: its waveform carries on without a step.
    void start (SynthEngine& engine, int key, float velocity, uint64_t age, float glideFrom);
    // Gate off; every envelope that is not idle enters release from its current level.
    void release() noexcept;
    // Adds n (<= 16) samples into left and right.
    void render (SynthEngine& engine, float* left, float* right, int n);

    // render in three parts, for an engine that runs the filters of all its voices together:
    // beginStep (modulation, envelopes' settings, LFOs, glide, the sources into the buses and the
    // filters' coefficients; false when the voice is not active or n is 0), the filters
    // (runFilters over every begun voice), finishStep (the envelopes and the sum into the output).
    bool beginStep (SynthEngine& engine, int n);
    static void runFilters (Voice* const* voices, int count, int n) noexcept;
    void finishStep (float* left, float* right, int n) noexcept;

    VoiceBuses buses;              // the current step's buses
    bool filterOn[2] {};           // this step's filter switches and mixes
    float filterMix[2] {};
    // A driven filter saturates lopsided waves into DC; it is taken out after the filter, from
    // the first driven step until the voice starts again from silence (a filter never driven
    // plays exactly as before).
    DcBlocker filterDcBlockers[2][2];
    bool filterDcBlocking[2] {};
    // The parameter as this voice sees it: the raw value when its offset is exactly 0, else the
    // normalised base plus offset, clamped and mapped back through the parameter's skew.
    float modulatedValue (const SynthEngine& engine, int parameterIndex) const noexcept;
    // The filter's switch, coefficients and mix for this step (runFilters then runs it); false when
    // the filter is off.
    bool setUpFilter (const SynthEngine& engine, int filter) noexcept;

    bool isActive() const noexcept { return envelopes[0].stage != Envelope::idle; }
    void fadeOut() noexcept { release(); }
    // Gate off, envelopes idle, filter buffers sized for the rate and cleared.
    void prepare (double sampleRate);
    // Another rate while the voice sounds: it goes on where it was (envelopes, phases, glide,
    // filter states and what the combs hold), only what depends on the rate follows it.
    void changeRate (double sampleRate);

private:
    // The per-sample constants of the rate: DC poles, the warp sources' lag, the envelopes' clock.
    void followRate (double sampleRate) noexcept;
    void fillSourceValues (const SynthEngine& engine, float* values) noexcept;
    // The step's exponentials: note and sub frequency, key tracking of each filter.
    CachedExp2 pitchExp2[2], keyTrackExp2[2];
    void advanceLfos (SynthEngine& engine, int n) noexcept;
    void renderSources (SynthEngine& engine, VoiceBuses& buses, float noteFrequency, float playedPitch, int n) noexcept;
    float nextRampVelocity() noexcept;
    void stopDcBlocking (int osc) noexcept;
    void stopFilterDcBlocking() noexcept;
    // After filter f ran over its bus: blocks DC once the filter has been driven.
    void blockFilterDc (int f, float* left, float* right, int n) noexcept;
};

#pragma once

#include "core/ParameterChoices.h"
#include "core/dsp/OscillatorKernel.h"
#include "core/dsp/OscillatorOversampling.h"
#include "core/wavetable/Wavetable.h"

#include <cstdint>

// Wavetable oscillator with up to 16 unison voices and two warp slots.
//
// How a voice drives the sources, once per 16-sample step:
//   1. zero the five current mono buffers (index order of WarpSourceIndex: A, B, C, sub, noise);
//   2. render the sub (renderSub), then the noise (renderNoise), then oscillators A, B, C in that
//      order, each only while switched on, each writing its own current mono buffer;
//   3. for each oscillator fill OscillatorParams; for each warp slot set
//      warpSource[slot] = warpSourceBuffer (warpMode[slot], osc, current, previous), which applies
//      the rule: an oscillator rendered earlier in this step (A before B before C) gives its
//      current-step buffer; the oscillator itself or a later one gives its previous-step buffer;
//      sub and noise always give their current-step buffer (zeros when disabled);
//   4. at the end of the step copy the five current mono buffers into the previous-step buffers.
// Mono buffers hold at least n (<= 16) samples and are read sample for sample.

// Warp modes, the choice indexes of the oscillator warp parameters.
enum WarpMode : int
{
    warpNone = 0, warpSync, warpBendPlus, warpBendMinus, warpPwm, warpMirror, warpQuantize, warpFold, warpAsym,
    warpFmA, warpFmB, warpFmC, warpFmSub, warpFmNoise,
    warpAmA, warpAmB, warpAmC, warpAmSub,
    warpRmA, warpRmB, warpRmC, warpRmSub,
    numWarpModes
};

// Index of a voice's mono source buffers (current and previous step).
enum WarpSourceIndex : int { sourceOscA = 0, sourceOscB, sourceOscC, sourceSub, sourceNoise, numWarpSources };

struct OscillatorParams
{
    const sv::Wavetable* table = nullptr;   // null renders nothing
    float position = 0.0f;                  // 0..1 across the frames
    float pitchOffset = 0.0f;               // semitones: octave x 12 + semi + fine / 100
    float level = 0.0f;
    float pan = 0.0f;                       // -1..1
    int unison = 1;                         // rounded; clamped to 1..16 when rendered
    float detune = 0.0f;                    // 0..1, outer voices +-50 cents x detune
    float width = 0.0f;                     // 0..1 stereo spread of the unison voices
    int warpMode[2] { warpNone, warpNone };
    float warpAmount[2] { 0.0f, 0.0f };     // 0..1; 0 disables the slot
    const float* warpSource[2] { nullptr, nullptr };   // mono buffer of the slot's source, or null
};

// Which source a warp mode reads (a WarpSourceIndex), or -1 when it reads none.
int warpSourceOf (int mode) noexcept;

// The buffer a warp slot of oscillator osc (0..2) reads, following the same-step / previous-step
// rule above. current and previous each point to the five mono buffers in WarpSourceIndex order.
const float* warpSourceBuffer (int mode, int osc, const float* const* current, const float* const* previous) noexcept;

// Bandwidth factor a warp slot multiplies the increment by when the mip level is chosen.
double warpMipFactor (int mode, float amount) noexcept;
// The factor on an oscillator's increment that picks its table level: its warps' headroom, or for
// a plain oscillator its partial limit of 24 kHz (the Nyquist frequency below 44.1 kHz) over the
// Nyquist frequency.
double mipFactorFor (const OscillatorParams& p, double sampleRate) noexcept;

// Richest level (0..10) whose harmonics all stay below Nyquist at this increment (cycles/sample).
int mipLevelForIncrement (double increment) noexcept;

// What one oscillator of one voice derives from its parameters before it reads the table: detune
// ratios, increments, mip levels, frame pointers and pan gains of every unison voice. A voice keeps
// one per oscillator between steps; each part is recomputed only when what it depends on changed
// (unison count and detune; width, pan and level; pitch and rate; table and position).
struct OscillatorSetup
{
    // What the derived values were computed from.
    bool valid = false;
    int unison = 0;
    float detune = 0.0f, width = 0.0f, pan = 0.0f, level = 0.0f;
    float frequency = 0.0f, pitchOffset = 0.0f, sampleRate = 0.0f;
    double mipFactor = 0.0;
    const float* tableData = nullptr;
    int frameCount = 0;
    float position = 0.0f;

    // Derived.
    float noteFrequency = 0.0f;                 // frequency x 2^(pitch offset / 12)
    float frameBlend = 0.0f;                    // ff
    int firstFrame = 0, secondFrame = 0;        // f0, f1
    double detuneRatio[maxUnison] {};
    double increment[maxUnison] {};             // cycles per sample
    int mipLevel[maxUnison] {};
    osckernel::UnisonVoice voices[maxUnison];   // phase filled in per block

    // The internal rate of a warped oscillator at a high note; reset() before a new note.
    OscillatorOversampling oversampling;
    // 0: the internal rate follows the pitch (as a voice plays). 1: every pitch at the table's own
    // rate, each sample exactly the per-sample formulas; 2, 4 or 8: a warped oscillator always at
    // that rate. For checks of the formulas and of the rate changes.
    int fixedFactor = 0;

    // Brings the derived values up to date for this step's parameters.
    void update (const OscillatorParams& p, float frequency, float sampleRate) noexcept;
};

// Adds n samples into left and right, overwrites mono[0..n-1]. phases: the 16 unison phases of
// this oscillator, in cycles. frequency: the voice's note frequency in Hz (glide and bend applied).
// setup carries the per-voice settings from the previous step of the same oscillator.
void renderOscillator (OscillatorSetup& setup, double phases[maxUnison], const OscillatorParams& p, float frequency,
                       float sampleRate, float* left, float* right, float* mono, int n);

// The same without a kept setup: every per-voice setting is computed for this call, and the
// oscillator runs at the table's own rate (nothing is kept for a decimator between calls).
void renderOscillator (double phases[maxUnison], const OscillatorParams& p, float frequency, float sampleRate,
                       float* left, float* right, float* mono, int n);

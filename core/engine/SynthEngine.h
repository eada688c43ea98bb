#pragma once

#include "core/ParameterChoices.h"
#include "core/Parameters.h"
#include "core/dsp/XorShift.h"
#include "core/effects/FxRack.h"
#include "core/engine/LfoTableHandoff.h"
#include "core/engine/ModMatrix.h"
#include "core/engine/Voice.h"
#include "core/wavetable/WavetableBank.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

// The whole instrument below the processor: parameter values, voices, global LFOs, controller
// state, note and arpeggiator state, custom LFO tables and the effects rack. All render-side work
// runs on one thread and never allocates.
class SynthEngine
{
public:
    static constexpr int numVoices = 16;
    static constexpr int numLfos = 8;
    static constexpr int maxHeldNotes = 8;
    static constexpr int arpPatternCapacity = 256;

    SynthEngine();
    ~SynthEngine();
    SynthEngine (const SynthEngine&) = delete;
    SynthEngine& operator= (const SynthEngine&) = delete;

    void prepare (double newSampleRate);
    // prepare for a device that starts again (another buffer size or sample rate) while keys may
    // be held: every sounding note goes on where it was, at the new rate (see SynthEngineNotes).
    // Allocates. The first time, it is prepare.
    void prepareKeepingNotes (double newSampleRate);
    // Stores one raw value, clamped to its parameter's range; unknown indexes are ignored.
    void setParam (int index, float value);
    // Renders n samples; overwrites both arrays.
    void render (float* left, float* right, int n);

    int countActiveVoices() const;
    void getLiveModulation (float* out) const;
    // Message thread: hands a new 256-entry custom table for LFO k (0..7) to the voices.
    void writeLfoTable (int lfo, const float* values);
    const float* lfoTable (int lfo) const noexcept { return lfoTables[lfo].current(); }

    // Notes.
    void noteOn (int key, float velocity);
    void noteOff (int key);
    void allNotesOff();
    void startNote (int note, float velocity);
    void releaseNote (int note);
    void removeFromNoteStack (int note);

    // Arpeggiator: hold-list entry and release for one (chord) note, pattern rebuild, step release.
    void arpNoteEnter (int note, float velocity);
    void arpNoteLeave (int note);
    void buildArpPattern();
    void releaseArpNotes();

    // Effects over a whole render block, after the voices.
    void processEffects (float* left, float* right, int n, double ppqAtBlockStart);

    // Wavetables. Message thread only: installs oscillator osc's (0..numOscillators-1) user table; an empty
    // pointer uninstalls. The replaced table is let go of once no render can still read it.
    void installUserTable (int osc, std::shared_ptr<sv::Wavetable> table);
    // The table oscillator osc plays, chosen exactly as the voices choose it, from the oscillator's
    // table parameter. Any thread; the pointer stays valid while the bank lives, or for a user
    // table during the render that read it, or on the message thread until the next install.
    const sv::Wavetable* getOscTable (int osc) const noexcept;
    // The same from a given table choice value (truncated): the user table (bank table 0 when none
    // is installed), or else a bank table, clamped. Voices call this once per step with
    // the raw parameter value; the editor with its own copy of the value.
    const sv::Wavetable* getOscTable (int osc, float tableChoice) const noexcept;

    float param (int index) const noexcept { return paramValues[index]; }
    bool switchOn (int index) const noexcept { return paramValues[index] > 0.5f; }

    FxRack fx;
    Voice voices[numVoices];
    float paramValues[numParameters] {};
    float paramNormalised[numParameters] {};
    uint32_t rngState = xorshiftSeed;
    // Each global LFO's sample-and-hold values come from a stream of its own, so that drawing at
    // cycle ends never reorders the draws made at note starts and arpeggiator steps, nor another
    // LFO's.
    uint32_t lfoRngState[numLfos] { xorshiftSeed ^ 0x27D4EB2Fu, xorshiftSeed ^ 0x165667B1u, xorshiftSeed ^ 0xD3A2646Cu,
                                    xorshiftSeed ^ 0xFD7046C5u, xorshiftSeed ^ 0xB55A4F09u, xorshiftSeed ^ 0x2F6B1C3Du,
                                    xorshiftSeed ^ 0x6A09E667u, xorshiftSeed ^ 0x3C6EF372u };
    double sampleRate = 48000.0;
    bool prepared = false;   // prepare has sized the voices' and the rack's buffers
    float pitchBend = 0.0f;
    float modWheel = 0.0f;
    float aftertouch = 0.0f;
    float lfoPhase[numLfos] {};
    float lfoHeld[numLfos] {};
    float fxModulation[ParamIndex::fxCount] {};
    float masterGain = 0.0f;
    uint64_t voiceAgeCounter = 0;
    int noteStack[maxHeldNotes] {};
    int noteStackCount = 0;
    float tempo = 120.0f;
    bool hostPlaying = false;
    double ppqPosition = 0.0;
    int lastNote = -1;
    int chordNotes[128][maxHeldNotes] {};
    int chordNoteCount[128] {};
    int arpHeld[32] {};
    float arpHeldVelocity[32] {};
    int arpHeldCount = 0;
    int arpKeysDown = 0;
    int arpPattern[arpPatternCapacity] {};
    int arpPatternLength = 0;
    int arpStep = -1;
    int arpPlaying[maxHeldNotes] {};
    int arpPlayingCount = 0;
    double arpNoteOffTime = -1.0;
    double beatClock = 0.0;
    int64_t arpLastStep = -1;
    bool arpWasOn = false;
    bool arpLatchPending = false;
    // The modulation slots in use, listed at the start of every render.
    ModMatrix::ActiveSlots activeSlots;

    // The process-wide factory bank (own owner plus raw pointer for the audio thread).
    std::shared_ptr<const sv::WavetableBank> bankOwner { sv::sharedFactoryBank() };
    const sv::WavetableBank* bank { bankOwner.get() };
    // Per-oscillator user tables, published and read in sequentially consistent order with
    // renderMarks (see installUserTable); null means none.
    std::atomic<const sv::Wavetable*> userTablePtr[numOscillators] {};
    std::shared_ptr<sv::Wavetable> userTableRefs[numOscillators];
    // Counted up by the audio thread as a render starts and again as it ends: odd while a render
    // may hold a table pointer it read.
    std::atomic<uint64_t> renderMarks { 0 };
    // A replaced user table with the render mark seen right after it was replaced.
    struct RetiredTable
    {
        std::shared_ptr<sv::Wavetable> table;
        uint64_t mark = 0;
    };
    // Replaced user tables the audio thread may still read, oldest first; let go of only on the
    // message thread.
    std::vector<RetiredTable> retiredTables;
    // Message thread: lets go of every replaced table no render can still read. Installing a
    // table does this too.
    void releaseRetiredTables();

private:
    void handleArpSwitch();
    void runArpClock (double startBeat, int offset, int length, double beatsPerSample);
    void advanceGlobalLfos (int offset, int length, double beatsPerSample);
    void applyMasterGain (float* left, float* right, int n);

    LfoTableHandoff lfoTables[numLfos];
};

#pragma once

#include "core/effects/FxRack.h"
#include "core/LfoTableHandoff.h"
#include "core/Parameters.h"
#include "core/Voice.h"
#include "core/XorShift.h"

#include <cstdint>

// The whole instrument below the processor: parameter values, voices, global LFOs, controller
// state, note and arpeggiator state, custom LFO tables and the effects rack. All render-side work
// runs on one thread and never allocates.
class SynthEngine
{
public:
    static constexpr int numVoices = 16;
    static constexpr int numLfos = 8;
    static constexpr int controlStep = 16;   // samples per control sub-block
    static constexpr int maxHeldNotes = 8;

    SynthEngine();
    ~SynthEngine();
    SynthEngine (const SynthEngine&) = delete;
    SynthEngine& operator= (const SynthEngine&) = delete;

    void prepare (double newSampleRate);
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

    // Effects over a whole render block, after the voices.
    void processEffects (float* left, float* right, int n, double ppqAtBlockStart);

    float param (int index) const noexcept { return paramValues[index]; }
    bool switchOn (int index) const noexcept { return paramValues[index] > 0.5f; }

    FxRack fx;
    Voice voices[numVoices];
    float paramValues[numParameters] {};
    float paramNormalised[numParameters] {};
    uint32_t rngState = xorshiftSeed;
    double sampleRate = 48000.0;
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
    int arpPattern[256] {};
    int arpPatternLength = 0;
    int arpStep = -1;
    int arpPlaying[maxHeldNotes] {};
    int arpPlayingCount = 0;
    double arpNoteOffTime = -1.0;
    double beatClock = 0.0;
    int64_t arpLastStep = -1;
    bool arpWasOn = false;
    bool arpLatchPending = false;

private:
    void handleArpSwitch();
    void runArpClock (double startBeat, int offset, int length, double beatsPerSample);
    void releaseArpNotes();
    void advanceGlobalLfos (int offset, int length, double beatsPerSample);
    void applyMasterGain (float* left, float* right, int n);

    LfoTableHandoff lfoTables[numLfos];
};

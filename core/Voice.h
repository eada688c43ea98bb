#pragma once

#include "core/Parameters.h"

#include <cstdint>

class SynthEngine;

// One of the engine's sixteen voices. The sound path (oscillators, filters, envelopes, voice LFOs
// and the modulation matrix) fills this in; until then a voice holds its note and stays silent.
struct Voice
{
    float modOffsets[numParameters] {};   // normalised modulation offset per parameter, this voice
    uint64_t age = 0;                     // the engine's age counter when the note started
    int note = -1;
    float velocity = 0.0f;
    bool gate = false;
    bool active = false;

    void start (SynthEngine& engine, int key, float velocity, uint64_t age, float glideFrom);
    void release();
    void render (SynthEngine& engine, float* left, float* right, int n);
    float modulatedValue (const SynthEngine& engine, int parameterIndex) const;

    bool isActive() const noexcept { return active; }
    // Clears the gate and sends every running envelope into release from where it stands.
    void fadeOut();
    // Called by the engine's prepare: gate off, envelopes idle, filter buffers sized for the rate.
    void prepare (double sampleRate);
};

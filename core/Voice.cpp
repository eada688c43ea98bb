/*
 * Start stores the key, velocity and age and raises gate and active; release, fadeOut and prepare
 * all clear both flags, so the voice is free again at once. Render leaves both buffers untouched.
 */
#include "core/Voice.h"
#include "core/SynthEngine.h"

void Voice::start (SynthEngine& engine, int key, float vel, uint64_t startAge, float glideFrom)
{
    juce::ignoreUnused (engine, glideFrom);
    note = key;
    velocity = vel;
    age = startAge;
    gate = true;
    active = true;
}

void Voice::release()
{
    gate = false;
    active = false;
}

void Voice::render (SynthEngine& engine, float* left, float* right, int n)
{
    juce::ignoreUnused (engine, left, right, n);
}

float Voice::modulatedValue (const SynthEngine& engine, int parameterIndex) const
{
    // Reads the engine's raw value without adding modOffsets and without a range check, so
    // parameterIndex must lie in 0..numParameters-1.
    return engine.paramValues[parameterIndex];
}

void Voice::fadeOut()
{
    release();
}

void Voice::prepare (double sampleRate)
{
    juce::ignoreUnused (sampleRate);
    gate = false;
    active = false;
}

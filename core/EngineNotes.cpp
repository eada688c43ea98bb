/*
 * Turns note events into voice starts and releases; keys outside 0..127 are ignored.
 */
#include "core/SynthEngine.h"

// Note handling. Stand-in until voice allocation lands: starts and releases voices directly.

void SynthEngine::noteOn (int key, float velocity)
{
    if (key < 0 || key > 127)
        return;
    startNote (key, velocity);
}

void SynthEngine::noteOff (int key)
{
    if (key < 0 || key > 127)
        return;
    releaseNote (key);
}

void SynthEngine::allNotesOff()
{
    for (auto& v : voices)
        if (v.isActive())
            v.release();
    noteStackCount = 0;
}

// Takes the first idle voice, numbered with a rising age; when all voices are busy, the note is
// dropped.
void SynthEngine::startNote (int note, float velocity)
{
    for (auto& v : voices)
        if (! v.isActive())
        {
            v.start (*this, note, velocity, ++voiceAgeCounter, -1.0f);
            return;
        }
}

// Releases every active voice holding this note, so a key played twice is released in full.
void SynthEngine::releaseNote (int note)
{
    for (auto& v : voices)
        if (v.isActive() && v.note == note)
            v.release();
}

void SynthEngine::removeFromNoteStack (int note)
{
    juce::ignoreUnused (note);
}

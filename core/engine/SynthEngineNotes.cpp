#include "core/MusicTables.h"
#include "core/engine/SynthEngine.h"

// Note handling: chord memory, the held-note stack, voice allocation per voice mode and the glide
// start. The glide itself runs in the voice.

namespace
{
constexpr float glideThreshold = 0.0005f;
}

void SynthEngine::noteOn (int key, float velocity)
{
    if (key < 0 || key > 127)
        return;

    int* notes = chordNotes[key];
    int count = 0;
    if (switchOn (ParamIndex::chordOn))
    {
        const auto& intervals = chordIntervals ((int) paramValues[ParamIndex::chordType]);
        const int spread = (int) paramValues[ParamIndex::chordSpread];
        for (size_t i = 0; i < intervals.size() && count < maxHeldNotes; ++i)
        {
            const int note = key + intervals[i] + ((i % 2) == 1 ? spread * 12 : 0);
            if (note >= 0 && note <= 127)
                notes[count++] = note;
        }
    }
    else
    {
        notes[count++] = key;
    }
    chordNoteCount[key] = count;

    const bool arpOn = switchOn (ParamIndex::arpOn);
    for (int i = 0; i < count; ++i)
    {
        if (arpOn)
            arpNoteEnter (notes[i], velocity);
        else
            startNote (notes[i], velocity);
    }
}

void SynthEngine::noteOff (int key)
{
    if (key < 0 || key > 127)
        return;

    const bool arpOn = switchOn (ParamIndex::arpOn);
    for (int i = 0; i < chordNoteCount[key]; ++i)
    {
        if (arpOn)
            arpNoteLeave (chordNotes[key][i]);
        else
            releaseNote (chordNotes[key][i]);
    }
    chordNoteCount[key] = 0;
}

void SynthEngine::allNotesOff()
{
    for (auto& v : voices)
        v.release();
    noteStackCount = 0;

    releaseArpNotes();
    arpHeldCount = 0;
    arpKeysDown = 0;
    arpLatchPending = false;
    arpPatternLength = 0;

    std::fill (std::begin (chordNoteCount), std::end (chordNoteCount), 0);
}

void SynthEngine::removeFromNoteStack (int note)
{
    for (int i = 0; i < noteStackCount; ++i)
        if (noteStack[i] == note)
        {
            for (int j = i + 1; j < noteStackCount; ++j)
                noteStack[j - 1] = noteStack[j];
            --noteStackCount;
            return;
        }
}

void SynthEngine::startNote (int note, float velocity)
{
    // Newest first; a full stack drops its oldest key.
    removeFromNoteStack (note);
    if (noteStackCount == maxHeldNotes)
        --noteStackCount;
    for (int i = noteStackCount; i > 0; --i)
        noteStack[i] = noteStack[i - 1];
    noteStack[0] = note;
    ++noteStackCount;

    const auto mode = choiceOf<VoiceMode> (paramValues[ParamIndex::voiceMode]);
    const bool glideOn = paramValues[ParamIndex::glide] > glideThreshold;
    Voice* chosen = nullptr;
    float glideFrom = -1.0f;

    if (mode == VoiceMode::mono || mode == VoiceMode::legato)
    {
        for (int i = 1; i < numVoices; ++i)
            if (voices[i].gate)
                voices[i].release();

        Voice& first = voices[0];
        if (mode == VoiceMode::legato && first.isActive() && first.gate)
        {
            first.note = note;   // legato: envelopes and LFOs run on, the pitch glides over
            lastNote = note;
            return;
        }

        if (glideOn)
            glideFrom = first.isActive() ? first.pitch : (lastNote >= 0 ? (float) lastNote : -1.0f);
        chosen = &first;
    }
    else
    {
        for (auto& v : voices)
            if (v.isActive() && v.note == note)
            {
                chosen = &v;
                break;
            }

        if (chosen == nullptr)
            for (auto& v : voices)
                if (! v.isActive())
                {
                    chosen = &v;
                    break;
                }

        if (chosen == nullptr)
            for (auto& v : voices)
                if (! v.gate && (chosen == nullptr || v.age < chosen->age))
                    chosen = &v;

        if (chosen == nullptr)
            for (auto& v : voices)
                if (chosen == nullptr || v.age < chosen->age)
                    chosen = &v;

        if (glideOn && lastNote >= 0)
            glideFrom = (float) lastNote;
    }

    ++voiceAgeCounter;
    chosen->start (*this, note, velocity, voiceAgeCounter, glideFrom);
    lastNote = note;
}

void SynthEngine::releaseNote (int note)
{
    removeFromNoteStack (note);

    const auto mode = choiceOf<VoiceMode> (paramValues[ParamIndex::voiceMode]);
    const bool monophonic = mode == VoiceMode::mono || mode == VoiceMode::legato;
    if (monophonic)
    {
        Voice& first = voices[0];
        if (first.gate && first.note == note)
        {
            if (noteStackCount == 0)
                first.release();
            else
            {
                // Back to the newest key still held, without a new attack.
                first.note = noteStack[0];
                lastNote = noteStack[0];
            }
        }
    }

    for (int i = monophonic ? 1 : 0; i < numVoices; ++i)
        if (voices[i].gate && voices[i].note == note)
            voices[i].release();
}

void SynthEngine::prepareKeepingNotes (double newSampleRate)
{
    if (! prepared)
    {
        prepare (newSampleRate);
        return;
    }
    // A held note must come back at the level it had, without a step: started again, it would
    // fall back to the start of its attack, draw new phases and leave the effects' tails behind.
    // So nothing starts again: every sounding voice (held or releasing) and the rack go on where
    // they were, and only what depends on the rate follows the new one. The master gain goes on
    // from where it stood too.
    sampleRate = newSampleRate;
    for (auto& v : voices)
    {
        if (v.isActive())
            v.changeRate (sampleRate);
        else
            v.prepare (sampleRate);
    }
    fx.changeRate ((float) sampleRate);
}

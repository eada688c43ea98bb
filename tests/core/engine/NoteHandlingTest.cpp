/*
 * Checks how SynthEngine turns note-ons and note-offs into voices. The cases cover the key range,
 * chord memory with spread, poly voice stealing, reuse of a releasing voice, mono and legato modes
 * built on a newest-first note stack, glide and all-notes-off. The fixture helpers only read
 * engine state: which voice plays a note, and a copy of the note stack. Several tests depend on
 * voice order, since voices are filled from index 0 and stealing picks by start age.
 */
#include "core/engine/SynthEngine.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
struct NoteHandling : EngineFixture
{
    std::vector<int> gatedNotes() const
    {
        std::vector<int> notes;
        for (const auto& v : engine.voices)
            if (v.gate)
                notes.push_back (v.note);
        return notes;
    }
    // Returns the first active voice, in index order, holding the note, or −1 if none does.
    int voiceIndexPlaying (int note) const
    {
        for (int i = 0; i < SynthEngine::numVoices; ++i)
            if (engine.voices[i].isActive() && engine.voices[i].note == note)
                return i;
        return -1;
    }
    // Copies the first noteStackCount entries; index 0 is the newest key.
    std::vector<int> stack() const { return { engine.noteStack, engine.noteStack + engine.noteStackCount }; }
};
} // namespace

TEST_F (NoteHandling, OutOfRangeKeysAreIgnored)
{
    // −1 and 128 are outside MIDI's 0–127: they start no voice, push nothing, and the stray
    // noteOff is ignored.
    engine.noteOn (-1, 1.0f);
    engine.noteOn (128, 1.0f);
    engine.noteOff (128);
    EXPECT_EQ (engine.countActiveVoices(), 0);
    EXPECT_EQ (engine.noteStackCount, 0);
}

TEST_F (NoteHandling, ChordMemoryExpandsKeysWithSpread)
{
    struct Case { const char* chord; int spread; int key; std::vector<int> notes; };
    const auto& chordChoices = parameterTable()[(size_t) ParamIndex::chordType].choices;
    auto chordIndex = [&] (const char* id)
    {
        for (size_t i = 0; i < chordChoices.size(); ++i)
            if (chordChoices[i].id == id)
                return (int) i;
        return -1;
    };
    // Spread 0 gives the plain maj7 60, 64, 67, 71. With spread 1 the second and fourth notes
    // sound an octave up (76, 83). On key 120, notes above 127 are dropped, leaving 120 and 127.
    const Case cases[] = {
        { "maj7", 1, 60, { 60, 76, 67, 83 } },
        { "maj7", 1, 120, { 120, 127 } },
        { "maj7", 0, 60, { 60, 64, 67, 71 } },
        { "octave", 2, 100, { 100, 124 } },
    };
    for (const auto& c : cases)
    {
        SynthEngine e;
        e.prepare (48000.0);
        ASSERT_GE (chordIndex (c.chord), 0) << c.chord;
        e.setParam (ParamIndex::chordOn, 1.0f);
        e.setParam (ParamIndex::chordType, (float) chordIndex (c.chord));
        e.setParam (ParamIndex::chordSpread, (float) c.spread);
        e.noteOn (c.key, 0.8f);
        std::vector<int> started;
        for (int i = 0; i < e.noteStackCount; ++i)
            started.insert (started.begin(), e.noteStack[i]);   // stack is newest first
        EXPECT_EQ (started, c.notes) << c.chord << " spread " << c.spread << " on " << c.key;
        EXPECT_EQ (e.countActiveVoices(), (int) c.notes.size());

        // The note-off releases exactly what the note-on started, even after the chord changed.
        e.setParam (ParamIndex::chordOn, 0.0f);
        e.noteOff (c.key);
        for (const auto& v : e.voices)
            EXPECT_FALSE (v.gate);
        EXPECT_EQ (e.chordNoteCount[c.key], 0);
    }
}

TEST_F (NoteHandling, PolyStealsTheOldestReleasingVoiceThenTheOldestSounding)
{
    // Sixteen keys put note 40 + i on voice i and leave no voice free.
    for (int i = 0; i < 16; ++i)
        engine.noteOn (40 + i, 1.0f);
    EXPECT_EQ (engine.countActiveVoices(), 16);

    // Release two notes; the older of them (43 before 47) is taken.
    engine.noteOff (47);
    engine.noteOff (43);
    engine.noteOn (80, 1.0f);
    // Stealing goes by start age, not release order: 47 was released first, yet 43's voice 3 is
    // taken.
    EXPECT_EQ (voiceIndexPlaying (80), 3);
    EXPECT_EQ (voiceIndexPlaying (47), 7);

    // Next: 47 is the only releasing voice.
    engine.noteOn (81, 1.0f);
    EXPECT_EQ (voiceIndexPlaying (81), 7);

    // None releasing: the oldest sounding voice (40, voice 0).
    engine.noteOn (82, 1.0f);
    // Voices 3 and 7 were retaken, so no voice is releasing; the oldest sounding one is 40 on
    // voice 0.
    EXPECT_EQ (voiceIndexPlaying (82), 0);
    EXPECT_EQ (engine.countActiveVoices(), 16);
}

TEST_F (NoteHandling, RepeatedKeyReusesItsReleasingVoiceFromItsLevel)
{
    // A long release keeps voice 0 sounding after its key is up, with its level between 0 and 1.
    set ("env1_release", 2.0f);
    engine.noteOn (60, 1.0f);
    engine.noteOn (64, 1.0f);
    renderSamples (4800);
    engine.noteOff (60);
    renderSamples (4800);
    const float level = engine.voices[0].envelopes[0].level;
    ASSERT_GT (level, 0.0f);
    ASSERT_LT (level, 1.0f);

    engine.noteOn (60, 1.0f);
    EXPECT_EQ (voiceIndexPlaying (60), 0);
    EXPECT_TRUE (engine.voices[0].gate);
    // The retrigger starts the attack from the current level rather than from zero.
    EXPECT_EQ (engine.voices[0].envelopes[0].startLevel, level);
    EXPECT_EQ (engine.voices[0].envelopes[0].stage, Envelope::attackStage);
}

TEST_F (NoteHandling, MonoReturnsToTheHeldKeyWithoutANewAttack)
{
    // Voice mode 1 is mono and 2 is legato.
    set ("voice_mode", 1.0f);
    engine.noteOn (60, 1.0f);
    renderSamples (2400);
    engine.noteOn (64, 1.0f);
    EXPECT_EQ (engine.voices[0].note, 64);
    EXPECT_EQ (engine.countActiveVoices(), 1);
    renderSamples (2400);
    const auto ageBefore = engine.voices[0].age;

    engine.noteOff (64);
    EXPECT_EQ (engine.voices[0].note, 60);
    EXPECT_TRUE (engine.voices[0].gate);
    // Going back to the held key keeps the age and the envelope stage, so there is no new attack.
    EXPECT_EQ (engine.voices[0].age, ageBefore);   // not restarted
    EXPECT_NE (engine.voices[0].envelopes[0].stage, Envelope::attackStage);
    EXPECT_EQ (engine.lastNote, 60);
    renderSamples (16);
    // Glide is 0 by default, so the pitch jumps to 60 within one sub-block.
    EXPECT_EQ (engine.voices[0].pitch, 60.0f);   // no glide: jumps

    engine.noteOff (60);
    EXPECT_FALSE (engine.voices[0].gate);
    EXPECT_EQ (engine.voices[0].envelopes[0].stage, Envelope::releaseStage);
}

TEST_F (NoteHandling, MonoReleasingAKeyItDoesNotPlayChangesNothing)
{
    set ("voice_mode", 1.0f);
    engine.noteOn (60, 1.0f);
    engine.noteOn (64, 1.0f);
    // Releasing a key that is not playing only removes it from the stack.
    engine.noteOff (60);
    EXPECT_EQ (engine.voices[0].note, 64);
    EXPECT_TRUE (engine.voices[0].gate);
    EXPECT_EQ (stack(), std::vector<int> ({ 64 }));
}

TEST_F (NoteHandling, NineKeysInMonoDropTheFirstForGood)
{
    set ("voice_mode", 1.0f);
    for (int i = 0; i < 9; ++i)
        engine.noteOn (60 + i, 1.0f);
    // The stack holds eight keys; the ninth push dropped 60, the oldest. Index 0 is the newest
    // (68) and index 7 the oldest kept (61).
    EXPECT_EQ (engine.noteStackCount, 8);
    EXPECT_EQ (engine.noteStack[0], 68);
    EXPECT_EQ (engine.noteStack[7], 61);

    for (int i = 8; i >= 2; --i)
        engine.noteOff (60 + i);
    EXPECT_EQ (engine.voices[0].note, 61);
    engine.noteOff (61);
    // 60 left the stack, so releasing 61 ends the gate and the voice stays on 61.
    EXPECT_FALSE (engine.voices[0].gate);   // never returns to 60
    EXPECT_EQ (engine.voices[0].note, 61);
}

TEST_F (NoteHandling, LegatoChangesPitchWithoutRetrigger)
{
    set ("voice_mode", 2.0f);
    set ("glide", 0.1f);
    engine.noteOn (60, 0.5f);
    renderSamples (4800);
    const auto age = engine.voices[0].age;
    const float envTime = engine.voices[0].envelopes[0].time;
    const int stage = engine.voices[0].envelopes[0].stage;

    engine.noteOn (67, 1.0f);
    EXPECT_EQ (engine.voices[0].note, 67);
    EXPECT_EQ (engine.voices[0].age, age);
    // Legato keeps the first key's velocity of 0.5 and ignores the new 1.0.
    EXPECT_EQ (engine.voices[0].velocity, 0.5f);
    EXPECT_EQ (engine.voices[0].envelopes[0].stage, stage);
    EXPECT_EQ (engine.voices[0].envelopes[0].time, envTime);
    renderSamples (480);
    // With glide on, the pitch is partway from 60 to 67 after 480 samples.
    EXPECT_GT (engine.voices[0].pitch, 60.0f);
    EXPECT_LT (engine.voices[0].pitch, 67.0f);

    // After every key is up, a new key restarts voice 0 with an attack, gliding from where it is.
    engine.noteOff (60);
    engine.noteOff (67);
    renderSamples (16);
    const float pitchNow = engine.voices[0].pitch;
    engine.noteOn (72, 1.0f);
    EXPECT_NE (engine.voices[0].age, age);
    EXPECT_EQ (engine.voices[0].envelopes[0].stage, Envelope::attackStage);
    // A new phrase keeps the current pitch as its glide start.
    EXPECT_EQ (engine.voices[0].pitch, pitchNow);
}

TEST_F (NoteHandling, MonoSilencesOtherVoices)
{
    engine.noteOn (50, 1.0f);
    engine.noteOn (52, 1.0f);   // poly: voices 0 and 1
    set ("voice_mode", 1.0f);
    engine.noteOn (55, 1.0f);
    EXPECT_FALSE (engine.voices[1].gate);
    EXPECT_TRUE (engine.voices[0].gate);
    EXPECT_EQ (engine.voices[0].note, 55);
}

TEST_F (NoteHandling, PolyGlideStartsFromTheLastStartedNote)
{
    set ("glide", 0.3f);
    engine.noteOn (48, 1.0f);
    EXPECT_EQ (engine.voices[0].pitch, 48.0f);   // nothing before: no glide
    engine.noteOn (60, 1.0f);
    // In poly mode the new voice glides from the last started note, 48.
    EXPECT_EQ (engine.voices[1].pitch, 48.0f);
    engine.noteOff (48);
    engine.noteOff (60);
    renderSamples (48000);
    // The next phrase glides from the last note of the previous one.
    engine.noteOn (55, 1.0f);
    const int v = voiceIndexPlaying (55);
    ASSERT_GE (v, 0);
    // Even after every voice has ended, the next phrase glides from the previous phrase's last
    // note, 60.
    EXPECT_EQ (engine.voices[v].pitch, 60.0f);
}

TEST_F (NoteHandling, GlideReachesAbout59Point4After300ms)
{
    set ("glide", 0.3f);
    set ("voice_mode", 1.0f);
    engine.noteOn (48, 1.0f);
    engine.noteOn (60, 1.0f);
    renderSamples (14400);
    // 14400 samples is the 300 ms of the name. 59.4 is 11.4 of the 12 semitones, 95% of the way.
    EXPECT_NEAR (engine.voices[0].pitch, 59.4f, 0.05f);
}

TEST_F (NoteHandling, AllNotesOffReleasesRatherThanCuts)
{
    set ("env1_release", 0.5f);
    set ("chord_on", 1.0f);
    for (int key : { 50, 60, 70 })
        engine.noteOn (key, 1.0f);
    renderSamples (480);
    const int sounding = engine.countActiveVoices();
    // With chord memory on, each key starts several voices, so there are more than three.
    ASSERT_GT (sounding, 3);

    engine.allNotesOff();
    // allNotesOff releases; nothing is cut, so the count does not change.
    EXPECT_EQ (engine.countActiveVoices(), sounding);   // still sounding, now in release
    for (const auto& v : engine.voices)
        if (v.isActive())
        {
            EXPECT_FALSE (v.gate);
            EXPECT_EQ (v.envelopes[0].stage, Envelope::releaseStage);
            EXPECT_GT (v.envelopes[0].level, 0.0f);
        }
    EXPECT_EQ (engine.noteStackCount, 0);
    for (int key : { 50, 60, 70 })
        EXPECT_EQ (engine.chordNoteCount[key], 0);

    // After 48000 more samples the 0.5 release has ended every voice.
    renderSamples (48000);
    EXPECT_EQ (engine.countActiveVoices(), 0);
}

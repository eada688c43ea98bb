/*
 * Checks prepareKeepingNotes, which re-prepares the engine at a new sample rate (48000 to 44100)
 * while keys are held. Notes whose keys are still down must stay gated and audible, keys already
 * let go must not come back, and later note-offs must still silence everything. The helpers render
 * in 256-sample blocks and return the left channel, collect the gated notes as a multiset, and
 * measure RMS level.
 */
#include "core/engine/SynthEngine.h"
#include "tests/support/EngineSetup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

// The audio device starts again (another buffer size or sample rate) while keys are held: the
// engine is prepared again, and what the keys hold sounds on.
namespace
{
// Renders `seconds` at the engine's rate in blocks of 256; returns the left channel.
std::vector<float> renderSeconds (SynthEngine& engine, double seconds)
{
    std::vector<float> out;
    float left[256], right[256];
    // n counts down, so the last block is the remainder: 0.2 s at 44100 is 8820 samples, which is
    // 34 blocks of 256 and then 116.
    for (int n = (int) (seconds * engine.sampleRate); n > 0; n -= 256)
    {
        const int m = std::min (n, 256);
        engine.render (left, right, m);
        out.insert (out.end(), left, left + m);
    }
    return out;
}

std::multiset<int> gatedNotes (const SynthEngine& engine)
{
    std::multiset<int> notes;
    for (const auto& v : engine.voices)
        if (v.gate && v.isActive())
            notes.insert (v.note);
    return notes;
}

double rms (const std::vector<float>& x)
{
    double sum = 0.0;
    for (auto s : x)
        sum += (double) s * s;
    // max with 1 keeps an empty vector from dividing by zero; its RMS is 0.
    return std::sqrt (sum / (double) std::max<size_t> (x.size(), 1));
}
} // namespace

TEST (PrepareKeepingNotes, HeldKeysSoundOnReleasedOnesDoNotAndReleaseStillEndsThem)
{
    struct Case
    {
        const char* what;
        VoiceMode mode;
        std::vector<int> pressed, releasedBefore;
        std::multiset<int> gatedAfter;
    };
    // Ten keys are more than the note stack lists, so the kept gates must come from the voices
    // themselves. The multiset would show a note gated twice.
    const Case cases[] {
        { "two keys, one let go", VoiceMode::poly, { 60, 64 }, { 64 }, { 60 } },
        { "ten keys: more than the note stack lists", VoiceMode::poly, { 60, 61, 62, 63, 64, 65, 66, 67, 68, 69 }, {},
          { 60, 61, 62, 63, 64, 65, 66, 67, 68, 69 } },
        { "mono: the newest key", VoiceMode::mono, { 60, 64 }, {}, { 64 } },
        { "mono: back on the key still held", VoiceMode::mono, { 60, 64 }, { 64 }, { 60 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto owner = std::make_unique<SynthEngine>();
        auto& engine = *owner;
        engine.prepare (48000.0);
        enginetest::setParam (engine, "voice_mode", (float) c.mode);
        for (int key : c.pressed)
            engine.noteOn (key, 0.8f);
        renderSeconds (engine, 0.2);
        for (int key : c.releasedBefore)
            engine.noteOff (key);
        renderSeconds (engine, 0.05);

        engine.prepareKeepingNotes (44100.0);
        EXPECT_EQ (engine.sampleRate, 44100.0);
        renderSeconds (engine, 0.2);
        EXPECT_EQ (gatedNotes (engine), c.gatedAfter);
        // Above 1e-3 RMS shows the held notes really sound after the re-prepare, not just stay
        // gated.
        EXPECT_GT (rms (renderSeconds (engine, 0.1)), 1.0e-3);

        for (int key : c.pressed)
            engine.noteOff (key);
        // Three seconds lets every release finish before the quiet check.
        renderSeconds (engine, 3.0);
        EXPECT_LT (rms (renderSeconds (engine, 0.2)), 1.0e-4) << "a note that sounded on did not end with its key";
    }
}

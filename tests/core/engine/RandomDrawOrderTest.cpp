#include "core/ParameterChoices.h"
#include "core/engine/SynthEngine.h"
#include "tests/support/EngineSetup.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The notes a random arpeggio plays over its first steps at one rate, with noise sounding and
// the voices' LFOs ending cycles between the steps.
std::vector<int> randomArpAt (double rate, int block)
{
    SynthEngine engine;
    engine.prepare (rate);
    using enginetest::setParam;
    setParam (engine, "arp_on", 1.0f);
    setParam (engine, "arp_mode", (float) ArpMode::random);
    setParam (engine, "noise_on", 1.0f);
    setParam (engine, "lfo1_shape", (float) LfoWave::sampleHold);
    setParam (engine, "lfo1_rate", 13.7f);
    setParam (engine, "lfo2_rate", 5.3f);
    std::vector<float> left ((size_t) block), right ((size_t) block);
    engine.render (left.data(), right.data(), block);   // the arpeggiator is taken up at a render's start
    for (int note : { 48, 55, 60, 63, 67, 70, 74 })
        engine.noteOn (note, 0.8f);

    std::vector<int> notes;
    auto before = engine.voiceAgeCounter;
    for (int i = 0; notes.size() < 24 && i < (int) (rate * 20.0) / block; ++i)
    {
        engine.render (left.data(), right.data(), block);
        if (engine.voiceAgeCounter != before)
        {
            before = engine.voiceAgeCounter;
            notes.insert (notes.end(), engine.arpPlaying, engine.arpPlaying + engine.arpPlayingCount);
        }
    }
    return notes;
}
} // namespace

TEST (RandomDrawOrder, ARandomArpeggioPlaysTheSameNotesAtEveryRateAndBlockSize)
{
    // Per-sample noise and LFO cycle ends draw random numbers too; they must not move what the
    // arpeggiator draws, or the same patch plays another melody at another rate.
    const auto reference = randomArpAt (48000.0, 256);
    ASSERT_EQ (reference.size(), 24u);
    struct Case { double rate; int block; };
    for (const auto& c : { Case { 44100.0, 256 }, Case { 96000.0, 256 }, Case { 48000.0, 37 }, Case { 192000.0, 512 } })
        EXPECT_EQ (randomArpAt (c.rate, c.block), reference) << c.rate << " Hz, blocks of " << c.block;
}

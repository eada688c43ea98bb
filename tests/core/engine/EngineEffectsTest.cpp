/*
 * Checks how the engine feeds global modulation to its effect chain and keeps that chain bounded.
 * preparedEngine builds a ready engine, and runEffects sends a zeroed block through
 * processEffects. fxModulationOf reads the engine's array of per-parameter effect offsets, which
 * starts at fxFirst. The tests cover which sources and destinations count, LFO offsets refreshed
 * each block, bit-exact bypass when every effect is off, and finite output with no allocation
 * across rates, odd block sizes and extreme settings.
 */
#include "tests/support/AllocationCounter.h"
#include "tests/support/EffectHarness.h"

#include "core/ModSource.h"
#include "core/dsp/LfoShapeValue.h"
#include "core/engine/SynthEngine.h"

#include "tests/support/EngineSetup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace fxtest;

using enginetest::setParam;

namespace
{
// fxModulation covers only the effect parameters, so the index is shifted down by fxFirst; id must
// name an effect parameter.
float fxModulationOf (const SynthEngine& engine, const char* id)
{
    return engine.fxModulation[parameterIndexOf (id) - ParamIndex::fxFirst];
}

// Returns an engine already prepared at the given rate, owned by a unique_ptr.
std::unique_ptr<SynthEngine> preparedEngine (double rate = 48000.0)
{
    auto engine = std::make_unique<SynthEngine>();
    engine->prepare (rate);
    return engine;
}

// The block starts as silence and its output is discarded; callers inspect only the engine's state
// afterwards.
void runEffects (SynthEngine& engine, int n)
{
    std::vector<float> left ((size_t) n), right ((size_t) n);
    engine.processEffects (left.data(), right.data(), n, 0.0);
}
} // namespace

TEST (EngineEffects, GlobalSourcesModulateEffectParameters)
{
    auto engine = preparedEngine();
    setParam (*engine, "macro1", 0.8f);
    engine->modWheel = 0.5f;
    engine->aftertouch = 0.25f;
    enginetest::route (*engine, 1, modMacro1, "eq_mid", 0.5f);
    enginetest::route (*engine, 2, modModWheel, "eq_mid", 0.2f);     // sums add up on one destination
    enginetest::route (*engine, 3, modAftertouch, "cmp_gain", -1.0f);
    setParam (*engine, "eq_on", 1.0f);
    runEffects (*engine, 64);

    // macro1 0.8 x 0.5 plus the mod wheel 0.5 x 0.2 gives 0.5 on eq_mid; aftertouch 0.25 x -1
    // gives -0.25 on cmp_gain.
    EXPECT_FLOAT_EQ (fxModulationOf (*engine, "eq_mid"), 0.8f * 0.5f + 0.5f * 0.2f);
    EXPECT_FLOAT_EQ (fxModulationOf (*engine, "cmp_gain"), -0.25f);
    EXPECT_FLOAT_EQ (fxModulationOf (*engine, "eq_low"), 0.0f);

    // The EQ was designed for the modulated value: 0 dB sits at mid-travel, +0.5 of travel is +15 dB.
    EXPECT_FLOAT_EQ (engine->fx.eq.designedFor[2], 15.0f);
    EXPECT_FLOAT_EQ (engine->fx.eq.designedFor[0], 0.0f);

    // Live modulation carries the effect offsets.
    std::vector<float> live (numParameters);
    engine->getLiveModulation (live.data());
    // The live value is the normalised offset of 0.5, not the 15 dB it was designed to.
    EXPECT_FLOAT_EQ (live[(size_t) parameterIndexOf ("eq_mid")], 0.5f);
}

TEST (EngineEffects, PerVoiceSourcesAndVoiceDestinationsAreIgnored)
{
    auto engine = preparedEngine();
    setParam (*engine, "macro1", 1.0f);
    const int perVoice[] { modEnv1, modEnv4, modVelocity, modNote, modNoteRandom };
    int slot = 0;
    // Envelope, velocity, note and note-random sources are each routed at full depth to an effect
    // parameter, and none of them may count.
    for (int source : perVoice)
        enginetest::route (*engine, 1 + slot++, source, "eq_mid", 1.0f);
    // A global source aimed at voice parameters belongs to the voices, not here.
    enginetest::route (*engine, 1 + slot++, modMacro1, "flt_cutoff", 1.0f);
    enginetest::route (*engine, 1 + slot++, modMacro1, "lfo1_rate", 1.0f);
    enginetest::route (*engine, 1 + slot++, modMacro1, "arp_gate", 1.0f);
    setParam (*engine, "eq_on", 1.0f);
    // A note is playing, so the per-voice sources have values to read; the offsets must still stay
    // at zero.
    engine->noteOn (60, 1.0f);
    runEffects (*engine, 128);

    for (float m : engine->fxModulation)
        EXPECT_EQ (m, 0.0f);
    EXPECT_EQ (engine->fx.eq.designedFor[2], 0.0f);
}

TEST (EngineEffects, LfoModulationFollowsTheGlobalLfoAtEachBlock)
{
    auto engine = preparedEngine();
    // With the saw-up LFO at 40 Hz, each 64-sample block moves it 40 x 64 / 48000 of a cycle,
    // about 0.053, so the offset differs every block.
    setParam (*engine, "lfo2_shape", 2.0f);   // saw up
    setParam (*engine, "lfo2_rate", 40.0f);
    enginetest::route (*engine, 1, modLfo2, "rev_mix", 0.5f);
    std::vector<float> left (64), right (64);
    float previous = -2.0f;
    int changes = 0;
    for (int block = 0; block < 20; ++block)
    {
        engine->render (left.data(), right.data(), 64);
        // The offset must equal the LFO's shape value at its current phase times the 0.5 depth,
        // taken after each render.
        const float expected = lfoShapeValue (LfoWave::sawUp, engine->lfoPhase[1], engine->lfoHeld[1], nullptr) * 0.5f;
        EXPECT_FLOAT_EQ (fxModulationOf (*engine, "rev_mix"), expected);
        changes += fxModulationOf (*engine, "rev_mix") != previous;
        previous = fxModulationOf (*engine, "rev_mix");
    }
    // All 20 blocks count as changes, including the first, since previous starts at -2, outside
    // any offset.
    EXPECT_EQ (changes, 20);

    // A custom shape reads the engine's table for that LFO.
    float table[LfoTableHandoff::size];
    std::fill (std::begin (table), std::end (table), 0.6f);
    // Table index 1 belongs to lfo2. A flat table of 0.6 times the depth of 0.5 gives 0.3.
    engine->writeLfoTable (1, table);
    setParam (*engine, "lfo2_shape", 6.0f);
    engine->render (left.data(), right.data(), 64);
    EXPECT_FLOAT_EQ (fxModulationOf (*engine, "rev_mix"), 0.3f);
}

TEST (EngineEffects, AllEffectsOffLeavesTheBlockBitExact)
{
    auto engine = preparedEngine();
    setParam (*engine, "macro2", 1.0f);
    // No effect is switched on, yet one is being modulated.
    enginetest::route (*engine, 1, modMacro2, "dly_mix", 1.0f);   // modulation of an effect that is off
    for (int n : { 1, 63, 64, 65, 200 })
    {
        auto left = testNoise (n, 1.0f), right = testNoise (n, 1.0f, 77u);
        const auto leftIn = left, rightIn = right;
        engine->processEffects (left.data(), right.data(), n, 0.0);
        // memcmp compares the raw bits, so even a sign change on zero would fail.
        EXPECT_EQ (0, std::memcmp (left.data(), leftIn.data(), (size_t) n * sizeof (float))) << n;
        EXPECT_EQ (0, std::memcmp (right.data(), rightIn.data(), (size_t) n * sizeof (float))) << n;
    }
}

TEST (EngineEffects, EveryEffectStaysFiniteAcrossRatesAndOddBlocksWithoutAllocating)
{
    {
        // The counter sees this thread's allocations.
        volatile size_t size = 16;
        const auto before = allocationsOnThisThread();
        std::vector<float> probe (size);
        ASSERT_GT (allocationsOnThisThread(), before);
    }
    const char* const onSwitches[] { "dist_on", "frc_on", "cho_on", "fla_on", "pha_on", "hyp_on",
                                     "fsh_on", "res_on", "dly_on", "rev_on", "eq_on", "cmp_on" };
    // Settings from gentle to extreme; every effect parameter at its minimum, default and maximum.
    enum class Setting { minimum, defaults, maximum };
    for (double rate : { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        for (Setting setting : { Setting::minimum, Setting::defaults, Setting::maximum })
        {
            auto engine = preparedEngine (rate);
            const auto& table = parameterTable();
            // Every effect parameter is set to the same extreme, including the switches in that
            // range; the switches are then turned back on below.
            for (int p = ParamIndex::fxFirst; p < ParamIndex::fxFirst + ParamIndex::fxCount; ++p)
            {
                const auto& info = table[(size_t) p];
                engine->setParam (p, setting == Setting::minimum ? info.minValue
                                     : setting == Setting::maximum ? info.maxValue : info.defaultValue);
            }
            for (const char* on : onSwitches)
                setParam (*engine, on, 1.0f);
            // cmp_mode 1 is used for both extremes and 0 for the defaults.
            setParam (*engine, "cmp_mode", setting == Setting::defaults ? 0.0f : 1.0f);
            setParam (*engine, "macro1", 1.0f);
            enginetest::route (*engine, 1, modMacro1, "eq_mid_freq", 1.0f);
            enginetest::route (*engine, 2, modLfo1, "res_decay", 1.0f);
            // The note stack is filled by hand with the lowest, highest and middle notes, without
            // calling noteOn.
            engine->noteStack[0] = 0;
            engine->noteStack[1] = 127;
            engine->noteStack[2] = 64;
            engine->noteStackCount = 3;
            // The tempo is 1 BPM for the minimum setting and 300 BPM otherwise.
            engine->tempo = setting == Setting::minimum ? 1.0f : 300.0f;

            const auto noise = testNoise (8192, 2.0f);
            std::vector<float> left (noise), right (noise);
            // Reversing the right channel makes the two sides of the loud noise differ.
            std::reverse (right.begin(), right.end());
            const auto before = allocationsOnThisThread();
            int offset = 0;
            // The sizes add up to 2710 samples, which fits in the 8192-sample buffer.
            for (int n : { 1, 7, 63, 64, 65, 127, 333, 2047, 3 })
            {
                if (offset + n > (int) left.size())
                    break;
                engine->processEffects (left.data() + offset, right.data() + offset, n, 0.0);
                offset += n;
            }
            EXPECT_EQ (allocationsOnThisThread(), before) << rate;
            for (int i = 0; i < offset; ++i)
            {
                ASSERT_TRUE (std::isfinite (left[(size_t) i]) && std::isfinite (right[(size_t) i]))
                    << rate << " Hz, setting " << (int) setting << ", sample " << i;
                ASSERT_LT (std::abs (left[(size_t) i]) + std::abs (right[(size_t) i]), 1000.0f);
            }
        }
    }
}

#include "tests/support/AllocationCounter.h"
#include "tests/support/EngineSetup.h"

#include "core/ModSource.h"
#include "core/ParameterChoices.h"
#include "core/dsp/Oscillator.h"
#include "core/dsp/VoiceFilter.h"
#include "core/engine/SynthEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using enginetest::route;
using enginetest::setParam;

// The densest voices the instrument allows (three oscillators of sixteen unison voices with two
// warps each, sub, noise, both filters running side by side across the voices) allocate nothing
// while they play, while notes are stolen, tables switch and a new modulation slot is routed, and
// their output stays finite.
TEST (DenseVoices, PlayWithoutAllocatingAndStayFiniteAtEveryRate)
{
    struct Warps
    {
        int first, second;
    };
    const char* const oscillators[] { "osc_a_", "osc_b_", "osc_c_" };
    const Warps warps[] { { warpFold, warpFmA }, { warpSync, warpMirror }, { warpPwm, warpAmSub } };

    for (double rate : { 44100.0, 48000.0, 96000.0 })
    {
        SynthEngine engine;
        for (int o = 0; o < 3; ++o)
        {
            const juce::String prefix (oscillators[o]);
            setParam (engine, (prefix + "on").toRawUTF8(), 1.0f);
            setParam (engine, (prefix + "unison").toRawUTF8(), 16.0f);
            setParam (engine, (prefix + "detune").toRawUTF8(), 1.0f);
            setParam (engine, (prefix + "warp1").toRawUTF8(), (float) warps[o].first);
            setParam (engine, (prefix + "warp1_amt").toRawUTF8(), 0.7f);
            setParam (engine, (prefix + "warp2").toRawUTF8(), (float) warps[o].second);
            setParam (engine, (prefix + "warp2_amt").toRawUTF8(), 0.5f);
        }
        setParam (engine, "sub_on", 1.0f);
        setParam (engine, "noise_on", 1.0f);
        setParam (engine, "flt_type", (float) VoiceFilter::ladder24);
        setParam (engine, "flt_drive", 1.0f);
        setParam (engine, "flt_reso", 0.9f);
        setParam (engine, "flt2_on", 1.0f);
        setParam (engine, "flt2_type", (float) VoiceFilter::formant);
        route (engine, 1, modEnv2, "flt_cutoff", 0.6f);
        route (engine, 2, modLfo1, "osc_a_pos", 0.5f);
        engine.prepare (rate);

        std::vector<float> left (4096), right (4096);
        for (int i = 0; i < SynthEngine::numVoices; ++i)
            engine.noteOn (24 + 6 * i, 0.9f);
        engine.render (left.data(), right.data(), 512);

        // Looked up before counting: finding a parameter by its id builds a string.
        const int tableParam = parameterIndexOf ("osc_c_table");
        const int slot3 = ParamIndex::modSlot1 + 2 * ParamIndex::modSlotStride;
        const float lfo5Target = (float) destinationChoice (parameterIndexOf ("osc_b_detune"));

        const auto before = allocationsOnThisThread();
        int rendered = 0;
        int step = 0;
        for (int n : { 1, 15, 16, 17, 255, 256, 1000, 3 })
        {
            if (step == 2)
                engine.noteOn (127, 1.0f);   // a seventeenth note steals a voice
            if (step == 4)
                engine.setParam (tableParam, (float) OscTable::pulse);
            if (step == 5)
            {
                engine.setParam (slot3 + ParamIndex::modSrc, (float) modLfo5);
                engine.setParam (slot3 + ParamIndex::modDst, lfo5Target);
                engine.setParam (slot3 + ParamIndex::modAmt, 0.8f);
            }
            engine.render (left.data() + rendered, right.data() + rendered, n);
            rendered += n;
            ++step;
        }
        EXPECT_EQ (allocationsOnThisThread(), before) << rate;

        for (int i = 0; i < rendered; ++i)
            ASSERT_TRUE (std::isfinite (left[(size_t) i]) && std::isfinite (right[(size_t) i]))
                << rate << " Hz, sample " << i;
    }
}

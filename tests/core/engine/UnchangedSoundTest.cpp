#include "core/dsp/Oscillator.h"
#include "core/engine/SynthEngine.h"
#include "tests/support/EngineSetup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

// What needs no protection against folding plays exactly as it always did: unwarped oscillators
// at any pitch, warped ones at notes low enough that their harmonics fit, and the sub below the
// pitch where it reads band-limited cycles. Each case's output is hashed bit for bit and compared
// with the hash the engine gave before oscillators could run at a higher internal rate.
namespace
{
uint64_t soundHashOf (const std::vector<float>& samples)
{
    uint64_t h = 1469598103934665603ull;   // FNV-1a
    for (float x : samples)
    {
        uint32_t bits;
        std::memcpy (&bits, &x, sizeof bits);
        for (int b = 0; b < 4; ++b)
        {
            h ^= (bits >> (8 * b)) & 0xffu;
            h *= 1099511628211ull;
        }
    }
    return h;
}

struct SoundCase
{
    std::string name;
    std::function<void (SynthEngine&)> setUp;
    int note;
};

uint64_t renderDigest (const SoundCase& c)
{
    SynthEngine engine;
    engine.prepare (48000.0);
    c.setUp (engine);
    engine.noteOn (c.note, 0.8f);
    std::vector<float> out;
    float left[256], right[256];
    // Blocks of every size up to 256 in turn, so partial control steps are covered too.
    const int sizes[] = { 256, 16, 7, 100, 1, 33, 256, 64 };
    for (int round = 0; round < 3; ++round)
        for (int n : sizes)
        {
            std::fill (left, left + n, 0.0f);
            std::fill (right, right + n, 0.0f);
            engine.render (left, right, n);
            out.insert (out.end(), left, left + n);
            out.insert (out.end(), right, right + n);
        }
    return soundHashOf (out);
}

void setSoundParam (SynthEngine& e, const char* id, float v) { enginetest::setParam (e, id, v); }

// Osc A warped by slot 1 with B, C, the sub and the noise on as sources.
std::function<void (SynthEngine&)> warpedA (int mode, float amount)
{
    return [mode, amount] (SynthEngine& e)
    {
        setSoundParam (e, "osc_a_pos", 2.0f / 3.0f);
        setSoundParam (e, "osc_a_unison", 3.0f);
        for (const char* id : { "osc_b_on", "osc_c_on", "sub_on", "noise_on" })
            setSoundParam (e, id, 1.0f);
        setSoundParam (e, "osc_c_oct", 1.0f);
        setSoundParam (e, "osc_a_warp1", (float) mode);
        setSoundParam (e, "osc_a_warp1_amt", amount);
    };
}

std::vector<SoundCase> soundCases()
{
    std::vector<SoundCase> cases;
    const auto unwarpedSaw = [] (SynthEngine& e)
    {
        setSoundParam (e, "osc_a_pos", 2.0f / 3.0f);
        setSoundParam (e, "osc_a_unison", 7.0f);
        setSoundParam (e, "osc_a_detune", 0.4f);
        setSoundParam (e, "osc_b_on", 1.0f);
        setSoundParam (e, "osc_b_oct", 1.0f);
    };
    for (int note : { 36, 84, 108 })
        cases.push_back ({ "unwarped saws note " + std::to_string (note), unwarpedSaw, note });
    cases.push_back ({ "default patch note 96", [] (SynthEngine&) {}, 96 });
    for (int mode = warpSync; mode < numWarpModes; ++mode)
        cases.push_back ({ "warp " + std::to_string (mode) + " note 48", warpedA (mode, 0.6f), 48 });
    cases.push_back ({ "sync and fold note 62", warpedA (warpSync, 1.0f), 62 });
    for (int shape : { 2, 3 })
        cases.push_back ({ "sub shape " + std::to_string (shape) + " note 52",
                           [shape] (SynthEngine& e)
                           {
                               setSoundParam (e, "sub_on", 1.0f);
                               setSoundParam (e, "sub_shape", (float) shape);
                           },
                           52 });
    return cases;
}
} // namespace

TEST (UnchangedSound, LowNotesAndUnwarpedOscillatorsRenderBitForBit)
{
    // Hashes of the same renders made before oscillators could run at a higher internal rate;
    // the cases with noise on were hashed again when the noise came to draw from its voice's own
    // stream, the warped ones when the offset blocker after a warp gained its second section and
    // an oscillator came to hear a later one a fixed time late (the same at whole 16-sample steps,
    // not in the shorter steps this render also takes).
    const std::map<std::string, uint64_t> before {
        { "unwarped saws note 36", 0xcd5399ade7b0872full },
        { "unwarped saws note 84", 0xd897f390ab3ee196ull },
        { "unwarped saws note 108", 0xebd0486a87abef97ull },
        { "default patch note 96", 0xe950d96fde7b4c9bull },
        { "warp 1 note 48", 0x133ef1012c085e0full },
        { "warp 2 note 48", 0x2175f9f1e42d1ab7ull },
        { "warp 3 note 48", 0x03f5424af3897f1bull },
        { "warp 4 note 48", 0xba4c8f3741699684ull },
        { "warp 5 note 48", 0x9d1580f812798e39ull },
        { "warp 6 note 48", 0xac8c2415d1eda511ull },
        { "warp 7 note 48", 0xd7990d5c3c02991eull },
        { "warp 8 note 48", 0x6a0d14fb9a35d743ull },
        { "warp 9 note 48", 0x8cae4bc76b61c563ull },
        { "warp 10 note 48", 0xf895cf317232b62bull },
        { "warp 11 note 48", 0x78b7de54c91fd62full },
        { "warp 12 note 48", 0x86418689bece4a30ull },
        { "warp 13 note 48", 0xbb00a02e543cafaeull },
        { "warp 14 note 48", 0xf7f9ebf1fdcf190cull },
        { "warp 15 note 48", 0xaca76667710f3d8cull },
        { "warp 16 note 48", 0x033121cc0031da75ull },
        { "warp 17 note 48", 0xe37e0b51d78c7e5bull },
        { "warp 18 note 48", 0x526688edfba8092full },
        { "warp 19 note 48", 0xb3d96e67bba9fb43ull },
        { "warp 20 note 48", 0xb53988a03bbb1c42ull },
        { "warp 21 note 48", 0xeb1db7012ca612dbull },
        { "sync and fold note 62", 0x138afe45d6d153e7ull },
        { "sub shape 2 note 52", 0xc5a4a53473297117ull },
        { "sub shape 3 note 52", 0xcdab532ed407f80bull },
    };
    for (const auto& c : soundCases())
    {
        ASSERT_EQ (before.count (c.name), 1u) << c.name;
        EXPECT_EQ (renderDigest (c), before.at (c.name)) << c.name;
    }
}

#include "core/ModSource.h"
#include "core/engine/SynthEngine.h"
#include "tests/support/EngineSetup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

// The engine skips what nothing hears: the shape of an LFO no slot reads, the per-sample levels of
// envelopes 2-4. None of it may be heard or seen: a patch renders bit for bit the same whether or
// not the work is done, and a source routed later starts exactly where it would have been had it
// been evaluated all along.
namespace
{
using enginetest::route;
using enginetest::setParam;

// Two engines with the same patch; `watched` has an extra slot that reads the source with amount 0,
// which forces the evaluation but adds exactly nothing.
struct Pair
{
    std::unique_ptr<SynthEngine> plain = std::make_unique<SynthEngine>();
    std::unique_ptr<SynthEngine> watched = std::make_unique<SynthEngine>();

    template <typename F>
    void both (F&& f)
    {
        f (*plain);
        f (*watched);
    }

    // Renders blocks of the given lengths through both and requires identical output.
    void renderSame (std::initializer_list<int> lengths, const char* when)
    {
        std::vector<float> l1 (512), r1 (512), l2 (512), r2 (512);
        for (int n : lengths)
        {
            plain->render (l1.data(), r1.data(), n);
            watched->render (l2.data(), r2.data(), n);
            ASSERT_EQ (std::memcmp (l1.data(), l2.data(), (size_t) n * sizeof (float)), 0) << when;
            ASSERT_EQ (std::memcmp (r1.data(), r2.data(), (size_t) n * sizeof (float)), 0) << when;
        }
    }
};

void commonPatch (SynthEngine& e)
{
    setParam (e, "osc_a_unison", 3.0f);
    setParam (e, "osc_a_table", 1.0f);
    setParam (e, "flt_type", 4.0f);   // ladder
    setParam (e, "flt_cutoff", 900.0f);
    setParam (e, "flt_reso", 0.5f);
    // LFO 5: sample and hold (draws at every wrap), free-running; LFO 6: drawn shape, retriggered;
    // LFO 7: one-shot sine.
    setParam (e, "lfo5_shape", 5.0f);
    setParam (e, "lfo5_rate", 7.3f);
    setParam (e, "lfo6_shape", 6.0f);
    setParam (e, "lfo6_rate", 3.1f);
    setParam (e, "lfo6_retrig", 1.0f);
    setParam (e, "lfo7_shape", 0.0f);
    setParam (e, "lfo7_rate", 11.0f);
    setParam (e, "lfo7_oneshot", 1.0f);
    setParam (e, "env2_attack", 0.05f);
    setParam (e, "env2_decay", 0.2f);
    setParam (e, "env2_sustain", 0.4f);
    setParam (e, "env3_attack", 0.3f);
    route (e, 1, modLfo1, "osc_a_pos", 0.4f);   // something is modulated all the time
    e.prepare (48000.0);
}
} // namespace

TEST (SkippedWork, UnreadLfosAndEnvelopesAreNeitherHeardNorLost)
{
    Pair pair;
    pair.both (commonPatch);
    // The watched engine reads LFOs 5-7 and envelopes 2-3, each with amount 0.
    route (*pair.watched, 2, modLfo5, "flt_cutoff", 0.0f);
    route (*pair.watched, 3, modLfo6, "osc_a_pan", 0.0f);
    route (*pair.watched, 4, modLfo7, "osc_a_level", 0.0f);
    route (*pair.watched, 5, modEnv2, "flt_reso", 0.0f);
    route (*pair.watched, 6, modEnv3, "osc_a_detune", 0.0f);

    pair.both ([] (SynthEngine& e) { e.noteOn (48, 0.9f); e.noteOn (55, 0.7f); });
    pair.renderSame ({ 256, 100, 7, 512, 33 }, "unrouted");
    pair.both ([] (SynthEngine& e) { e.noteOn (60, 0.8f); e.noteOff (48); });
    pair.renderSame ({ 512, 512, 300, 1 }, "unrouted, more notes");

    // Now the sources are routed for real in both, at the same moment: the plain engine must carry
    // on exactly as the one that evaluated them all along.
    for (auto* e : { pair.plain.get(), pair.watched.get() })
    {
        route (*e, 2, modLfo5, "flt_cutoff", 0.5f);
        route (*e, 3, modLfo6, "osc_a_pan", -0.7f);
        route (*e, 4, modLfo7, "osc_a_level", 0.3f);
        route (*e, 5, modEnv2, "flt_reso", 0.4f);
        route (*e, 6, modEnv3, "osc_a_detune", 0.6f);
    }
    pair.renderSame ({ 16, 256, 512, 45 }, "routed later");
    for (int v = 0; v < SynthEngine::numVoices; ++v)
        for (int k = 4; k < 7; ++k)
        {
            auto& a = pair.plain->voices[v].lfos[k];
            auto& b = pair.watched->voices[v].lfos[k];
            EXPECT_EQ (a.phase, b.phase);
            EXPECT_EQ (a.held, b.held);
            EXPECT_EQ (a.currentValue(), b.currentValue());
        }
    EXPECT_EQ (pair.plain->rngState, pair.watched->rngState);
}

TEST (SkippedWork, GlobalLfoClocksRunWithoutAnyReader)
{
    // The editor shows the global LFO phases and a free voice LFO starts from them: they move
    // whether or not anything reads them.
    SynthEngine engine;
    setParam (engine, "lfo3_rate", 2.0f);
    engine.prepare (48000.0);
    std::vector<float> left (480), right (480);
    for (int i = 0; i < 10; ++i)
        engine.render (left.data(), right.data(), 480);
    EXPECT_NEAR (engine.lfoPhase[2], 0.2f, 1e-4f);   // 0.1 s at 2 Hz
}

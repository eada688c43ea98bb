#include "core/effects/ChorusEffect.h"
#include "core/effects/CompressorEffect.h"
#include "core/effects/DelayEffect.h"
#include "core/effects/DistortionEffect.h"
#include "core/effects/EqEffect.h"
#include "core/effects/FlangerEffect.h"
#include "core/effects/FractureEffect.h"
#include "core/effects/FreqShifterEffect.h"
#include "core/effects/HyperEffect.h"
#include "core/effects/PhaserEffect.h"
#include "core/effects/ResonatorEffect.h"
#include "core/effects/ReverbEffect.h"
#include "tests/support/EffectChecks.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace fxtest;

// Every effect, at every rate the engine may run at and with steps of odd lengths, keeps its
// output finite and bounded, and processing never allocates. Each effect brings the settings
// that push it hardest.
namespace
{
struct RateCase
{
    std::string name;
    std::function<void (FxParams&)> configure;
    float seconds;        // of noise run through the effect
    uint32_t rightSeed;   // the right channel's noise differs from the left one's
    float limit;          // the peak stays below this
};

// Per effect: the cases of the rate sweep and the setting the allocation check runs with, both on
// top of the table's defaults.
template <typename Effect>
struct Settings;

template <>
struct Settings<DelayEffect>
{
    static std::vector<RateCase> rateCases()
    {
        std::vector<RateCase> cases;
        for (float pingPong : { 0.0f, 1.0f })
            cases.push_back ({ "ping-pong " + std::to_string ((int) pingPong), [pingPong] (FxParams& p)
                               { p.set ("dly_feedback", 0.95f).set ("dly_pingpong", pingPong).set ("dly_mix", 1.0f).set ("dly_div", 0.0f); },
                               2.0f, 9u, 3.0f });
        return cases;
    }
    static void allocationSetting (FxParams& p) { p.set ("dly_feedback", 0.9f); }
};

template <>
struct Settings<DistortionEffect>
{
    static std::vector<RateCase> rateCases()
    {
        std::vector<RateCase> cases;
        for (int mode = 0; mode < (int) DistortionMode::count; ++mode)
            cases.push_back ({ "mode " + std::to_string (mode), [mode] (FxParams& p)
                               {
                                   p.set ("dist_mode", (float) mode).set ("dist_drive", 1.0f);
                                   p.set ("dist_tone", 200.0f + 19800.0f * (float) mode / 5.0f);
                               },
                               0.25f, 3u, 2.5f });
        return cases;
    }
    static void allocationSetting (FxParams& p) { p.set ("dist_drive", 1.0f); }
};

template <>
struct Settings<ReverbEffect>
{
    static std::vector<RateCase> rateCases()
    {
        return { { "longest", [] (FxParams& p)
                   {
                       p.set ("rev_mix", 1.0f).set ("rev_size", 1.0f).set ("rev_decay", 20.0f);
                       p.set ("rev_damp", 20000.0f).set ("rev_predelay", 200.0f);
                   },
                   3.0f, 6u, 20.0f } };
    }
    static void allocationSetting (FxParams& p) { p.set ("rev_decay", 5.0f); }
};

// Twelve seconds run past the end of the capture buffers, with reversed and pitched slices
// reading across the wrap. The fracture only replays its input: its peak may reach the input's 1.
template <>
struct Settings<FractureEffect>
{
    static std::vector<RateCase> rateCases()
    {
        return { { "busy", [] (FxParams& p)
                   {
                       p.ctx.tempo = 137.0f;
                       p.set ("frc_chance", 0.9f).set ("frc_reverse", 0.5f).set ("frc_pitch", 0.8f);
                       p.set ("frc_grid", 2.0f).set ("frc_repeat", 0.0f);
                   },
                   // A slice plays less its mean: a little past the input's peak of 1.
                   12.0f, 77u, 1.1f } };
    }
    static void allocationSetting (FxParams& p) { p.set ("frc_chance", 1.0f); }
};

// The rest: fully wet, with feedback and resonance where the effect has them.
template <typename Effect>
RateCase wetCase (std::function<void (FxParams&)> configure, float limit)
{
    return { "wet", std::move (configure), 1.0f, 5u, limit };
}

template <>
struct Settings<ChorusEffect>
{
    static std::vector<RateCase> rateCases() { return { wetCase<ChorusEffect> ([] (FxParams& p) { p.set ("cho_mix", 1.0f).set ("cho_depth", 1.0f); }, 2.0f) }; }
    static void allocationSetting (FxParams&) {}
};

template <>
struct Settings<FlangerEffect>
{
    static std::vector<RateCase> rateCases() { return { wetCase<FlangerEffect> ([] (FxParams& p) { p.set ("fla_mix", 1.0f).set ("fla_feedback", 0.95f); }, 4.0f) }; }
    static void allocationSetting (FxParams& p) { p.set ("fla_feedback", 0.95f); }
};

template <>
struct Settings<PhaserEffect>
{
    static std::vector<RateCase> rateCases() { return { wetCase<PhaserEffect> ([] (FxParams& p) { p.set ("pha_mix", 1.0f).set ("pha_feedback", 0.95f); }, 4.0f) }; }
    static void allocationSetting (FxParams& p) { p.set ("pha_feedback", 0.95f); }
};

template <>
struct Settings<HyperEffect>
{
    static std::vector<RateCase> rateCases() { return { wetCase<HyperEffect> ([] (FxParams& p) { p.set ("hyp_mix", 1.0f).set ("hyp_size", 1.0f); }, 4.0f) }; }
    static void allocationSetting (FxParams&) {}
};

template <>
struct Settings<FreqShifterEffect>
{
    static std::vector<RateCase> rateCases() { return { wetCase<FreqShifterEffect> ([] (FxParams& p) { p.set ("fsh_mix", 1.0f).set ("fsh_feedback", 0.9f); }, 4.0f) }; }
    static void allocationSetting (FxParams& p) { p.set ("fsh_feedback", 0.9f); }
};

template <>
struct Settings<ResonatorEffect>
{
    static std::vector<RateCase> rateCases()
    {
        return { wetCase<ResonatorEffect> ([] (FxParams& p) { p.set ("res_mix", 1.0f).set ("res_decay", 1.0f).hold ({ 0, 60, 127 }); }, 2.0f) };
    }
    static void allocationSetting (FxParams& p) { p.hold ({ 48, 55 }); }
};

template <>
struct Settings<EqEffect>
{
    static std::vector<RateCase> rateCases()
    {
        return { wetCase<EqEffect> ([] (FxParams& p) { p.set ("eq_low", 15.0f).set ("eq_mid", 15.0f).set ("eq_high", 15.0f); }, 40.0f) };
    }
    static void allocationSetting (FxParams& p) { p.set ("eq_mid", 6.0f); }
};

template <>
struct Settings<CompressorEffect>
{
    static std::vector<RateCase> rateCases()
    {
        // 18 dB of make-up gain and up to 20 dB of upward gain: about 80 at the most.
        std::vector<RateCase> cases;
        for (auto mode : { CompressorMode::clean, CompressorMode::multiband })
        {
            auto c = wetCase<CompressorEffect> ([mode] (FxParams& p)
                                                { p.set ("cmp_mode", (float) mode).set ("cmp_amount", 1.0f).set ("cmp_gain", 18.0f); },
                                                100.0f);
            c.name = mode == CompressorMode::clean ? "clean" : "three bands";
            cases.push_back (std::move (c));
        }
        return cases;
    }
    static void allocationSetting (FxParams& p) { p.set ("cmp_mode", (float) CompressorMode::multiband); }
};

template <typename Effect>
struct EffectRates : ::testing::Test
{
};

using AllEffects = ::testing::Types<DistortionEffect, FractureEffect, ChorusEffect, FlangerEffect, PhaserEffect, HyperEffect,
                                    FreqShifterEffect, ResonatorEffect, DelayEffect, ReverbEffect, EqEffect, CompressorEffect>;

struct EffectName
{
    template <typename Effect>
    static std::string GetName (int) { return fxTypeId ((int) Effect::type).toStdString(); }
};
} // namespace

TYPED_TEST_SUITE (EffectRates, AllEffects, EffectName);

TYPED_TEST (EffectRates, FiniteAndBoundedAtEveryRateAndStepLength)
{
    for (float sampleRate : sampleRates())
        for (const auto& c : Settings<TypeParam>::rateCases())
        {
            SCOPED_TRACE (testing::Message() << sampleRate << " Hz, " << c.name);
            FxParams context (sampleRate);
            c.configure (context);
            TypeParam fx;
            fx.prepare (sampleRate);
            expectFiniteAndBounded (fx, context.ctx, (int) (sampleRate * c.seconds), c.rightSeed, c.limit);
        }
}

TYPED_TEST (EffectRates, ProcessNeverAllocates)
{
    FxParams context (44100.0f);
    Settings<TypeParam>::allocationSetting (context);
    TypeParam fx;
    fx.prepare (44100.0f);
    EXPECT_EQ (allocationsWhileProcessing (fx, context.ctx), 0u);
}

/*
 * Times the effects rack over one second of fixed stereo noise per iteration, once for each entry
 * of a table of single-effect settings and once with every effect type switched on. Each benchmark
 * fills an FxParams with switches and values. runRack then builds and prepares a fresh rack, feeds
 * it the noise in effectStep blocks with an advancing song position, and reports the time per
 * stereo sample.
 */
#include "core/ParameterChoices.h"
#include "core/effects/FxRack.h"
#include "tests/support/EffectHarness.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

// Each effect alone in the rack, in nanoseconds per stereo sample at 48 kHz (steps of 64 samples
// over noise, the rack's dispatch included), and the whole rack with all twelve on.
namespace
{

// One benchmark case: its label, the single effect switched on, and the parameter IDs with the
// values set after the switch.
struct Setting
{
    const char* name;
    FxType type;
    std::vector<std::pair<const char*, float>> values;
};

const std::vector<Setting>& settings()
{
    // Built once on first call. BM_Effect's DenseRange indexes it, so its sixteen entries must
    // stay in step with that range.
    static const std::vector<Setting> all {
        { "distortion soft", FxType::distortion, { { "dist_mode", (float) DistortionMode::soft }, { "dist_drive", 0.6f } } },
        { "distortion fold", FxType::distortion, { { "dist_mode", (float) DistortionMode::fold }, { "dist_drive", 0.6f } } },
        { "distortion tube", FxType::distortion, { { "dist_mode", (float) DistortionMode::tube }, { "dist_drive", 0.6f } } },
        { "distortion crush", FxType::distortion, { { "dist_mode", (float) DistortionMode::crush }, { "dist_drive", 0.6f } } },
        { "fracture", FxType::fracture, { { "frc_chance", 1.0f }, { "frc_pitch", 1.0f } } },
        { "chorus", FxType::chorus, { { "cho_depth", 0.8f } } },
        { "flanger", FxType::flanger, { { "fla_feedback", 0.6f } } },
        { "phaser", FxType::phaser, { { "pha_feedback", 0.6f } } },
        { "hyper", FxType::hyper, { { "hyp_size", 0.7f } } },
        { "frequency shifter", FxType::freqshift, { { "fsh_shift", 120.0f }, { "fsh_feedback", 0.4f } } },
        { "resonator", FxType::resonator, { { "res_mix", 0.8f } } },
        { "delay", FxType::delay, { { "dly_feedback", 0.8f } } },
        { "reverb", FxType::reverb, { { "rev_mix", 0.5f } } },
        { "eq", FxType::eq, { { "eq_low", 6.0f }, { "eq_mid", -4.0f }, { "eq_high", 3.0f } } },
        { "compressor clean", FxType::compressor, { { "cmp_mode", (float) CompressorMode::clean }, { "cmp_amount", 0.7f } } },
        { "compressor multiband", FxType::compressor, { { "cmp_mode", (float) CompressorMode::multiband }, { "cmp_amount", 0.7f } } },
    };
    return all;
}

std::vector<float> noise (int n, uint32_t seed)
{
    return fxtest::testNoise (n, 0.5f, seed);
}

// Runs the rack over a second of noise per iteration in 64-sample steps.
void runRack (benchmark::State& state, fxtest::FxParams& params)
{
    constexpr int n = (int) fxtest::defaultRate;
    FxContext& ctx = params.ctx;
    ctx.playing = true;
    FxRack rack;
    rack.prepare (fxtest::defaultRate);
    // Different seeds give the two channels different noise. Both buffers stay unchanged and are
    // copied in each pass, so every pass processes the same input.
    const auto noiseLeft = noise (n, 1u), noiseRight = noise (n, 2u);
    std::vector<float> left ((size_t) n), right ((size_t) n);
    int64_t samples = 0;
    for (auto _ : state)
    {
        std::copy (noiseLeft.begin(), noiseLeft.end(), left.begin());
        std::copy (noiseRight.begin(), noiseRight.end(), right.begin());
        for (int offset = 0; offset < n; offset += effectStep)
        {
            // Song position in quarter notes at two per second, so offset 24000 at 48 kHz gives
            // ppq 1.0.
            ctx.ppq = offset / fxtest::defaultRate * 2.0;
            rack.process (left.data() + offset, right.data() + offset, effectStep, ctx);
        }
        benchmark::DoNotOptimize (left.data());
        samples += n;
    }
    // A rate of samples per second, inverted, so the counter reads processing time per stereo
    // sample.
    state.counters["per_stereo_sample"] = benchmark::Counter ((double) samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Effect (benchmark::State& state)
{
    const auto& setting = settings()[(size_t) state.range (0)];
    fxtest::FxParams params (fxtest::defaultRate);
    params.switchOn (setting.type);
    for (const auto& [id, value] : setting.values)
        params.set (id, value);
    // Every setting holds the same three notes, so the cases differ only in their effect and
    // values.
    params.hold ({ 60, 64, 67 });
    state.SetLabel (setting.name);
    runRack (state, params);
}
// Sixteen cases, 0 to 15, one per entry of settings().
BENCHMARK (BM_Effect)->DenseRange (0, 15)->Unit (benchmark::kMillisecond);

void BM_FxRackAllOn (benchmark::State& state)
{
    fxtest::FxParams params (fxtest::defaultRate);
    for (int type = 0; type < numFxTypes; ++type)
        params.switchOn ((FxType) type);
    params.set ("cmp_mode", (float) CompressorMode::multiband);   // the three-band mode costs more
    params.hold ({ 60, 64, 67 });
    runRack (state, params);
}
BENCHMARK (BM_FxRackAllOn)->Unit (benchmark::kMillisecond);
} // namespace

/*
 * Renders the reference oscillator block for each SIMD target Highway builds: foreach_target
 * includes this file again once per target, so Render is compiled in every target namespace, and
 * the HWY_ONCE section exports them and picks one at run time through render. For each chunk of
 * lanes, every voice's phase at each sample is computed directly from its phase at the start of
 * the block, then wrapped, read from the frames and accumulated. Phases are advanced only after
 * the whole block is written.
 */
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "bench/ReferenceOscillator.cpp"
#include <hwy/foreach_target.h>   // must come before highway.h

#include <hwy/highway.h>

#include "bench/ReferenceOscillator.h"

HWY_BEFORE_NAMESPACE();
namespace referenceosc
{
namespace HWY_NAMESPACE
{
namespace hn = hwy::HWY_NAMESPACE;

void Render (Voice* voices, int count, float frameBlend, float* left, float* right, float* mono)
{
    // Lanes are capped at 16, so one chunk never runs past the 16-sample outputs.
    const hn::CappedTag<float, blockSamples> d;
    const hn::RebindToSigned<decltype (d)> di;
    const size_t lanes = hn::Lanes (d);
    const auto blend = hn::Set (d, frameBlend);
    const auto size = hn::Set (d, 2048.0f);
    const auto laneIndex = hn::ConvertTo (d, hn::Iota (di, 0));

    for (size_t c = 0; c < (size_t) blockSamples; c += lanes)
    {
        auto sumLeft = hn::Zero (d), sumRight = hn::Zero (d), sumMono = hn::Zero (d);
        for (int v = 0; v < count; ++v)
        {
            const Voice& voice = voices[v];
            const auto increment = hn::Set (d, voice.increment);
            // Phase at sample c + lane is phase + (c + lane) * increment, so no lane depends on
            // another.
            auto p = hn::MulAdd (hn::Add (laneIndex, hn::Set (d, (float) c)), increment, hn::Set (d, voice.phase));
            p = hn::Sub (p, hn::Floor (p));
            const auto x = hn::Mul (p, size);
            // Because p is in [0, 1), j truncates to a sample index, and reads at j + 1 need each
            // frame to have one entry past 2048.
            const auto j = hn::ConvertTo (di, x);
            const auto t = hn::Sub (x, hn::ConvertTo (d, j));
            const auto a0 = hn::GatherIndex (d, voice.frameA, j);
            const auto a1 = hn::GatherIndex (d, voice.frameA + 1, j);
            const auto b0 = hn::GatherIndex (d, voice.frameB, j);
            const auto b1 = hn::GatherIndex (d, voice.frameB + 1, j);
            const auto s0 = hn::MulAdd (t, hn::Sub (a1, a0), a0);
            const auto s1 = hn::MulAdd (t, hn::Sub (b1, b0), b0);
            const auto s = hn::MulAdd (blend, hn::Sub (s1, s0), s0);
            sumLeft = hn::MulAdd (s, hn::Set (d, voice.gainLeft), sumLeft);
            sumRight = hn::MulAdd (s, hn::Set (d, voice.gainRight), sumRight);
            sumMono = hn::Add (sumMono, s);
        }
        hn::StoreU (sumLeft, d, left + c);
        hn::StoreU (sumRight, d, right + c);
        hn::StoreU (sumMono, d, mono + c);
    }

    for (int v = 0; v < count; ++v)
    {
        // Truncating through int takes the fractional part for non-negative phases, matching the
        // per-sample wrap, e.g. 0.9 + 16 * 0.05 = 1.7 gives 0.7.
        const float next = voices[v].phase + (float) blockSamples * voices[v].increment;
        voices[v].phase = next - (float) (int) next;
    }
}
} // namespace HWY_NAMESPACE
} // namespace referenceosc
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace referenceosc
{
HWY_EXPORT (Render);

void render (Voice* voices, int count, float frameBlend, float* left, float* right, float* mono) noexcept
{
    HWY_DYNAMIC_DISPATCH (Render) (voices, count, frameBlend, left, right, mono);
}
} // namespace referenceosc
#endif

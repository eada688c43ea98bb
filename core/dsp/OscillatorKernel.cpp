// Compiled once per instruction set: Highway includes this file again for every target it builds.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "core/dsp/OscillatorKernel.cpp"
#include <hwy/foreach_target.h>   // must come before highway.h

#include <hwy/highway.h>
#include <hwy/contrib/math/math-inl.h>

#include "core/dsp/Oscillator.h"
#include "core/dsp/OscillatorKernel.h"

#include <juce_core/juce_core.h>

// This file is compiled without contraction of multiplies and adds (see CMakeLists.txt): the phase
// warps then round exactly as the per-sample formulas do, on every instruction set. MulAdd marks
// the few places where a fused multiply-add is wanted.

HWY_BEFORE_NAMESPACE();
namespace osckernel
{
namespace HWY_NAMESPACE
{
namespace hn = hwy::HWY_NAMESPACE;

// At most one block per register, so a wide machine never reads past the block.
using DF = hn::CappedTag<float, blockSamples>;
using DI = hn::RebindToSigned<DF>;
using DU = hn::RebindToUnsigned<DF>;
using VF = hn::Vec<DF>;
using VI = hn::Vec<DI>;
using VU = hn::Vec<DU>;

constexpr int frameSize = 2048;
// The phase's top 24 bits are the sample position p as a float: 11 bits of index, 13 of fraction.
// The plain path splits those same bits so that a warp that leaves the phase alone (an FM slot
// with a silent source) reads exactly what no warp reads.
constexpr int indexShift = 21;
constexpr int fractionShift = 8;
constexpr uint32_t fractionMask = (1u << (indexShift - fractionShift)) - 1u;

// Linear interpolation between sample j and j + 1 of one frame (the frame's wrap sample makes
// j + 1 = 2048 valid).
HWY_INLINE VF interpolate (DF d, const float* HWY_RESTRICT frame, VI j, VF t)
{
    const VF a = hn::GatherIndex (d, frame, j);
    const VF b = hn::GatherIndex (d, frame + 1, j);
    return hn::MulAdd (t, hn::Sub (b, a), a);
}

template <bool blend>
HWY_INLINE VF readFramePair (DF d, const float* HWY_RESTRICT frameA, const float* HWY_RESTRICT frameB, VI j, VF t,
                             VF frameBlend)
{
    const VF s0 = interpolate (d, frameA, j, t);
    if constexpr (! blend)
        return s0;
    const VF s1 = interpolate (d, frameB, j, t);
    return hn::MulAdd (frameBlend, hn::Sub (s1, s0), s0);
}

template <bool blend>
HWY_INLINE VF readFrames (DF d, const UnisonVoice& voice, VI j, VF t, VF frameBlend)
{
    return readFramePair<blend> (d, voice.frameA, voice.frameB, j, t, frameBlend);
}

// A warped phase in [0, 1] read from a pair of frames as the table read does it: j = trunc(2048 p)
// clamped, t the rest.
template <bool blend>
HWY_INLINE VF readPairAtPhase (DF d, const float* HWY_RESTRICT frameA, const float* HWY_RESTRICT frameB, VF p, VF frameBlend)
{
    const DI di;
    const VF x = hn::Mul (p, hn::Set (d, (float) frameSize));
    VI j = hn::ConvertTo (di, x);
    j = hn::Min (hn::Max (j, hn::Zero (di)), hn::Set (di, frameSize - 1));
    const VF t = hn::Sub (x, hn::ConvertTo (d, j));
    return readFramePair<blend> (d, frameA, frameB, j, t, frameBlend);
}

template <bool blend>
HWY_INLINE VF readAtPhase (DF d, const UnisonVoice& voice, VF p, VF frameBlend)
{
    return readPairAtPhase<blend> (d, voice.frameA, voice.frameB, p, frameBlend);
}

// The same read from the voice's later frames.
template <bool blend>
HWY_INLINE VF readLaterAtPhase (DF d, const UnisonVoice& voice, VF p, VF frameBlend)
{
    return readPairAtPhase<blend> (d, voice.laterFrameA, voice.laterFrameB, p, frameBlend);
}

// The phases of samples c .. c + lanes - 1 of a voice.
HWY_INLINE VU phasesAt (DU du, const UnisonVoice& voice, size_t c)
{
    const uint32_t start = voice.phase + (uint32_t) c * voice.increment;
    return hn::Add (hn::Set (du, start), hn::Mul (hn::Iota (du, 0), hn::Set (du, voice.increment)));
}

HWY_INLINE VF fraction (VF x) { return hn::Sub (x, hn::Floor (x)); }

HWY_INLINE VF applyPhaseWarp (DF d, const WarpSlot& w, VF p, size_t c)
{
    const float a = w.amount;
    switch (w.mode)
    {
        case warpSync:
            return fraction (hn::Mul (p, hn::Set (d, 1.0f + 7.0f * a)));
        case warpBendPlus:
        case warpBendMinus:
        {
            const float m = w.mode == warpBendPlus ? 6.0f * a : -0.86f * a;
            return hn::Div (hn::Mul (p, hn::Set (d, 1.0f + m)), hn::Add (hn::Set (d, 1.0f), hn::Mul (p, hn::Set (d, m))));
        }
        case warpPwm:
        {
            const float width = 0.5f - 0.48f * a;
            const VF half = hn::Set (d, 0.5f);
            const VF below = hn::Div (hn::Mul (half, p), hn::Set (d, width));
            const VF above = hn::Add (half, hn::Div (hn::Mul (half, hn::Sub (p, hn::Set (d, width))), hn::Set (d, 1.0f - width)));
            return hn::IfThenElse (hn::Lt (p, hn::Set (d, width)), below, above);
        }
        case warpQuantize:
        {
            const VF steps = hn::Set (d, std::exp2 (1.0f + 10.0f * (1.0f - a)));
            return hn::Div (hn::Floor (hn::Mul (p, steps)), steps);
        }
        case warpFmA: case warpFmB: case warpFmC: case warpFmSub: case warpFmNoise:
            return fraction (hn::Add (p, hn::Mul (hn::Set (d, 2.0f * a), hn::LoadU (d, w.source + c))));
        default:
            return p;
    }
}

HWY_INLINE VF applyShapeWarp (DF d, const WarpSlot& w, VF s, size_t c)
{
    const float a = w.amount;
    switch (w.mode)
    {
        case warpFold:
            return hn::Sin (d, hn::Mul (hn::Set (d, juce::MathConstants<float>::halfPi * (1.0f + 5.0f * a)), s));
        case warpAsym:
            return hn::IfThenElse (hn::Lt (s, hn::Zero (d)), hn::Mul (s, hn::Set (d, 1.0f - 0.9f * a)), s);
        case warpAmA: case warpAmB: case warpAmC: case warpAmSub:
        {
            const VF src = hn::LoadU (d, w.source + c);
            const VF half = hn::Set (d, 0.5f);
            const VF depth = hn::Mul (hn::Set (d, a), hn::Add (half, hn::Mul (half, src)));
            return hn::Mul (s, hn::Sub (hn::Add (depth, hn::Set (d, 1.0f)), hn::Set (d, a)));
        }
        case warpRmA: case warpRmB: case warpRmC: case warpRmSub:
        {
            const VF src = hn::LoadU (d, w.source + c);
            return hn::Mul (s, hn::Sub (hn::Add (hn::Mul (hn::Set (d, a), src), hn::Set (d, 1.0f)), hn::Set (d, a)));
        }
        default:
            return s;
    }
}

// Walks the block in register-wide chunks of samples; for each chunk, sums every voice's samples
// (sampleOf (voice, first sample of the chunk)) with its gains in registers, then stores the sums.
template <typename SampleOf>
HWY_INLINE void sumVoices (const Block& block, const Output& out, SampleOf&& sampleOf)
{
    const DF d;
    for (size_t c = 0; c < (size_t) blockSamples; c += hn::Lanes (d))
    {
        VF sumLeft = hn::Zero (d), sumRight = hn::Zero (d), sumMono = hn::Zero (d);
        for (int v = 0; v < block.numVoices; ++v)
        {
            const UnisonVoice& voice = block.voices[v];
            const VF s = sampleOf (voice, c);
            sumLeft = hn::MulAdd (s, hn::Set (d, voice.gainLeft), sumLeft);
            sumRight = hn::MulAdd (s, hn::Set (d, voice.gainRight), sumRight);
            sumMono = hn::Add (sumMono, s);
        }
        hn::StoreU (hn::Add (hn::LoadU (d, out.left + c), sumLeft), d, out.left + c);
        hn::StoreU (hn::Add (hn::LoadU (d, out.right + c), sumRight), d, out.right + c);
        hn::StoreU (hn::Mul (sumMono, hn::Set (d, out.monoScale)), d, out.mono + c);
    }
}

// No warp: the index and the interpolation fraction come straight from the phase bits.
template <bool blend>
void renderPlain (const Block& block, const Output& out)
{
    const DF d;
    const DI di;
    const DU du;
    const VU mask = hn::Set (du, fractionMask);
    const VF fractionScale = hn::Set (d, 1.0f / (float) (fractionMask + 1u));
    const VF frameBlend = hn::Set (d, block.frameBlend);
    sumVoices (block, out, [&] (const UnisonVoice& voice, size_t c)
    {
        const VU phase = phasesAt (du, voice, c);
        const VI j = hn::BitCast (di, hn::ShiftRight<indexShift> (phase));
        const VF t = hn::Mul (hn::ConvertTo (d, hn::BitCast (di, hn::And (hn::ShiftRight<fractionShift> (phase), mask))),
                              fractionScale);
        return readFrames<blend> (d, voice, j, t, frameBlend);
    });
}

// With warps: the phase as a float in [0, 1), the phase warps in slot order, the read (and the
// mirrored read), the shape warps in slot order.
template <bool blend>
void renderWarped (const Block& block, const Output& out)
{
    const DF d;
    const DU du;
    const DI di;
    const VF phaseToUnit = hn::Set (d, 1.0f / 16777216.0f);
    const VF frameBlend = hn::Set (d, block.frameBlend);
    const VF mirror = hn::Set (d, block.mirror);
    const VF half = hn::Set (d, 0.5f);
    const VF two = hn::Set (d, 2.0f);
    sumVoices (block, out, [&] (const UnisonVoice& voice, size_t c)
    {
        // The top 24 bits convert exactly, so p < 1 always.
        VF p = hn::Mul (hn::ConvertTo (d, hn::BitCast (di, hn::ShiftRight<fractionShift> (phasesAt (du, voice, c)))), phaseToUnit);
        const VF unwarped = p;
        for (int w = 0; w < block.numPhaseWarps; ++w)
            p = applyPhaseWarp (d, block.phaseWarps[w], p, c);

        VF s = readAtPhase<blend> (d, voice, p, frameBlend);
        if (block.splitAt > 0.0f)
            s = hn::IfThenElse (hn::Lt (unwarped, hn::Set (d, block.splitAt)), s, readLaterAtPhase<blend> (d, voice, p, frameBlend));
        if (block.mirror > 0.0f)
        {
            const VF twice = hn::Add (p, p);
            const VF folded = hn::IfThenElse (hn::Lt (p, half), twice, hn::Sub (two, twice));
            const VF mirrored = readAtPhase<blend> (d, voice, folded, frameBlend);
            s = hn::Add (s, hn::Mul (mirror, hn::Sub (mirrored, s)));
        }
        for (int w = 0; w < block.numShapeWarps; ++w)
            s = applyShapeWarp (d, block.shapeWarps[w], s, c);
        return s;
    });
}

void RenderBlock (const Block& block, const Output& out)
{
    const bool blend = block.frameBlend != 0.0f;
    const bool warped = block.numPhaseWarps > 0 || block.numShapeWarps > 0 || block.mirror > 0.0f;
    if (warped)
        blend ? renderWarped<true> (block, out) : renderWarped<false> (block, out);
    else
        blend ? renderPlain<true> (block, out) : renderPlain<false> (block, out);
}

const char* TargetName() { return hwy::TargetName (HWY_TARGET); }

} // namespace HWY_NAMESPACE
} // namespace osckernel
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace osckernel
{
HWY_EXPORT (RenderBlock);
HWY_EXPORT (TargetName);

void render (const Block& block, const Output& out) noexcept
{
    HWY_DYNAMIC_DISPATCH (RenderBlock) (block, out);
}

void prepareDispatch() noexcept
{
    HWY_DYNAMIC_DISPATCH (TargetName)();
}

const char* targetName() noexcept
{
    return HWY_DYNAMIC_DISPATCH (TargetName)();
}
} // namespace osckernel
#endif

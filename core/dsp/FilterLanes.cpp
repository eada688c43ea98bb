// Compiled once per instruction set: Highway includes this file again for every target it builds.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "core/dsp/FilterLanes.cpp"
#include <hwy/foreach_target.h>   // must come before highway.h

#include <hwy/highway.h>

#include "core/dsp/FilterLanes.h"

// Compiled without contraction (see CMakeLists.txt): every multiply and add rounds on its own, as
// in the per-voice filter.

HWY_BEFORE_NAMESPACE();
namespace filterlanes
{
namespace HWY_NAMESPACE
{
namespace hn = hwy::HWY_NAMESPACE;

using DF = hn::CappedTag<float, maxLanes>;
using DI = hn::RebindToSigned<DF>;
using VF = hn::Vec<DF>;

// Horner's scheme with c[0] as the highest power: for count 3 it returns (c0 x + c1) x + c2, one
// Mul and one Add per step, each rounded on its own.
template <size_t count>
HWY_INLINE VF polynomial (DF d, VF x, const float (&c)[count])
{
    VF p = hn::Set (d, c[0]);
    for (size_t i = 1; i < count; ++i)
        p = hn::Add (hn::Mul (p, x), hn::Set (d, c[i]));
    return p;
}

// fastmath::tanh, lane by lane, operation for operation.
HWY_INLINE VF tanhLanes (DF d, VF x)
{
    const DI di;
    const VF a = hn::Abs (x);
    static constexpr float nearCoefficients[] { -0.0056571351843803915f, 0.020588191454586372f, -0.053720107656628939f,
                                                0.13331114055689769f, -0.33333259862947528f, 0.99999999602272174f };
    // Near zero, x times a polynomial in x squared. This and the exponential form below are worked
    // out for every lane, and the last line picks one per lane.
    const VF near = hn::Mul (x, polynomial (d, hn::Mul (x, x), nearCoefficients));

    // 2^t with t = 2 a log2 e: clamped as a < -126 ? -126 : (a > 126 ? 126 : a) is, NaN passing.
    VF t = hn::Mul (a, hn::Set (d, 2.8853900817779268f));
    // The bounds keep exponent + 127 between 1 and 253, a normal float's exponent field, for the
    // scale built below.
    t = hn::IfThenElse (hn::Lt (t, hn::Set (d, -126.0f)), hn::Set (d, -126.0f),
                        hn::IfThenElse (hn::Gt (t, hn::Set (d, 126.0f)), hn::Set (d, 126.0f), t));
    const VF bias = hn::Set (d, 12582912.0f);
    // Adding and then removing bias rounds t to a whole number n, and the difference of the two
    // bit patterns is n as an integer; f is the remainder. Example: a = 1 gives t ≈ 2.885, n = 3,
    // f ≈ -0.115.
    const VF biased = hn::Add (t, bias);
    const auto exponent = hn::Sub (hn::BitCast (di, biased), hn::BitCast (di, bias));
    const VF f = hn::Sub (t, hn::Sub (biased, bias));
    static constexpr float expCoefficients[] { 0.00015461444698569129f, 0.0013400428177615838f, 0.0096180566785246381f,
                                               0.055503272266703021f, 0.24022650922288758f, 0.6931472067028326f, 1.0f };
    // Builds 2^n directly by shifting n + 127 into the exponent field with a zero mantissa: n = 3
    // gives 8, so e ≈ 8 x 2^-0.115 ≈ 7.39, which is e^(2a).
    const VF scale = hn::BitCast (d, hn::ShiftLeft<23> (hn::Add (exponent, hn::Set (di, 127))));
    const VF e = hn::Mul (polynomial (d, f, expCoefficients), scale);
    const VF one = hn::Set (d, 1.0f);
    // tanh |x| = 1 - 2 / (e^(2|x|) + 1), with x's sign copied on; for x = 1 this is 1 - 2 / 8.39 ≈
    // 0.762.
    const VF far = hn::CopySign (hn::Sub (one, hn::Div (hn::Set (d, 2.0f), hn::Add (e, one))), x);
    return hn::IfThenElse (hn::Lt (a, hn::Set (d, 0.625f)), near, far);
}

struct Svf
{
    VF a1, a2, a3;
};

// One state-variable step (see VoiceFilter.cpp): returns bp, lp through the reference.
HWY_INLINE VF svfStep (DF d, VF x, const Svf& c, VF& s1, VF& s2, VF& lp)
{
    const VF v3 = hn::Sub (x, s2);
    const VF bp = hn::Add (hn::Mul (c.a1, s1), hn::Mul (c.a2, v3));
    lp = hn::Add (hn::Add (s2, hn::Mul (c.a2, s1)), hn::Mul (c.a3, v3));
    const VF two = hn::Set (d, 2.0f);
    // Both states move only after bp and lp have read the old s1 and s2; updating s1 first would
    // feed the new value into lp.
    s1 = hn::Sub (hn::Mul (two, bp), s1);
    s2 = hn::Sub (hn::Mul (two, lp), s2);
    return bp;
}

template <int kind>
void runKind (Lanes& L)
{
    const DF d;
    const size_t width = hn::Lanes (d);
    auto coefficient = [&] (int index, size_t g) { return hn::Load (d, L.coefficient[index] + g); };

    // One pass per group of width lanes. The arrays hold maxLanes, so a last partial group still
    // loads and stores inside them, and lanes past count are processed as well.
    for (size_t g = 0; g < (size_t) L.count; g += width)
    {
        const VF mix = hn::Load (d, L.mix + g);
        const VF driveGain = hn::Load (d, L.driveGain + g);
        const VF driveMakeUp = hn::Load (d, L.driveMakeUp + g);
        const auto driven = hn::Gt (driveGain, hn::Set (d, 1.0f));
        // When no lane of the group drives, the tanh is skipped for the whole group. Otherwise it
        // runs for every lane, and only the driven lanes keep its result.
        const bool anyDriven = ! hn::AllFalse (d, driven);

        const Svf svf { coefficient (svfA1, g), coefficient (svfA2, g), coefficient (svfA3, g) };
        const VF k = coefficient (svfK, g);
        const VF G = coefficient (ladderG, g), G2 = coefficient (ladderG2, g), G3 = coefficient (ladderG3, g);
        const VF scale = coefficient (ladderScale, g), inputScale = coefficient (ladderInputScale, g);
        const VF feedback = coefficient (ladderFeedback, g), outputGain = coefficient (ladderOutputGain, g);
        Svf band[3];
        VF weight[3];
        for (int b = 0; b < 3; ++b)
        {
            band[b] = { coefficient (formantA1 + b, g), coefficient (formantA2 + b, g), coefficient (formantA3 + b, g) };
            weight[b] = coefficient (formantWeight + b, g);
        }

        // Both channels' states stay in registers for the whole block and are written back to
        // L.state only after the last sample.
        VF st[2][numStates];
        for (int c = 0; c < 2; ++c)
            for (int s = 0; s < numStates; ++s)
                st[c][s] = hn::Load (d, L.state[c][s] + g);

        // Samples run in the outer loop and channels in the inner one. Each channel has its own
        // states, so this interleaving changes no result.
        for (int i = 0; i < L.n; ++i)
            for (int c = 0; c < 2; ++c)
            {
                float* io = L.x[c][i] + g;
                const VF dry = hn::Load (d, io);
                VF x = dry;
                if (anyDriven)
                    x = hn::IfThenElse (driven, hn::Mul (hn::Mul (tanhLanes (d, hn::Mul (driveGain, dry)), driveMakeUp), hn::Set (d, 1.5f)), dry);
                VF* s = st[c];
                VF out;
                // kind <= svfNotch also covers svfLowPass, which takes the final else and outputs
                // lp.
                if constexpr (kind <= svfNotch)
                {
                    VF lp;
                    const VF bp = svfStep (d, x, svf, s[s1], s[s2], lp);
                    if constexpr (kind == svfBandPass)
                        out = hn::Mul (bp, k);
                    else if constexpr (kind == svfHighPass)
                        out = hn::Sub (hn::Sub (x, hn::Mul (k, bp)), lp);
                    else if constexpr (kind == svfNotch)
                        out = hn::Sub (x, hn::Mul (k, bp));
                    else
                        out = lp;
                }
                else if constexpr (kind == ladder24 || kind == ladder12)
                {
                    // The feedback tap is G3 z0 + G2 z1 + G z2 + z3, scaled and then subtracted
                    // from the input before the saturating tanh.
                    VF sum = hn::Add (hn::Add (hn::Add (hn::Mul (G3, s[z0]), hn::Mul (G2, s[z1])), hn::Mul (G, s[z2])), s[z3]);
                    sum = hn::Mul (sum, scale);
                    VF in = tanhLanes (d, hn::Mul (hn::Sub (x, hn::Mul (feedback, sum)), inputScale));
                    VF y[4];
                    // Four identical one-pole stages, each feeding the next: v = (in - z) G,
                    // output z + v, new state output + v. All four always run, so ladder12 keeps
                    // the same states as ladder24 and only taps y[1] instead of y[3].
                    for (int stage = 0; stage < 4; ++stage)
                    {
                        VF& z = s[z0 + stage];
                        const VF v = hn::Mul (hn::Sub (in, z), G);
                        y[stage] = hn::Add (z, v);
                        z = hn::Add (y[stage], v);
                        in = y[stage];
                    }
                    out = hn::Mul (kind == ladder24 ? y[3] : y[1], outputGain);
                }
                else
                {
                    VF lp, b[3];
                    // Three band filters run in parallel on the same x, each with its own pair of
                    // states starting at formantState; their low-pass outputs are discarded.
                    for (int j = 0; j < 3; ++j)
                        b[j] = svfStep (d, x, band[j], s[formantState + 2 * j], s[formantState + 2 * j + 1], lp);
                    out = hn::Mul (hn::Add (hn::Add (hn::Mul (weight[0], b[0]), hn::Mul (weight[1], b[1])), hn::Mul (weight[2], b[2])),
                                   hn::Set (d, 1.6f));
                }
                // Dry/wet blend, written back in place: mix 0 keeps dry and 1 gives out; mix 0.25
                // with dry 1 and out 0 stores 0.75.
                hn::Store (hn::Add (dry, hn::Mul (mix, hn::Sub (out, dry))), d, io);
            }

        for (int c = 0; c < 2; ++c)
            for (int s = 0; s < numStates; ++s)
                hn::Store (st[c][s], d, L.state[c][s] + g);
    }
}

// Turns the runtime kind into a compile-time one, so each kind's branch is fixed outside the
// sample loop; any kind not listed runs as a low-pass.
void Run (Lanes& lanes)
{
    switch (lanes.kind)
    {
        case svfBandPass: runKind<svfBandPass> (lanes); break;
        case svfHighPass: runKind<svfHighPass> (lanes); break;
        case svfNotch: runKind<svfNotch> (lanes); break;
        case ladder24: runKind<ladder24> (lanes); break;
        case ladder12: runKind<ladder12> (lanes); break;
        case formant: runKind<formant> (lanes); break;
        default: runKind<svfLowPass> (lanes); break;
    }
}
} // namespace HWY_NAMESPACE
} // namespace filterlanes
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace filterlanes
{
// Builds a table holding Run for every compiled target; run then calls the best entry the running
// processor supports.
HWY_EXPORT (Run);

void run (Lanes& lanes) noexcept
{
    HWY_DYNAMIC_DISPATCH (Run) (lanes);
}
} // namespace filterlanes
#endif

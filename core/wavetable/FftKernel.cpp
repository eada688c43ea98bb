// Compiled once per instruction set: Highway includes this file again for every target it builds.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "core/wavetable/FftKernel.cpp"
#include <hwy/foreach_target.h>   // must come before highway.h

#include <hwy/highway.h>

#include "core/wavetable/FftKernel.h"

// This file is compiled without contraction of multiplies and adds (see CMakeLists.txt): a fused
// multiply-add would round a butterfly differently from the scalar one on machines that have it.

HWY_BEFORE_NAMESPACE();
namespace fftkernel
{
namespace HWY_NAMESPACE
{
namespace hn = hwy::HWY_NAMESPACE;

#if HWY_TARGET != HWY_SCALAR
// One complex product per pair of lanes: even lanes re, odd lanes im. The factor comes as its
// real part in both lanes of a pair and its imaginary part likewise.
template <class D, class V>
HWY_INLINE V complexProduct (D, V wRe, V wIm, V v)
{
    const V a = hn::Mul (wRe, v);                  // wRe vRe, wRe vIm
    const V b = hn::Mul (wIm, hn::Shuffle01 (v));  // wIm vIm, wIm vRe
    return hn::OddEven (hn::Add (a, b), hn::Sub (a, b));
}

template <bool scaled, class D>
HWY_INLINE void butterflies (D d, double* HWY_RESTRICT x, size_t n, size_t half, size_t first, size_t count,
                             const double* HWY_RESTRICT twiddles, double scale)
{
    using V = hn::Vec<D>;
    const size_t step = hn::Lanes (d);   // doubles: step / 2 pairs
    const V s = hn::Set (d, scale);
    for (size_t start = 0; start < n; start += 2 * half)
    {
        double* lower = x + 2 * (start + first);
        double* upper = x + 2 * (start + half + first);
        for (size_t i = 0; i < 2 * count; i += step)
        {
            const V t = complexProduct (d, hn::LoadU (d, twiddles + i), hn::LoadU (d, twiddles + 2 * count + i),
                                        hn::LoadU (d, upper + i));
            const V u = hn::LoadU (d, lower + i);
            V sum = hn::Add (u, t), difference = hn::Sub (u, t);
            if constexpr (scaled)
            {
                sum = hn::Mul (sum, s);
                difference = hn::Mul (difference, s);
            }
            hn::StoreU (sum, d, lower + i);
            hn::StoreU (difference, d, upper + i);
        }
    }
}

// a + w b and a - w b into a and b.
template <class D, class V>
HWY_INLINE void butterfly (D d, V& a, V& b, V wRe, V wIm)
{
    const V t = complexProduct (d, wRe, wIm, b);
    b = hn::Sub (a, t);
    a = hn::Add (a, t);
}

template <bool scaled, class D>
HWY_INLINE void butterflyPairs (D d, double* HWY_RESTRICT x, size_t n, size_t half, const double* HWY_RESTRICT first,
                                const double* HWY_RESTRICT second, double scale)
{
    using V = hn::Vec<D>;
    const size_t step = hn::Lanes (d);
    const V s = hn::Set (d, scale);
    for (size_t start = 0; start < n; start += 4 * half)
    {
        double* p0 = x + 2 * start;
        double* p1 = p0 + 2 * half;
        double* p2 = p1 + 2 * half;
        double* p3 = p2 + 2 * half;
        for (size_t i = 0; i < 2 * half; i += step)
        {
            V a = hn::LoadU (d, p0 + i), b = hn::LoadU (d, p1 + i), c = hn::LoadU (d, p2 + i), e = hn::LoadU (d, p3 + i);
            const V w1Re = hn::LoadU (d, first + i), w1Im = hn::LoadU (d, first + 2 * half + i);
            butterfly (d, a, b, w1Re, w1Im);
            butterfly (d, c, e, w1Re, w1Im);
            butterfly (d, a, c, hn::LoadU (d, second + i), hn::LoadU (d, second + 4 * half + i));
            butterfly (d, b, e, hn::LoadU (d, second + 2 * half + i), hn::LoadU (d, second + 6 * half + i));
            if constexpr (scaled)
            {
                a = hn::Mul (a, s);
                b = hn::Mul (b, s);
                c = hn::Mul (c, s);
                e = hn::Mul (e, s);
            }
            hn::StoreU (a, d, p0 + i);
            hn::StoreU (b, d, p1 + i);
            hn::StoreU (c, d, p2 + i);
            hn::StoreU (e, d, p3 + i);
        }
    }
}

// The first stages, whose butterflies pair complex values within one register: each register of
// C = Lanes / 2 values is one or more whole blocks of them. The two inputs of every butterfly are
// gathered into both of its lanes, the product is formed in both, and the upper result is the
// lower input plus the negated product (exactly the difference). Returns the stages done: two
// where a register holds four values, one where it holds two, none otherwise.
template <class D>
HWY_INLINE size_t firstStagesInRegisters (D d, double* HWY_RESTRICT x, size_t n, const double* HWY_RESTRICT first,
                                          const double* HWY_RESTRICT second)
{
    using V = hn::Vec<D>;
    const hn::RebindToSigned<D> di;
    const size_t lanes = hn::Lanes (d);
    const size_t values = lanes / 2;
    if ((values != 2 && values != 4) || n % values != 0)
        return 0;
    const size_t stages = values == 4 ? 2 : 1;

    // Lane indices of each butterfly's inputs, its factor, and the sign of its product, per stage.
    HWY_ALIGN int64_t lowerIndex[2][8] {}, upperIndex[2][8] {}, factorIndex[2][8] {};
    HWY_ALIGN double sign[2][8] {};
    for (size_t stage = 0; stage < stages; ++stage)
    {
        const size_t half = (size_t) 1 << stage;
        for (size_t lane = 0; lane < lanes; ++lane)
        {
            const size_t value = lane / 2, part = lane % 2;
            const size_t j = value % half;
            const size_t lower = value - value % (2 * half) + j;
            lowerIndex[stage][lane] = (int64_t) (2 * lower + part);
            upperIndex[stage][lane] = (int64_t) (2 * (lower + half) + part);
            factorIndex[stage][lane] = (int64_t) (2 * j + part);
            sign[stage][lane] = value % (2 * half) >= half ? -0.0 : 0.0;
        }
    }
    // Stage 1's single factor in every lane; stage 2's two factors (real parts, each twice, then
    // imaginary parts) gathered to every block of four values.
    const V re1 = hn::Set (d, first[0]), im1 = hn::Set (d, first[2]);
    V re2 = re1, im2 = im1;
    if (stages == 2)
    {
        HWY_ALIGN double re[8], im[8];
        for (size_t lane = 0; lane < lanes; ++lane)
        {
            re[lane] = second[factorIndex[1][lane]];
            im[lane] = second[4 + factorIndex[1][lane]];
        }
        re2 = hn::Load (d, re);
        im2 = hn::Load (d, im);
    }
    const auto lower1 = hn::SetTableIndices (d, lowerIndex[0]), upper1 = hn::SetTableIndices (d, upperIndex[0]);
    const auto lower2 = hn::SetTableIndices (d, lowerIndex[1]), upper2 = hn::SetTableIndices (d, upperIndex[1]);
    const auto sign1 = hn::BitCast (di, hn::Load (d, sign[0])), sign2 = hn::BitCast (di, hn::Load (d, sign[1]));

    for (size_t i = 0; i < 2 * n; i += lanes)
    {
        V v = hn::LoadU (d, x + i);
        {
            const V t = complexProduct (d, re1, im1, hn::TableLookupLanes (v, upper1));
            v = hn::Add (hn::TableLookupLanes (v, lower1), hn::BitCast (d, hn::Xor (hn::BitCast (di, t), sign1)));
        }
        if (stages == 2)
        {
            const V t = complexProduct (d, re2, im2, hn::TableLookupLanes (v, upper2));
            v = hn::Add (hn::TableLookupLanes (v, lower2), hn::BitCast (d, hn::Xor (hn::BitCast (di, t), sign2)));
        }
        hn::StoreU (v, d, x + i);
    }
    return stages;
}
#endif

// Scalar, for targets whose registers hold less than one pair.
template <bool scaled>
void butterfliesOneByOne (double* x, size_t n, size_t half, size_t first, size_t count, const double* twiddles, double scale)
{
    for (size_t start = 0; start < n; start += 2 * half)
    {
        double* lower = x + 2 * (start + first);
        double* upper = x + 2 * (start + half + first);
        for (size_t j = 0; j < count; ++j)
        {
            const double twRe = twiddles[2 * j], twIm = twiddles[2 * count + 2 * j];
            const double vRe = upper[2 * j], vIm = upper[2 * j + 1];
            const double tRe = twRe * vRe - twIm * vIm;
            const double tIm = twRe * vIm + twIm * vRe;
            const double uRe = lower[2 * j], uIm = lower[2 * j + 1];
            double r[4] = { uRe + tRe, uIm + tIm, uRe - tRe, uIm - tIm };
            if constexpr (scaled)
                for (auto& value : r)
                    value *= scale;
            lower[2 * j] = r[0];
            lower[2 * j + 1] = r[1];
            upper[2 * j] = r[2];
            upper[2 * j + 1] = r[3];
        }
    }
}

template <bool scaled>
void stageOf (double* x, size_t n, size_t half, size_t first, size_t count, const double* twiddles, double scale)
{
#if HWY_TARGET != HWY_SCALAR
    const hn::ScalableTag<double> full;
    const hn::CappedTag<double, 2> onePair;
    if (hn::Lanes (full) >= 2 && 2 * count % hn::Lanes (full) == 0)
        return butterflies<scaled> (full, x, n, half, first, count, twiddles, scale);
    if (hn::Lanes (onePair) == 2)
        return butterflies<scaled> (onePair, x, n, half, first, count, twiddles, scale);
#endif
    butterfliesOneByOne<scaled> (x, n, half, first, count, twiddles, scale);
}

void Stage (double* x, size_t n, size_t half, size_t first, size_t count, const double* twiddles, double scale)
{
    if (scale != 1.0)
        stageOf<true> (x, n, half, first, count, twiddles, scale);
    else
        stageOf<false> (x, n, half, first, count, twiddles, scale);
}

template <bool scaled>
void stagePairOf (double* x, size_t n, size_t half, const double* first, const double* second, double scale)
{
#if HWY_TARGET != HWY_SCALAR
    const hn::ScalableTag<double> full;
    const hn::CappedTag<double, 2> onePair;
    if (hn::Lanes (full) >= 2 && 2 * half % hn::Lanes (full) == 0)
        return butterflyPairs<scaled> (full, x, n, half, first, second, scale);
    if (hn::Lanes (onePair) == 2)
        return butterflyPairs<scaled> (onePair, x, n, half, first, second, scale);
#endif
    stageOf<false> (x, n, half, 0, half, first, 1.0);
    stageOf<scaled> (x, n, 2 * half, 0, 2 * half, second, scale);
}

void StagePair (double* x, size_t n, size_t half, const double* first, const double* second, double scale)
{
    if (scale != 1.0)
        stagePairOf<true> (x, n, half, first, second, scale);
    else
        stagePairOf<false> (x, n, half, first, second, scale);
}

size_t FirstStages (double* x, size_t n, const double* first, const double* second)
{
#if HWY_TARGET != HWY_SCALAR
    const hn::ScalableTag<double> d;
    if (hn::Lanes (d) <= 8)
        return firstStagesInRegisters (d, x, n, first, second);
#endif
    (void) x;
    (void) n;
    (void) first;
    (void) second;
    return 0;
}

const char* TargetName() { return hwy::TargetName (HWY_TARGET); }
} // namespace HWY_NAMESPACE
} // namespace fftkernel
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace fftkernel
{
HWY_EXPORT (Stage);
HWY_EXPORT (StagePair);
HWY_EXPORT (FirstStages);
HWY_EXPORT (TargetName);

void stage (double* x, size_t n, size_t half, size_t first, size_t count, const double* twiddles, double scale) noexcept
{
    HWY_DYNAMIC_DISPATCH (Stage) (x, n, half, first, count, twiddles, scale);
}

void stagePair (double* x, size_t n, size_t half, const double* first, const double* second, double scale) noexcept
{
    HWY_DYNAMIC_DISPATCH (StagePair) (x, n, half, first, second, scale);
}

size_t firstStages (double* x, size_t n, const double* first, const double* second) noexcept
{
    return HWY_DYNAMIC_DISPATCH (FirstStages) (x, n, first, second);
}

const char* targetName() noexcept
{
    return HWY_DYNAMIC_DISPATCH (TargetName)();
}
} // namespace fftkernel
#endif

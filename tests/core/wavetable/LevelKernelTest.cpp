#include "core/dsp/XorShift.h"
#include "core/wavetable/LevelKernel.h"

#include <gtest/gtest.h>
#include <hwy/targets.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
// Ordinary values with the awkward ones mixed in: zeros of both signs, subnormals, the largest
// floats, infinities and a NaN.
std::vector<float> levelKernelSamples (size_t n, uint32_t seed)
{
    const float awkward[] = { 0.0f, -0.0f, 1.0e-42f, -3.0e-39f, 3.4e38f, -3.4e38f,
                              std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN() };
    std::vector<float> x (n);
    for (size_t i = 0; i < n; ++i)
        x[i] = i % 13 == 5 ? awkward[(i / 13) % 8] : xorshiftBipolar (seed) * 3.0f;
    return x;
}

bool sameBits (float a, float b) { return std::memcmp (&a, &b, sizeof a) == 0; }
} // namespace

// Every lane gives what the scalar loop gives, bit for bit, on every instruction set, for lengths
// that leave a remainder after the last full register.
TEST (LevelKernel, GivesTheScalarLoopsResultsBitForBit)
{
    for (const int64_t target : hwy::SupportedAndGeneratedTargets())
    {
        hwy::SetSupportedTargetsForTest (target);
        for (size_t n : { 0u, 1u, 7u, 16u, 61u, 2049u })
        {
            const auto x = levelKernelSamples (n, 17u + (uint32_t) n);
            for (float divisor : { 3.0f, 0.7f, 1.0e-30f, 0.0f })
            {
                std::vector<float> got (n);
                levelkernel::divide (x.data(), got.data(), n, divisor);
                for (size_t i = 0; i < n; ++i)
                    ASSERT_TRUE (sameBits (got[i], x[i] / divisor)) << "n " << n << " at " << i << " divisor " << divisor;
            }

            // The largest magnitude; the infinity and NaN left out as well, so the largest finite
            // value decides too.
            auto finite = x;
            for (auto& v : finite)
                if (! std::isfinite (v))
                    v = 1.0f;
            for (const std::vector<float>* values : { &x, const_cast<const std::vector<float>*> (&finite) })
            {
                float expected = 0.0f;
                for (float v : *values)
                    expected = std::max (expected, std::abs (v));
                EXPECT_TRUE (sameBits (levelkernel::largestMagnitude (values->data(), n), expected)) << "n " << n;
            }

            std::vector<double> pairs (2 * n);
            for (size_t i = 0; i < 2 * n; ++i)
                pairs[i] = (double) x[i % std::max (n, (size_t) 1)] * (1.0 + 1.0e-9 * (double) i);
            std::vector<float> re (n), im (n), reOnly (n);
            levelkernel::splitToFloat (pairs.data(), re.data(), im.data(), n);
            levelkernel::splitToFloat (pairs.data(), reOnly.data(), nullptr, n);
            for (size_t i = 0; i < n; ++i)
            {
                ASSERT_TRUE (sameBits (re[i], (float) pairs[2 * i])) << "n " << n << " at " << i << " " << re[i] << " " << pairs[2 * i];
                ASSERT_TRUE (sameBits (im[i], (float) pairs[2 * i + 1])) << "n " << n << " at " << i << " " << im[i] << " " << pairs[2 * i + 1];
                ASSERT_TRUE (sameBits (reOnly[i], re[i])) << "n " << n << " at " << i;
            }
        }
    }
    hwy::SetSupportedTargetsForTest (0);
}

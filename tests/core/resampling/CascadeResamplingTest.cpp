#include "core/resampling/CascadeDownsampler.h"
#include "core/resampling/CascadeUpsampler.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cmath>
#include <vector>

// The cascade downsampler and upsampler keep the output band as it is (a stated, whole-sample
// latency the same for every decimation factor) and keep out what must not reach it.
namespace
{
constexpr double twoPiResampling = juce::MathConstants<double>::twoPi;

// Runs a sine of `cycles` per output sample through a downsampler of `factor` for 64 blocks of 16
// output samples; returns the largest difference from `expected` (given the output index) over
// the second half.
template <typename Expected>
double downsampledError (int factor, double cycles, Expected&& expected)
{
    CascadeDownsampler d;
    d.setFactor (factor);
    double worst = 0.0;
    for (int b = 0; b < 64; ++b)
    {
        float in[16 * CascadeDownsampler::maxFactor], out[16];
        for (int k = 0; k < 16 * factor; ++k)
            in[k] = (float) std::sin (twoPiResampling * cycles * (b * 16 + (double) k / factor));
        d.process (in, out, 16);
        if (b >= 32)
            for (int i = 0; i < 16; ++i)
                worst = std::max (worst, std::abs (out[i] - expected (b * 16 + i)));
    }
    return worst;
}
} // namespace

TEST (CascadeResampling, DownsamplerPassesTheBandLateByItsLatencyAndStopsTheRest)
{
    for (int factor : { 2, 4, 8 })
    {
        SCOPED_TRACE (factor);
        // In the band (up to 0.4 of the output rate): the same sine, CascadeDownsampler::latency late.
        for (double cycles : { 0.01, 0.2, 0.4 })
        {
            const double error = downsampledError (factor, cycles, [&] (int i)
                                                 { return std::sin (twoPiResampling * cycles * (i - CascadeDownsampler::latency)); });
            EXPECT_LT (error, 2e-4) << cycles;
        }
        // From the output Nyquist up to the fast Nyquist: nothing folds back above -85 dB.
        std::vector<double> above { 0.5, 0.55, 0.75, 0.99 };
        for (double c = 1.01; c < 0.5 * factor; c += 0.37)
            above.push_back (c);
        for (double cycles : above)
            EXPECT_LT (downsampledError (factor, cycles, [] (int) { return 0.0; }), std::pow (10.0, -85.0 / 20.0) * 1.2)
                << cycles;
    }
}

TEST (CascadeResampling, UpsamplerRaisesTheRateWithoutImages)
{
    // A sine in the band comes out as the same sine at the fast rate, late by the stated latency;
    // any image near a multiple of the input rate would show as a difference.
    for (int factor : { 2, 4, 8 })
        for (double cycles : { 0.013, 0.21, 0.4 })
        {
            CascadeUpsampler ip;
            ip.setFactor (factor);
            double worst = 0.0;
            for (int b = 0; b < 64; ++b)
            {
                float in[16], out[16 * 8];
                for (int i = 0; i < 16; ++i)
                    in[i] = (float) std::sin (twoPiResampling * cycles * (b * 16 + i));
                ip.process (in, out, 16);
                if (b >= 32)
                    for (int k = 0; k < 16 * factor; ++k)
                    {
                        const double t = b * 16 + (double) k / factor - CascadeUpsampler::latencyFor (factor);
                        worst = std::max (worst, std::abs (out[k] - std::sin (twoPiResampling * cycles * t)));
                    }
            }
            EXPECT_LT (worst, 2e-4) << factor << " " << cycles;
        }
}

/*
 * Verifies that VoiceFilter::processVoices, which filters many voices in one call, writes output
 * bit-identical to calling processBlock on each voice separately. For every Highway target that is
 * both compiled in and supported by the machine, it builds two identical banks per filter type and
 * voice count. Both banks get the same generated input for 40 steps; one is run jointly and the
 * other voice by voice, and the buffers are compared with memcmp. Filter state carries across
 * steps, so a difference in any step can also surface later.
 */
#include "core/dsp/VoiceFilter.h"

#include <gtest/gtest.h>
#include <hwy/targets.h>

#include <cstring>
#include <vector>

// Voice filters run side by side in SIMD lanes must give, to the bit, what each gives on its own,
// on every instruction set this build carries that the machine runs: every type, voices with and
// without drive in one group, any number of voices, short and whole steps.
namespace
{
struct Bank
{
    // One filter and one pair of left and right buffers per voice.
    std::vector<VoiceFilter> filters;
    std::vector<std::vector<float>> left, right;
};

Bank makeBank (int count, int type)
{
    Bank bank;
    bank.filters.resize ((size_t) count);
    for (int v = 0; v < count; ++v)
    {
        auto& f = bank.filters[(size_t) v];
        // Voice v gets cutoff 200 + 700v Hz, resonance 0.1 + 0.06v and drive 0.05v, except that
        // voices whose index is a multiple of 3 get no drive. Voice 15, for example, gets 10700
        // Hz, resonance 1.0 and drive 0.75.
        f.prepare (48000.0);
        // Spread settings: cutoff, resonance and drive differ per voice; every third is undriven.
        f.setCoefficients (type, 200.0f + 700.0f * (float) v, 0.1f + 0.06f * (float) v, v % 3 == 0 ? 0.0f : 0.05f * (float) v,
                           48000.0f);
    }
    return bank;
}

void fillInput (Bank& bank, int step, int n)
{
    // Buffers are reset to 16 zeros on each step, so samples past n stay 0 in both banks.
    bank.left.assign (bank.filters.size(), std::vector<float> (16));
    bank.right.assign (bank.filters.size(), std::vector<float> (16));
    for (size_t v = 0; v < bank.filters.size(); ++v)
        for (int i = 0; i < n; ++i)
        {
            const int t = step * 16 + i;
            // Whole-number patterns modulo 29 and 23 scaled into -1 to 1, such as (t × 37 + 11v) %
            // 29 / 14 - 1. They differ per voice and sample and are identical for both banks.
            bank.left[v][(size_t) i] = (float) ((t * 37 + (int) v * 11) % 29) / 14.0f - 1.0f;
            bank.right[v][(size_t) i] = (float) ((t * 17 + (int) v * 5) % 23) / 11.0f - 1.0f;
        }
}
} // namespace

TEST (FilterLanes, SideBySideEqualsOneByOneToTheBit)
{
    for (const int64_t target : hwy::SupportedAndGeneratedTargets())
    {
        // Limits dispatch to this one target. The SupportedTargets call that follows makes the
        // change take effect.
        hwy::SetSupportedTargetsForTest (target);
        hwy::SupportedTargets();
        SCOPED_TRACE (hwy::TargetName (target));
        // Covers every named filter type plus the raw type value 11.
        for (int type : { (int) VoiceFilter::svfLowPass, (int) VoiceFilter::svfBandPass, (int) VoiceFilter::svfHighPass,
                          (int) VoiceFilter::svfNotch, (int) VoiceFilter::ladder24, (int) VoiceFilter::ladder12,
                          (int) VoiceFilter::comb, (int) VoiceFilter::formant, 11 })
            for (int count : { 1, 2, 5, 8, 13, 16 })
            {
                Bank together = makeBank (count, type), alone = makeBank (count, type);
                std::vector<float> mix ((size_t) count);
                for (int v = 0; v < count; ++v)
                    mix[(size_t) v] = v % 4 == 0 ? 1.0f : 0.3f + 0.1f * (float) (v % 4);
                for (int step = 0; step < 40; ++step)
                {
                    // Every seventh step is 9 samples instead of 16, which tests a short step.
                    const int n = step % 7 == 6 ? 9 : 16;
                    fillInput (together, step, n);
                    fillInput (alone, step, n);
                    std::vector<VoiceFilter*> filters;
                    std::vector<float*> left, right;
                    for (int v = 0; v < count; ++v)
                    {
                        filters.push_back (&together.filters[(size_t) v]);
                        left.push_back (together.left[(size_t) v].data());
                        right.push_back (together.right[(size_t) v].data());
                        alone.filters[(size_t) v].processBlock (alone.left[(size_t) v].data(), alone.right[(size_t) v].data(), n,
                                                                mix[(size_t) v]);
                    }
                    VoiceFilter::processVoices (filters.data(), left.data(), right.data(), mix.data(), count, n);
                    for (int v = 0; v < count; ++v)
                    {
                        // n × 4 bytes covers n floats. A byte comparison catches differences that
                        // float equality would hide, such as the sign of zero.
                        ASSERT_EQ (std::memcmp (together.left[(size_t) v].data(), alone.left[(size_t) v].data(), (size_t) n * 4), 0)
                            << "type " << type << " voices " << count << " voice " << v << " step " << step;
                        ASSERT_EQ (std::memcmp (together.right[(size_t) v].data(), alone.right[(size_t) v].data(), (size_t) n * 4), 0)
                            << "type " << type << " voices " << count << " voice " << v << " step " << step;
                    }
                }
            }
    }
    // Clears the target override so later tests dispatch to the best target again.
    hwy::SetSupportedTargetsForTest (0);
    hwy::SupportedTargets();
}

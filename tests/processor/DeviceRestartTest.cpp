#include "processor/SylvorProcessor.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

// The standalone wrapper prepares the processor again whenever the audio device starts again, as
// it does when another buffer size or sample rate is chosen while keys are held.
namespace
{
struct RestartRig
{
    SylvorProcessor processor;
    juce::MidiBuffer midi;

    void set (const char* id, float value)
    {
        auto* parameter = processor.parameterObjects[(size_t) parameterIndexOf (id)];
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    // A pad as the factory makes them: two detuned unison stacks with random phases, a slow
    // attack, a filter opened by a slower envelope and swept by an LFO, a sub, chorus, delay and
    // a long reverb.
    void makePad()
    {
        for (const auto& [id, value] : std::initializer_list<std::pair<const char*, float>> {
                 { "osc_a_unison", 7.0f }, { "osc_a_detune", 0.3f }, { "osc_a_table", 1.0f }, { "osc_a_pos", 0.4f },
                 { "osc_b_on", 1.0f }, { "osc_b_unison", 5.0f }, { "osc_b_semi", 7.0f }, { "osc_b_table", 3.0f },
                 { "sub_on", 1.0f }, { "sub_level", 0.3f },
                 { "env1_attack", 0.8f }, { "env1_decay", 1.0f }, { "env1_sustain", 0.8f }, { "env1_release", 3.0f },
                 { "env2_attack", 1.2f }, { "env2_sustain", 0.5f },
                 { "flt_cutoff", 1500.0f }, { "flt_reso", 0.2f },
                 { "mod1_src", 2.0f }, { "mod1_dst", (float) destinationChoice (parameterIndexOf ("flt_cutoff")) }, { "mod1_amt", 0.2f },
                 { "mod2_src", 5.0f }, { "mod2_dst", (float) destinationChoice (parameterIndexOf ("osc_a_pos")) }, { "mod2_amt", 0.3f },
                 { "lfo1_rate", 0.3f },
                 { "cho_on", 1.0f }, { "cho_mix", 0.35f },
                 { "dly_on", 1.0f }, { "dly_mix", 0.2f }, { "dly_feedback", 0.45f },
                 { "rev_on", 1.0f }, { "rev_mix", 0.35f }, { "rev_decay", 4.0f } })
            set (id, value);
    }

    void prepare (double rate, int block)
    {
        processor.setPlayConfigDetails (0, 2, rate, block);
        processor.prepareToPlay (rate, block);
    }

    // Renders `seconds` in blocks of `block` samples; returns the left channel.
    std::vector<float> render (double rate, int block, double seconds)
    {
        std::vector<float> out;
        juce::AudioBuffer<float> buffer (2, block);
        for (int done = 0; done < (int) std::lround (seconds * rate); done += block)
        {
            processor.processBlock (buffer, midi);
            midi.clear();
            out.insert (out.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + block);
        }
        return out;
    }
};

double restartRms (const std::vector<float>& x, size_t from = 0, size_t to = SIZE_MAX)
{
    to = std::min (to, x.size());
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
        sum += (double) x[i] * x[i];
    return std::sqrt (sum / (double) std::max<size_t> (to - from, 1));
}

double restartDb (double rms) { return 20.0 * std::log10 (std::max (rms, 1.0e-12)); }

// The largest step between neighbouring samples of x[from, to).
float largestStep (const std::vector<float>& x, size_t from, size_t to)
{
    float largest = 0.0f;
    for (size_t i = from + 1; i < std::min (to, x.size()); ++i)
        largest = std::max (largest, std::abs (x[i] - x[i - 1]));
    return largest;
}

// The frequency (whole hertz from lo to hi) where a plain DFT of x peaks.
int restartPeakHz (const std::vector<float>& x, double rate, int lo, int hi)
{
    int best = lo;
    double bestMagnitude = -1.0;
    for (int f = lo; f <= hi; ++f)
    {
        double re = 0.0, im = 0.0;
        for (size_t i = 0; i < x.size(); ++i)
        {
            const double phase = juce::MathConstants<double>::twoPi * f * (double) i / rate;
            re += x[i] * std::cos (phase);
            im += x[i] * std::sin (phase);
        }
        if (re * re + im * im > bestMagnitude)
        {
            bestMagnitude = re * re + im * im;
            best = f;
        }
    }
    return best;
}
} // namespace

TEST (DeviceRestart, AHeldKeySoundsOnAtItsPitchAtTheNewRateAndBufferSize)
{
    struct Case
    {
        double rate;
        int block;
    };
    for (const auto& next : { Case { 44100.0, 4096 }, Case { 96000.0, 64 }, Case { 48000.0, 1024 } })
    {
        SCOPED_TRACE (next.rate);
        RestartRig rig;
        rig.prepare (48000.0, 512);
        rig.processor.keyboardState.noteOn (1, 69, 0.8f);
        const auto before = rig.render (48000.0, 512, 0.5);

        rig.prepare (next.rate, next.block);
        const auto after = rig.render (next.rate, next.block, 0.5);
        const std::vector<float> settled (after.begin() + (long) (after.size() / 2), after.end());

        EXPECT_GT (restartRms (settled), 0.3 * restartRms (before)) << "the held note fell silent";
        EXPECT_NEAR (restartPeakHz (settled, next.rate, 400, 480), 440, 2);
    }
}

// A held pad through a device that starts again, at the same rate with another buffer size or at
// another rate: the output goes on from the first block as the pad would have sounded without the
// restart (its level window by window beside the same pad played on), and the first sample after
// the restart follows the last one before it no further than the wave's own steps go.
TEST (DeviceRestart, AHeldPadGoesOnAtItsLevelWithoutAStep)
{
    struct Case
    {
        double rate;
        int block;
    };
    for (const auto& next : { Case { 48000.0, 1024 }, Case { 44100.0, 4096 }, Case { 96000.0, 64 } })
    {
        SCOPED_TRACE (next.rate);
        std::vector<float> before, after, playedOn;
        for (const bool restart : { false, true })
        {
            RestartRig rig;
            rig.prepare (48000.0, 512);
            rig.makePad();
            rig.render (48000.0, 512, 0.05);
            rig.processor.keyboardState.noteOn (1, 57, 0.8f);
            auto held = rig.render (48000.0, 512, 3.0);
            if (! restart)
            {
                playedOn = rig.render (48000.0, 512, 1.5);
                continue;
            }
            before = std::move (held);
            rig.prepare (next.rate, next.block);
            after = rig.render (next.rate, next.block, 1.5);
        }

        for (double t = 0.0; t < 1.49; t += 0.125)
        {
            const auto at = [] (double seconds, double rate) { return (size_t) std::lround (seconds * rate); };
            const double level = restartDb (restartRms (after, at (t, next.rate), at (t + 0.125, next.rate)));
            const double expected = restartDb (restartRms (playedOn, at (t, 48000.0), at (t + 0.125, 48000.0)));
            EXPECT_NEAR (level, expected, 0.5) << "at " << t << " s after the restart";
        }

        const float jump = std::abs (after.front() - before.back());
        const float ownSteps = std::max (largestStep (before, before.size() - 480, before.size()),
                                         largestStep (after, 0, (size_t) (0.01 * next.rate)));
        EXPECT_LE (jump, ownSteps) << "the first sample after the restart steps away from the last before";
    }
}

/*
 * Simulates an audio device restarting with a new sample rate and block size by calling
 * prepareToPlay again on a processor whose keys are held. RestartRig pairs a processor with a MIDI
 * buffer; it re-prepares the processor and renders whole blocks, collecting the left channel. The
 * tests measure the level and the peak frequency of that output to check that a held key keeps its
 * loudness and pitch across the restart. They also check that only keys still held come back, and
 * that those keys still end when released.
 */
#include "processor/SylvorProcessor.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cmath>
#include <vector>

// The standalone wrapper prepares the processor again whenever the audio device starts again, as
// it does when another buffer size or sample rate is chosen while keys are held.
namespace
{
struct RestartRig
{
    SylvorProcessor processor;
    juce::MidiBuffer midi;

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
        // Renders whole blocks only, so the length rounds up: 0.5 s at 44100 Hz in 4096-sample
        // blocks is 22050 samples, which takes 6 blocks, or 24576 samples.
        for (int done = 0; done < (int) (seconds * rate); done += block)
        {
            processor.processBlock (buffer, midi);
            // Clearing after the first block means queued MIDI reaches only that block.
            midi.clear();
            out.insert (out.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + block);
        }
        return out;
    }
};

double restartRms (const std::vector<float>& x)
{
    double sum = 0.0;
    for (auto s : x)
        sum += (double) s * s;
    // The max with 1 avoids dividing by zero, so an empty vector gives 0.
    return std::sqrt (sum / (double) std::max<size_t> (x.size(), 1));
}

// The frequency (whole hertz from lo to hi) where a plain DFT of x peaks.
int restartPeakHz (const std::vector<float>& x, double rate, int lo, int hi)
{
    // Costs (hi - lo + 1) × x.size() sine and cosine pairs. Only a strictly larger squared
    // magnitude replaces best, so ties keep the lower frequency.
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
        // The pitch check below expects key 69 to peak near 440 Hz.
        rig.processor.keyboardState.noteOn (1, 69, 0.8f);
        const auto before = rig.render (48000.0, 512, 0.5);

        rig.prepare (next.rate, next.block);
        const auto after = rig.render (next.rate, next.block, 0.5);
        // Only the second half of the post-restart output is measured, which skips whatever
        // happens right at the restart.
        const std::vector<float> settled (after.begin() + (long) (after.size() / 2), after.end());

        // The held note must keep more than 30% of its pre-restart RMS.
        EXPECT_GT (restartRms (settled), 0.3 * restartRms (before)) << "the held note fell silent";
        // Searches 400 to 480 Hz and accepts 438 to 442.
        EXPECT_NEAR (restartPeakHz (settled, next.rate, 400, 480), 440, 2);
    }
}

TEST (DeviceRestart, OnlyHeldKeysComeBackAndTheyStillEndOnRelease)
{
    RestartRig rig;
    rig.prepare (48000.0, 512);
    rig.processor.keyboardState.noteOn (1, 60, 0.8f);
    rig.processor.keyboardState.noteOn (1, 64, 0.8f);
    rig.render (48000.0, 512, 0.2);
    // Key 64 is released only 0.05 s before the restart, so its tail may still be sounding when
    // prepareToPlay runs.
    rig.processor.keyboardState.noteOff (1, 64, 0.0f);   // released: only its tail would remain
    rig.render (48000.0, 512, 0.05);

    rig.prepare (44100.0, 1024);
    rig.render (44100.0, 1024, 0.2);
    // Counts voices with an open gate. Exactly one, on note 60, shows that the released key 64 was
    // not brought back.
    int gated = 0;
    for (const auto& v : rig.processor.engine.voices)
        if (v.gate)
        {
            ++gated;
            EXPECT_EQ (v.note, 60);
        }
    EXPECT_EQ (gated, 1);

    rig.processor.keyboardState.noteOff (1, 60, 0.0f);
    // Three seconds after the release let the note decay. The following 0.2 s must then have an
    // RMS below 1e-4.
    rig.render (44100.0, 1024, 3.0);
    const auto tail = rig.render (44100.0, 1024, 0.2);
    EXPECT_LT (restartRms (tail), 1.0e-4) << "the note started again did not end with its key";
}

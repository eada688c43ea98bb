#include "processor/SylvorProcessor.h"
#include "tests/support/HarmonicSpectrum.h"
#include "tests/support/ScopedTestHome.h"

#include <gtest/gtest.h>

#include <cmath>

// A factory preset whose sound leans on its effects, played at the common rates: its spectrum,
// read in third-octave bands, must not move with the rate.
namespace
{
int libraryIndexOf (const PresetLibrary& library, const char* genre, const char* name)
{
    for (size_t i = 0; i < library.presets.size(); ++i)
        if (library.presets[i].genre == genre && library.presets[i].name == name)
            return (int) i;
    return -1;
}

// Plays a held note for two seconds into left and right, in blocks of blockSize.
void playNote (SylvorProcessor& processor, double rate, int blockSize, int note, std::vector<float>& left, std::vector<float>& right)
{
    processor.setPlayConfigDetails (0, 2, rate, blockSize);
    processor.prepareToPlay (rate, blockSize);
    processor.engine.tempo = 120.0f;
    const int total = (int) (2.0 * rate);
    left.assign ((size_t) total, 0.0f);
    right.assign ((size_t) total, 0.0f);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);
    for (int pos = 0; pos < total; pos += blockSize)
    {
        float* channels[] { left.data() + pos, right.data() + pos };
        juce::AudioBuffer<float> buffer (channels, 2, std::min (blockSize, total - pos));
        processor.processBlock (buffer, midi);
        midi.clear();
    }
}

struct FactoryPresetRates : ::testing::Test
{
    ScopedTestHome home;
    PresetLibrary library;
    void SetUp() override { library.rescan(); }
};
} // namespace

// Presets whose sound used to move with the rate, each for its own reason:
// - Electro/Laser Topline: its distortion, mixed in part with the dry signal, cut comb notches
//   whose places moved with the rate (8 dB apart at 2 kHz between 48 and 96 kHz);
// - House/Satin Line: osc A is modulated by osc B, which it hears one step late; the step was a
//   count of samples, so the two oscillators' phase relation, and the FM timbre, moved with the rate
//   (7 dB apart between 500 Hz and 1 kHz).
TEST_F (FactoryPresetRates, PresetsSoundAlikeAt44100And48000And96000)
{
    struct Case { const char* genre; const char* name; int note; };
    for (const auto& c : { Case { "Electro", "Laser Topline", 69 }, Case { "House", "Satin Line", 60 } })
    {
        SCOPED_TRACE (testing::Message() << c.genre << "/" << c.name);
        const int index = libraryIndexOf (library, c.genre, c.name);
        ASSERT_GE (index, 0);
        std::vector<std::vector<double>> bands;
        for (double rate : { 44100.0, 48000.0, 96000.0 })
        {
            SylvorProcessor processor;
            ASSERT_TRUE (processor.loadLibraryPreset (index));
            std::vector<float> left, right;
            playNote (processor, rate, 256, c.note, left, right);
            bands.push_back (fxtest::thirdOctaveLevelsDb (left, (size_t) (0.5 * rate), (size_t) (1.5 * rate), rate));
        }
        const double loudest = *std::max_element (bands[1].begin(), bands[1].end());
        for (size_t band = 0; band < bands[1].size(); ++band)
        {
            // Bands far below the loudest hold only the skirts of partials just outside them, which
            // a vibrato moves in and out (220 Hz, osc B's fundamental, lies 1% below the 250 Hz band).
            if (bands[1][band] < loudest - 30.0)
                continue;
            SCOPED_TRACE (testing::Message() << fxtest::thirdOctaveCentre (band) << " Hz, " << bands[1][band] - loudest << " dB re the loudest");
            EXPECT_NEAR (bands[0][band], bands[1][band], 1.5);
            EXPECT_NEAR (bands[2][band], bands[1][band], 1.5);
        }
    }
}

// The same preset with the oversampled effects all on, at every rate the app may run at and with
// blocks of any length: the output stays finite and below clipping by far.
TEST_F (FactoryPresetRates, OversampledEffectsStayFiniteAtEveryRateAndBlockSize)
{
    const int index = libraryIndexOf (library, "Electro", "Laser Topline");
    ASSERT_GE (index, 0);
    for (double rate : { 22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0 })
        for (int block : { 1, 37, 256, 1024 })
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz, blocks of " << block);
            SylvorProcessor processor;
            ASSERT_TRUE (processor.loadLibraryPreset (index));
            for (const char* id : { "pha_on", "rev_on", "dist_on" })
                processor.engine.setParam (parameterIndexOf (id), 1.0f);
            processor.engine.setParam (parameterIndexOf ("dist_mode"), (float) DistortionMode::rectify);
            processor.engine.setParam (parameterIndexOf ("dist_drive"), 1.0f);
            processor.engine.setParam (parameterIndexOf ("pha_feedback"), 0.95f);
            std::vector<float> left, right;
            playNote (processor, rate, block, 96, left, right);
            float peak = 0.0f;
            bool finite = true;
            for (size_t i = 0; i < left.size(); ++i)
            {
                finite = finite && std::isfinite (left[i]) && std::isfinite (right[i]);
                peak = std::max ({ peak, std::abs (left[i]), std::abs (right[i]) });
            }
            EXPECT_TRUE (finite);
            EXPECT_LT (peak, 4.0f);
            EXPECT_GT (peak, 1.0e-3f);
        }
}

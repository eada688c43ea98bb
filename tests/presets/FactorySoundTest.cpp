/*
 * Renders every factory preset the way a user hears it and checks the result. Each preset is
 * loaded by library index into a fresh processor and played three times through processBlock, and
 * the output is measured for loudness and peak. The first test splits the 1216 presets into 8
 * shards by index modulo 8 and renders each shard's presets in parallel. The second renders every
 * 32nd preset at 48, 44.1 and 96 kHz and compares each with its own 48 kHz result. Each render
 * builds its own processor and writes only its own result slot.
 */
#include "processor/SylvorProcessor.h"
#include "generator/AuditionPattern.h"
#include "generator/FactoryLevelling.h"
#include "generator/Loudness.h"
#include "tests/support/CommittedFactorySet.h"
#include "tests/support/ScopedTestHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>

using namespace sv;

// Every factory preset as a musician meets it: picked in the library, loaded into the processor,
// played through its audio callback.
namespace
{
// 1216 / 8 gives 152 presets per shard.
constexpr int shards = 8;
constexpr int blockSize = 256;
// Allowances in dB: over the ceiling at 48 kHz, around the category target, over the ceiling at
// other rates, and in loudness between rates.
constexpr float ceilingToleranceDb = 0.05f;
constexpr float targetToleranceDb = 0.1f;
constexpr float otherRateToleranceDb = 0.5f;
constexpr float otherRateLoudnessDb = 3.0f;

struct Heard
{
    LoudnessResult measured;
    // Cleared if any sample of either channel is NaN or infinite.
    bool finite = true;
    float peakDb() const { return peakDecibels (measured.peak); }
};

// Loads the library entry into a fresh processor and plays the notes at the sample rate; each
// 256-sample block gets the events that fall in it at its start, as the levelling render does.
Heard play (int index, const std::vector<AuditionNote>& notes, float velocity, double rate, float tempo = 124.0f)
{
    auto processor = std::make_unique<SylvorProcessor>();
    EXPECT_TRUE (processor->loadLibraryPreset (index));
    // No input channels and two outputs, at the test rate and block size; the tempo is set after
    // preparing.
    processor->setPlayConfigDetails (0, 2, rate, blockSize);
    processor->prepareToPlay (rate, blockSize);
    processor->engine.tempo = tempo;

    const int total = patternRenderLength (notes, rate);
    std::vector<float> left ((size_t) total), right ((size_t) total);
    juce::MidiBuffer midi;
    // The note callbacks queue events at offset 0 in one shared buffer; the block callback then
    // renders its span straight into the two vectors and clears the buffer, so no event plays
    // twice.
    playPatternAtBlockStarts (
        notes, rate, total, blockSize, [&] (int note) { midi.addEvent (juce::MidiMessage::noteOn (1, note, velocity), 0); },
        [&] (int note) { midi.addEvent (juce::MidiMessage::noteOff (1, note), 0); },
        [&] (int start, int n)
        {
            // The AudioBuffer wraps these pointers, so the processor writes into the vectors
            // without a copy.
            float* channels[] { left.data() + start, right.data() + start };
            juce::AudioBuffer<float> block (channels, 2, n);
            processor->processBlock (block, midi);
            midi.clear();
        });

    Heard heard;
    const auto finite = [] (float x) { return std::isfinite (x); };
    heard.finite = std::all_of (left.begin(), left.end(), finite) && std::all_of (right.begin(), right.end(), finite);
    heard.measured = measureLoudness (left, right, rate);
    return heard;
}

struct PresetSound
{
    Heard audition, played, playedSlower;
    double seconds = 0.0;
};

PresetSound listen (const PresetEntry& entry, int index, double rate)
{
    const auto started = std::chrono::steady_clock::now();
    PresetSound sound;
    // The audition uses velocity 0.85 and the default tempo of 124; the two played checks use the
    // factory velocity at the two factory tempos, index 0 being the slower.
    sound.audition = play (index, auditionPattern (entry.category), 0.85f, rate);
    sound.played = play (index, playedCheckPattern (entry.category.toStdString()), factoryPlayedVelocity, rate, factoryPlayedTempos[1]);
    sound.playedSlower = play (index, playedCheckPattern (entry.category.toStdString()), factoryPlayedVelocity, rate, factoryPlayedTempos[0]);
    // Wall time of all three renders, used only to report the slowest presets.
    sound.seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - started).count();
    return sound;
}

class FactorySound : public ::testing::TestWithParam<int>
{
protected:
    // Declared before library, so by member order the home exists before the library is built.
    ScopedTestHome home;
    PresetLibrary library;

    void SetUp() override
    {
        library.rescan();
        ASSERT_EQ (library.presets.size(), 1216u);
    }
};
} // namespace

// At 48 kHz, the rate the set was levelled at: every preset sounds, stays under the ceiling both
// in its audition and when a chord or a note is struck hard, and meets its category's loudness
// unless a ceiling holds it down.
TEST_P (FactorySound, EveryPresetIsFiniteAudibleUnclippedAndLevelled)
{
    std::vector<int> indexes;
    // Shard k takes indexes k, k + 8, k + 16 and so on.
    for (int i = GetParam(); i < (int) library.presets.size(); i += shards)
        indexes.push_back (i);
    std::vector<PresetSound> sounds (indexes.size());
    factoryset::parallelFor ((int) indexes.size(), [&] (int i)
                             { sounds[(size_t) i] = listen (library.presets[(size_t) indexes[(size_t) i]], indexes[(size_t) i], 48000.0); });

    std::vector<size_t> slowest;
    for (size_t i = 0; i < indexes.size(); ++i)
    {
        const auto& entry = library.presets[(size_t) indexes[i]];
        const auto& sound = sounds[i];
        SCOPED_TRACE ((entry.genre + "/" + entry.name + " (" + entry.category + ")").toStdString());
        ASSERT_TRUE (entry.isFactory);
        EXPECT_TRUE (sound.audition.finite && sound.played.finite && sound.playedSlower.finite);
        EXPECT_GT (sound.audition.measured.loudness, factoryAudibleLoudnessDb);
        EXPECT_GT (sound.played.measured.loudness, factoryAudibleLoudnessDb);
        EXPECT_LE (sound.audition.peakDb(), factoryPeakCeilingDb + ceilingToleranceDb);
        EXPECT_LE (sound.played.peakDb(), factoryPeakCeilingDb + ceilingToleranceDb);
        EXPECT_LE (sound.playedSlower.peakDb(), factoryPeakCeilingDb + ceilingToleranceDb);

        const float target = levellingTarget (entry.category.toStdString());
        const float loudness = sound.audition.measured.loudness;
        // The master level is read from the preset's own JSON.
        const float master = (float) (double) juce::JSON::parse (entry.json)["params"]["master"];
        // A preset counts as held down when any of its three peaks is within 0.1 dB of the ceiling
        // or its master is 6 or above; such a preset need only stay under the target, not reach
        // it.
        const bool heldDown = std::max ({ sound.audition.peakDb(), sound.played.peakDb(), sound.playedSlower.peakDb() })
                                  > factoryPeakCeilingDb - 0.1f
                              || master >= 6.0f - 1e-3f;
        EXPECT_LE (loudness, target + targetToleranceDb);
        if (! heldDown)
            EXPECT_NEAR (loudness, target, targetToleranceDb);

        slowest.push_back (i);
    }

    // Sorts by time, slowest first, and prints at most three.
    std::sort (slowest.begin(), slowest.end(), [&] (size_t a, size_t b) { return sounds[a].seconds > sounds[b].seconds; });
    for (size_t k = 0; k < std::min<size_t> (3, slowest.size()); ++k)
    {
        const auto& entry = library.presets[(size_t) indexes[slowest[k]]];
        std::cout << "[ slowest  ] " << entry.genre << "/" << entry.name << " (" << entry.category << "): "
                  << juce::String (sounds[slowest[k]].seconds, 3) << " s" << std::endl;
    }
}

INSTANTIATE_TEST_SUITE_P (Shards, FactorySound, ::testing::Range (0, shards));

// At the other common rates a sample of the set sounds much the same: the engine's rate-dependent
// parts (oscillator band limits, filters, effect timing) move levels a little, never to clipping.
TEST_F (FactorySound, ASampleSoundsAlikeAt44100And96000)
{
    std::vector<int> indexes;
    // Indexes 0, 32, ..., 1184 give 38 presets and 114 renders.
    for (int i = 0; i < (int) library.presets.size(); i += 32)
        indexes.push_back (i);
    const double rates[] { 48000.0, 44100.0, 96000.0 };
    std::vector<PresetSound> sounds (indexes.size() * 3);
    factoryset::parallelFor ((int) sounds.size(), [&] (int i)
                             {
                                 // Slot i holds preset i / 3 at rate i % 3, so slots 3k, 3k + 1
                                 // and 3k + 2 are one preset at 48, 44.1 and 96 kHz.
                                 const int index = indexes[(size_t) i / 3];
                                 sounds[(size_t) i] = listen (library.presets[(size_t) index], index, rates[i % 3]);
                             });

    for (size_t i = 0; i < sounds.size(); ++i)
    {
        const auto& entry = library.presets[(size_t) indexes[i / 3]];
        // i - i % 3 is the 48 kHz slot of the same preset, so that slot is compared with itself.
        const auto& reference = sounds[i - i % 3];
        const auto& sound = sounds[i];
        SCOPED_TRACE ((entry.genre + "/" + entry.name + " at " + juce::String (rates[i % 3])).toStdString());
        EXPECT_TRUE (sound.audition.finite && sound.played.finite && sound.playedSlower.finite);
        EXPECT_GT (sound.audition.measured.loudness, factoryAudibleLoudnessDb);
        EXPECT_LE (sound.audition.peakDb(), factoryPeakCeilingDb + otherRateToleranceDb);
        EXPECT_LE (sound.played.peakDb(), factoryPeakCeilingDb + otherRateToleranceDb);
        EXPECT_NEAR (sound.audition.measured.loudness, reference.audition.measured.loudness, otherRateLoudnessDb);
        EXPECT_NEAR (sound.played.measured.loudness, reference.played.measured.loudness, otherRateLoudnessDb);
    }
}

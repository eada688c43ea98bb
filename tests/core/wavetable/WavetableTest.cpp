#include "core/engine/SynthEngine.h"
#include "core/wavetable/Fft.h"
#include "core/wavetable/UserTable.h"
#include "core/wavetable/Wavetable.h"
#include "core/wavetable/WavetableBank.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
using Complex = std::complex<double>;
constexpr int N = sv::Wavetable::frameSize;

// Harmonic amplitudes (1..1024) of one stored level.
std::vector<double> harmonicAmplitudes (const sv::Wavetable& table, int frame, int level)
{
    std::vector<Complex> x ((size_t) N);
    const float* samples = table.level (frame, level);
    for (int i = 0; i < N; ++i)
        x[(size_t) i] = samples[i];
    fft (x, false);
    std::vector<double> amplitude ((size_t) N / 2 + 1);
    for (int h = 0; h <= N / 2; ++h)
        amplitude[(size_t) h] = std::abs (x[(size_t) h]) * (h == N / 2 ? 1.0 : 2.0) / N;
    return amplitude;
}

// Highest harmonic with more than a trace of energy.
int highestHarmonic (const std::vector<double>& amplitude)
{
    for (int h = (int) amplitude.size() - 1; h > 0; --h)
        if (amplitude[(size_t) h] > 1e-6)
            return h;
    return 0;
}

std::vector<float> squareFrame()
{
    std::vector<float> frame ((size_t) N);
    for (int i = 0; i < N; ++i)
        frame[(size_t) i] = i < N / 2 ? 1.0f : -1.0f;
    return frame;
}

std::vector<float> sineFrame (double amplitude)
{
    std::vector<float> frame ((size_t) N);
    for (int i = 0; i < N; ++i)
        frame[(size_t) i] = (float) (amplitude * std::sin (2.0 * juce::MathConstants<double>::pi * i / N));
    return frame;
}

float levelZeroPeak (const sv::Wavetable& table)
{
    float peak = 0.0f;
    for (int f = 0; f < table.frameCount; ++f)
        for (int s = 0; s < N; ++s)
            peak = std::max (peak, std::abs (table.level (f, 0)[s]));
    return peak;
}

const sv::WavetableBank& bank()
{
    return *sv::sharedFactoryBank();
}
} // namespace

TEST (Wavetable, SpectraInSinePhaseGiveSinesAndEveryLevelWraps)
{
    sv::Spectrum spectrum ((size_t) sv::spectrumSize);
    spectrum[1] = { 0.0, -0.5 };
    spectrum[2] = { 0.25, 0.0 };   // a cosine
    const auto table = sv::wavetableFromSpectra ("t", { spectrum });
    ASSERT_EQ (table->frameCount, 1);
    ASSERT_EQ (table->data.size(), (size_t) 22539);

    // Peak of 0.5 sin(x) + 0.25 cos(2x), found numerically, scales the table.
    double peak = 0.0;
    for (int s = 0; s < N; ++s)
        peak = std::max (peak, std::abs (0.5 * std::sin (2 * juce::MathConstants<double>::pi * s / N) + 0.25 * std::cos (4 * juce::MathConstants<double>::pi * s / N)));
    for (int s = 0; s < N; s += 37)
    {
        const double expected = (0.5 * std::sin (2 * juce::MathConstants<double>::pi * s / N) + 0.25 * std::cos (4 * juce::MathConstants<double>::pi * s / N)) / peak;
        EXPECT_NEAR (table->level (0, 0)[s], expected, 1e-6) << s;
    }
    for (int k = 0; k < sv::Wavetable::numLevels; ++k)
        EXPECT_EQ (table->level (0, k)[N], table->level (0, k)[0]) << "level " << k;
}

TEST (Wavetable, EachLevelHoldsOnlyItsHarmonics)
{
    // The saw holds every harmonic 1..1024, so each level's top harmonic shows its limit.
    const auto saw = bank().getTable (0);
    for (int k = 0; k < sv::Wavetable::numLevels; ++k)
    {
        const auto amplitude = harmonicAmplitudes (*saw, 2, k);
        const int limit = 1024 >> k;
        EXPECT_LT (amplitude[0], 1e-6) << "DC at level " << k;
        // The saw's Nyquist partial is a sine and vanishes at the sample points, so level 0 tops at 1023.
        EXPECT_EQ (highestHarmonic (amplitude), k == 0 ? 1023 : limit) << "level " << k;
    }
}

TEST (Wavetable, SquareFrameKeepsHarmonicsUpToEachLevelsLimit)
{
    const auto table = sv::wavetableFromFrames ("sq", { squareFrame() });
    EXPECT_EQ (highestHarmonic (harmonicAmplitudes (*table, 0, 0)), 1023);
    EXPECT_EQ (highestHarmonic (harmonicAmplitudes (*table, 0, 1)), 511);   // odd harmonics only, limit 512
    EXPECT_EQ (highestHarmonic (harmonicAmplitudes (*table, 0, 10)), 1);
    // The odd harmonics keep the square's 1/h law relative to each other.
    const auto amplitude = harmonicAmplitudes (*table, 0, 0);
    EXPECT_NEAR (amplitude[3] / amplitude[1], 1.0 / 3.0, 1e-3);
    EXPECT_LT (amplitude[2], 1e-6);
    EXPECT_FLOAT_EQ (levelZeroPeak (*table), 1.0f);
}

TEST (Wavetable, OneSineFrameGivesTheSameUnitSineOnEveryLevel)
{
    UserTable user;
    user.frames.push_back (sineFrame (0.3));
    const auto table = user.toWavetable();
    ASSERT_NE (table, nullptr);
    EXPECT_EQ (table->name, "User");
    for (int k = 0; k < sv::Wavetable::numLevels; ++k)
        for (int s = 0; s <= N; s += 64)
            ASSERT_NEAR (table->level (0, k)[s], std::sin (2 * juce::MathConstants<double>::pi * s / N), 1e-5) << "level " << k << " sample " << s;
}

TEST (Wavetable, FramesOfOtherLengthsAndSilence)
{
    // A 32768-sample frame keeps harmonic 1024; frames that are too short or not a power of two
    // give silent frames instead of a broken transform; all-zero tables stay unscaled.
    std::vector<float> longSine (32768);
    for (size_t i = 0; i < longSine.size(); ++i)
        longSine[i] = (float) std::cos (2 * juce::MathConstants<double>::pi * 1024.0 * (double) i / 32768.0);
    const auto table = sv::wavetableFromFrames ("t", { longSine, std::vector<float> (3, 1.0f), std::vector<float> (1000, 1.0f) });
    ASSERT_EQ (table->frameCount, 3);
    EXPECT_NEAR (table->level (0, 0)[0], 1.0f, 1e-5);
    EXPECT_NEAR (table->level (0, 0)[1], -1.0f, 1e-5);
    EXPECT_EQ (highestHarmonic (harmonicAmplitudes (*table, 0, 1)), 0);   // nothing below 1024 survives level 1
    for (int f = 1; f < 3; ++f)
        for (float x : std::vector<float> (table->data.begin() + f * sv::Wavetable::frameStride,
                                           table->data.begin() + (f + 1) * sv::Wavetable::frameStride))
            ASSERT_EQ (x, 0.0f);

    const auto silent = sv::wavetableFromFrames ("z", { std::vector<float> ((size_t) N, 0.0f) });
    for (float x : silent->data)
        ASSERT_EQ (x, 0.0f);
}

TEST (Wavetable, UserTableConversionLimits)
{
    UserTable empty;
    EXPECT_EQ (empty.toWavetable(), nullptr);

    UserTable many;
    many.name = "Many";
    many.frames.assign (300, sineFrame (1.0));
    const auto table = many.toWavetable();
    ASSERT_NE (table, nullptr);
    EXPECT_EQ (table->name, "Many");
    EXPECT_EQ (table->frameCount, UserTable::maxFrames);
}

TEST (WavetableBank, FactoryTablesInChoiceOrder)
{
    struct Expected { const char* name; int frames; };
    const Expected expected[] = { { "Basic Shapes", 4 }, { "Harmonic Sweep", 32 }, { "Pulse Width", 64 },
                                  { "Vowels", 5 }, { "Sync Sweep", 64 } };
    ASSERT_EQ (bank().count(), 5);
    for (int i = 0; i < 5; ++i)
    {
        const auto table = bank().getTable (i);
        EXPECT_EQ (table->name, expected[i].name);
        EXPECT_EQ (table->frameCount, expected[i].frames);
        EXPECT_EQ (table->data.size(), (size_t) expected[i].frames * sv::Wavetable::frameStride);
        EXPECT_FLOAT_EQ (levelZeroPeak (*table), 1.0f) << expected[i].name;
    }
    EXPECT_EQ (bank().getTable (-3), bank().getTable (0));
    EXPECT_EQ (bank().getTable (9), bank().getTable (4));
}

TEST (WavetableBank, FactoryShapes)
{
    // Basic Shapes frame 0 is a sine up to the table's common scale.
    const auto basic = bank().getTable (0);
    const float scale = basic->level (0, 0)[N / 4];
    EXPECT_GT (scale, 0.5f);
    for (int s = 0; s <= N; s += 31)
        ASSERT_NEAR (basic->level (0, 0)[s], scale * std::sin (2 * juce::MathConstants<double>::pi * s / N), 1e-5);

    // The saw rises from 0 through the first half cycle; the square is high for the first half.
    EXPECT_NEAR (basic->level (2, 0)[0], 0.0f, 1e-6);
    EXPECT_GT (basic->level (2, 0)[N / 4], basic->level (2, 0)[N / 8]);
    EXPECT_GT (basic->level (3, 0)[N / 4], 0.5f);
    EXPECT_LT (basic->level (3, 0)[3 * N / 4], -0.5f);

    // Harmonic Sweep runs from a sine to a full saw.
    const auto sweep = bank().getTable (1);
    EXPECT_EQ (highestHarmonic (harmonicAmplitudes (*sweep, 0, 0)), 1);
    const auto full = harmonicAmplitudes (*sweep, 31, 0);
    EXPECT_NEAR (full[10] / full[1], 0.1, 1e-6);

    // Pulse Width: frame 63 is high only for the first 2 % of the cycle.
    const auto pulse = bank().getTable (2);
    EXPECT_GT (pulse->level (63, 0)[20], 0.5f);
    EXPECT_LT (pulse->level (63, 0)[N / 2], 0.0f);
    EXPECT_LT (harmonicAmplitudes (*pulse, 0, 0)[2], 1e-6);   // duty 0.5: no even harmonics

    // Vowels: the first vowel (F1 730 Hz on a 110 Hz fundamental) peaks near harmonic 7.
    const auto vowels = harmonicAmplitudes (*bank().getTable (3), 0, 0);
    EXPECT_GT (vowels[7], vowels[3]);
    EXPECT_GT (vowels[7], vowels[12]);

    // Sync Sweep: frame 0 is a plain saw, frame 63 a saw restarted at 8 times the rate.
    const auto sync = bank().getTable (4);
    EXPECT_EQ (sync->frameCount, 64);
    const auto synced = harmonicAmplitudes (*sync, 63, 0);
    EXPECT_GT (synced[8], 3.0 * synced[1]);
    const auto plain = harmonicAmplitudes (*sync, 0, 0);
    EXPECT_NEAR (plain[2] / plain[1], 0.5, 1e-3);
}

TEST (WavetableBank, OneBankSharedByEveryEngine)
{
    SynthEngine a, b;
    EXPECT_EQ (a.bank, b.bank);
    EXPECT_EQ (a.bank, sv::sharedFactoryBank().get());
}

TEST (EngineWavetables, OscillatorTableChoice)
{
    SynthEngine engine;
    const int tableParam = ParamIndex::oscA + ParamIndex::oscStride * 1 + ParamIndex::oscTable;
    engine.setParam (tableParam, 2.0f);
    EXPECT_EQ (engine.getOscTable (1), engine.bank->getTable (2).get());

    // "user" without an installed table plays Basic Shapes.
    engine.setParam (tableParam, 5.0f);
    EXPECT_EQ (engine.getOscTable (1), engine.bank->getTable (0).get());
    UserTable user;
    user.frames.push_back (sineFrame (1.0));
    auto table = user.toWavetable();
    engine.installUserTable (1, table);
    EXPECT_EQ (engine.getOscTable (1), table.get());
    EXPECT_EQ (engine.getOscTable (1, 5.0f), table.get());
    EXPECT_EQ (engine.getOscTable (1, 3.9f), engine.bank->getTable (3).get());
    EXPECT_EQ (engine.getOscTable (0, 5.0f), engine.bank->getTable (0).get());   // another slot

    engine.installUserTable (1, {});
    EXPECT_EQ (engine.getOscTable (1), engine.bank->getTable (0).get());
    EXPECT_EQ (engine.userTablePtr[1].load(), nullptr);
    EXPECT_TRUE (engine.retiredTables.empty());   // no render could read it
    EXPECT_EQ (table.use_count(), 1);
}

TEST (EngineWavetables, AReplacedTableIsLetGoOfOnceNoRenderCanReadIt)
{
    SynthEngine engine;
    auto make = [] (const char* name)
    {
        auto table = std::make_shared<sv::Wavetable>();
        table->name = name;
        return table;
    };

    // No render running: the replaced table goes at once.
    auto first = make ("first");
    std::weak_ptr<sv::Wavetable> firstSeen = first;
    engine.installUserTable (0, std::move (first));
    engine.installUserTable (0, make ("second"));
    EXPECT_TRUE (firstSeen.expired());
    EXPECT_TRUE (engine.retiredTables.empty());

    // Replaced while a render runs (it may have read the pointer): kept through any number of
    // installs and releases until that render ends, then let go.
    engine.renderMarks.fetch_add (1);
    std::weak_ptr<sv::Wavetable> secondSeen = engine.userTableRefs[0];
    engine.installUserTable (0, make ("third"));
    std::weak_ptr<sv::Wavetable> thirdSeen = engine.userTableRefs[0];
    engine.installUserTable (0, make ("fourth"));
    engine.releaseRetiredTables();
    EXPECT_FALSE (secondSeen.expired());
    EXPECT_FALSE (thirdSeen.expired());
    EXPECT_EQ (engine.retiredTables.size(), 2u);

    engine.renderMarks.fetch_add (1);   // that render ended
    engine.releaseRetiredTables();
    EXPECT_TRUE (secondSeen.expired());
    EXPECT_TRUE (thirdSeen.expired());
    EXPECT_TRUE (engine.retiredTables.empty());
    EXPECT_EQ (engine.userTablePtr[0].load()->name, "fourth");

    // A table replaced during one render and released during the next one (the mark moved on
    // twice) is out of reach too.
    engine.renderMarks.fetch_add (1);
    std::weak_ptr<sv::Wavetable> fourthSeen = engine.userTableRefs[0];
    engine.installUserTable (0, make ("fifth"));
    engine.renderMarks.fetch_add (2);
    engine.releaseRetiredTables();
    EXPECT_TRUE (fourthSeen.expired());
    engine.renderMarks.fetch_add (1);
}

// The audio thread renders a user table while the message thread replaces it over and over: every
// replaced table is freed on the message thread, none survives the end, and the audio never stops
// being finite.
TEST (EngineWavetables, TablesReplacedDuringRendersAreFreedOnlyOnTheMessageThread)
{
    SynthEngine engine;
    engine.prepare (48000.0);
    engine.setParam (ParamIndex::oscA + ParamIndex::oscTable, (float) OscTable::user);
    UserTable user;
    user.frames = { sineFrame (1.0), sineFrame (0.5) };
    const auto source = user.toWavetable();

    std::atomic<int> freedElsewhere { 0 }, freed { 0 };
    const auto messageThread = std::this_thread::get_id();
    auto copyOf = [&]
    {
        return std::shared_ptr<sv::Wavetable> (new sv::Wavetable (*source), [&, messageThread] (sv::Wavetable* t)
                                               {
                                                   if (std::this_thread::get_id() != messageThread)
                                                       ++freedElsewhere;
                                                   ++freed;
                                                   delete t;
                                               });
    };
    engine.installUserTable (0, copyOf());
    engine.noteOn (60, 1.0f);

    std::atomic<bool> stop { false }, finite { true };
    std::atomic<int> renders { 0 };
    std::thread audio ([&]
                       {
                           float left[64], right[64];
                           while (! stop.load())
                           {
                               engine.render (left, right, 64);
                               for (int i = 0; i < 64; ++i)
                                   if (! std::isfinite (left[i]) || ! std::isfinite (right[i]))
                                       finite = false;
                               ++renders;
                           }
                       });
    constexpr int installs = 300;
    for (int i = 0; i < installs; ++i)
    {
        engine.installUserTable (0, copyOf());
        if (i % 16 == 0)
            std::this_thread::yield();
    }
    while (renders.load() < 50)
        std::this_thread::yield();
    stop = true;
    audio.join();

    engine.releaseRetiredTables();
    EXPECT_TRUE (engine.retiredTables.empty());
    EXPECT_EQ (freed.load(), installs);   // all but the one installed now
    EXPECT_EQ (freedElsewhere.load(), 0);
    EXPECT_TRUE (finite.load());
}

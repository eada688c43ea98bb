#include "tests/support/EffectHarness.h"
#include "tests/support/ResonancePeak.h"

#include "core/dsp/LoopTuning.h"
#include "core/effects/ResonatorEffect.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

using namespace fxtest;

namespace
{
void run (ResonatorEffect& res, std::vector<float>& left, std::vector<float>& right, const FxContext& ctx)
{
    const int n = (int) left.size();
    for (int offset = 0; offset < n; offset += 64)
        res.process (left.data() + offset, right.data() + offset, std::min (64, n - offset), ctx);
}

// Normalised autocorrelation of x[from, to) at a fractional lag.
double correlationAt (const std::vector<float>& x, int from, int to, double lag)
{
    const int whole = (int) lag;
    const double frac = lag - whole;
    double sum = 0.0, energy = 0.0;
    for (int i = from; i < to; ++i)
    {
        const double delayed = x[(size_t) (i - whole)] + (x[(size_t) (i - whole - 1)] - x[(size_t) (i - whole)]) * frac;
        sum += x[(size_t) i] * delayed;
        energy += (double) x[(size_t) i] * x[(size_t) i];
    }
    return sum / energy;
}

float noteHz (int note) { return 440.0f * std::pow (2.0f, (float) (note - 69) / 12.0f); }

// The comb length for a period at ringing()'s settings: the period less the loop's own delay.
float tuned (float period) { return loopDelayForPeriod (period, 0.85f + 0.149f, 0.15f + 0.84f, 0.0f, 2.0f); }

FxParams ringing (float rate)
{
    FxParams params (rate);
    params.set ("res_decay", 1).set ("res_bright", 1).set ("res_spread", 0).set ("res_mix", 1);
    return params;
}
} // namespace

TEST (ResonatorEffect, RingsAtThePitchOfTheHeldNote)
{
    struct Case { float rate; int note; int octave; float ratio; };
    const Case cases[] {
        { 48000.0f, 69, 1, 1.0f }, { 48000.0f, 57, 0, 0.5f }, { 44100.0f, 81, 2, 2.0f },
        { 96000.0f, 45, 1, 1.0f }, { 192000.0f, 40, 2, 2.0f }, { 22050.0f, 60, 1, 1.0f },
    };
    for (const auto& c : cases)
    {
        ResonatorEffect res;
        res.prepare (c.rate);
        auto params = ringing (c.rate);
        params.set ("res_octave", (float) c.octave).hold ({ c.note });

        const int n = (int) (c.rate * 0.3f);
        auto left = testNoise (n, 0.5f);
        std::fill (left.begin() + 256, left.end(), 0.0f);   // a short burst, then listen
        auto right = left;
        run (res, left, right, params.ctx);

        // At full brightness the loop's low-pass delays by about a hundredth of a sample, which
        // the line gives back.
        const double period = c.rate / (noteHz (c.note) * c.ratio);
        for (int comb = 0; comb < ResonatorEffect::numCombs; ++comb)
        {
            EXPECT_LT (res.lengths[comb], period) << "comb " << comb;
            EXPECT_GT (res.lengths[comb], period - 0.02) << "comb " << comb;
        }

        const int from = n / 3, to = n - 1;
        EXPECT_GT (correlationAt (left, from, to, period), 0.9) << c.rate << " Hz, note " << c.note;
        for (double wrong : { period / 2, period * 0.75, period * 1.5 })
            EXPECT_LT (correlationAt (left, from, to, wrong), 0.5) << c.rate << " Hz, note " << c.note << ", lag " << wrong;
    }
}

TEST (ResonatorEffect, TuningGlidesSpreadsAndRepeatsNotes)
{
    ResonatorEffect res;
    res.prepare (48000.0f);
    auto params = ringing (48000.0f);
    params.set ("res_spread", 1).hold ({ 60, 64, 67 });
    std::vector<float> left (64, 0.0f), right (64, 0.0f);
    run (res, left, right, params.ctx);

    const float detune = std::pow (2.0f, 15.0f / 1200.0f);
    const int expectedNotes[4] { 60, 64, 67, 60 };   // fewer than four notes repeat from the newest
    for (int g = 0; g < 4; ++g)
    {
        EXPECT_NEAR (res.lengths[g], tuned (48000.0f / noteHz (expectedNotes[g])), 1e-3f);
        EXPECT_NEAR (res.lengths[g + 4], tuned (48000.0f / (noteHz (expectedNotes[g]) * detune)), 1e-3f);
    }

    // A new note: a quarter of the way per step.
    const float from = res.lengths[0], to = tuned (48000.0f / noteHz (72));
    params.hold ({ 72 });
    run (res, left, right, params.ctx);
    EXPECT_NEAR (res.lengths[0], from + (to - from) * 0.25f, 1e-3f);
    std::vector<float> second (64 * 60, 0.0f), secondRight (second);
    run (res, second, secondRight, params.ctx);
    EXPECT_NEAR (res.lengths[0], to, 1e-2f);

    // Released keys leave the tuning where it was.
    float kept[ResonatorEffect::numCombs];
    std::copy (std::begin (res.lengths), std::end (res.lengths), kept);
    params.hold ({});
    run (res, left, right, params.ctx);
    for (int c = 0; c < ResonatorEffect::numCombs; ++c)
        EXPECT_EQ (res.lengths[c], kept[c]);
}

TEST (ResonatorEffect, KeepsRingingAfterTheKeysAreReleased)
{
    ResonatorEffect res;
    res.prepare (48000.0f);
    auto params = ringing (48000.0f);
    params.hold ({ 60 });
    auto left = testNoise (512, 0.5f), right = left;
    run (res, left, right, params.ctx);

    params.hold ({});
    std::vector<float> tail (4800, 0.0f), tailRight (tail);
    run (res, tail, tailRight, params.ctx);
    EXPECT_GT (rms (tail, 2400, 4800), 1e-5);
}

TEST (ResonatorEffect, WithoutAnyNoteTheWetPathIsSilent)
{
    for (float mix : { 0.0f, 0.3f, 1.0f })
    {
        ResonatorEffect res;
        res.prepare (48000.0f);
        auto params = ringing (48000.0f);
        params.set ("res_mix", mix);
        const auto input = testNoise (1024, 1.0f);
        auto left = input, right = input;
        run (res, left, right, params.ctx);
        for (size_t i = 0; i < input.size(); ++i)
            ASSERT_NEAR (left[i], input[i] * (1.0f - mix), 1e-6f) << "mix " << mix << ", sample " << i;
        EXPECT_EQ (left, right);
    }
}

TEST (ResonatorEffect, LowNotesAreClampedToTheLine)
{
    ResonatorEffect res;
    res.prepare (48000.0f);
    auto params = ringing (48000.0f);
    params.set ("res_octave", 0).hold ({ 0 });
    auto left = testNoise (4096, 1.0f), right = left;
    run (res, left, right, params.ctx);
    for (float length : res.lengths)
        EXPECT_FLOAT_EQ (length, (float) (res.lines[0].length() - 6));
    for (float x : left)
        ASSERT_TRUE (std::isfinite (x) && std::abs (x) < 10.0f);
}

TEST (ResonatorEffect, ARateChangeWhileRingingNeverReadsOutsideTheNewLines)
{
    ResonatorEffect res;
    res.prepare (96000.0f);
    auto params = ringing (96000.0f);
    params.set ("res_octave", 0).hold ({ 0 });   // the longest lengths the 96 kHz lines allow
    auto left = testNoise (9600, 1.0f), right = left;
    run (res, left, right, params.ctx);
    ASSERT_GT (res.lengths[0], 9000.0f);

    // The tuning survives the change, held inside the shorter lines.
    res.prepare (44100.0f);
    auto quiet = ringing (44100.0f);
    const auto input = testNoise (4410, 1.0f);
    left = input;
    right = input;
    run (res, left, right, quiet.ctx);
    for (float length : res.lengths)
        EXPECT_FLOAT_EQ (length, (float) (res.lines[0].length() - 6));
    for (float x : left)
        ASSERT_TRUE (std::isfinite (x));

    // Even lengths that were never brought back into the new lines stay inside them.
    std::fill (std::begin (res.lengths), std::end (res.lengths), 1.0e6f);
    left = input;
    right = input;
    run (res, left, right, quiet.ctx);
    for (float x : left)
        ASSERT_TRUE (std::isfinite (x));
}

// A change of the device's rate keeps the resonator in tune: with the keys still held or already
// released, it rings at the notes' pitch from the first step at the new rate.
TEST (ResonatorEffect, ARateChangeKeepsTheTuning)
{
    struct Case
    {
        float from, to;
        bool heldThroughTheChange;
    };
    const Case cases[] { { 48000.0f, 96000.0f, true }, { 48000.0f, 96000.0f, false },
                         { 96000.0f, 44100.0f, true }, { 96000.0f, 44100.0f, false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string ((int) c.from) + " to " + std::to_string ((int) c.to) + (c.heldThroughTheChange ? ", held" : ", released"));
        ResonatorEffect res;
        res.prepare (c.from);
        auto before = ringing (c.from);
        before.hold ({ 57 });
        auto left = testNoise ((int) (c.from * 0.1f), 0.5f), right = left;
        run (res, left, right, before.ctx);

        res.prepare (c.to);
        auto after = ringing (c.to);
        if (c.heldThroughTheChange)
            after.hold ({ 57 });
        const int n = (int) (c.to * 0.3f);
        left = testNoise (n, 0.5f);
        std::fill (left.begin() + 256, left.end(), 0.0f);   // a short burst, then listen
        right = left;
        run (res, left, right, after.ctx);

        for (int comb = 0; comb < ResonatorEffect::numCombs; ++comb)
            EXPECT_NEAR (res.lengths[comb], tuned (c.to / noteHz (57)), 1e-2f) << "comb " << comb;
        const double period = c.to / noteHz (57);
        EXPECT_GT (rms (left, n / 3, n), 1e-4);
        EXPECT_GT (correlationAt (left, n / 3, n - 1, period), 0.9);
    }
}

TEST (ResonatorEffect, PlaysInTuneAtEveryBrightness)
{
    // The loop's low-pass delays the fed-back signal; the tuning gives that delay back, so the
    // ring lands on the note at any brightness, note and rate.
    for (float rate : { 44100.0f, 48000.0f, 96000.0f })
        for (float bright : { 0.0f, 0.6f, 1.0f })
            for (int note : { 48, 60, 84, 96 })
            {
                ResonatorEffect res;
                res.prepare (rate);
                FxParams params (rate);
                params.set ("res_decay", 0.7f).set ("res_bright", bright).set ("res_spread", 0).set ("res_mix", 1).hold ({ note });

                std::vector<float> left ((size_t) (rate * 1.5f), 0.0f);
                left[0] = 1e-3f;   // small: the loop's saturation stays linear
                auto right = left;
                run (res, left, right, params.ctx);

                const double cents = resonance::cents (resonance::peakHz (left, noteHz (note), rate), noteHz (note));
                EXPECT_NEAR (cents, 0.0, 3.0) << "note " << note << ", brightness " << bright << ", " << rate << " Hz";
                ::testing::Test::RecordProperty ("note " + std::to_string (note) + " bright " + std::to_string (bright) + " "
                                                     + std::to_string ((int) rate),
                                                 std::to_string (cents));
            }
}

TEST (ResonatorEffect, GivesBackNoOffset)
{
    // A narrow pulse and a rectified sine have no offset of their own, yet drive the saturating
    // loops lopsidedly; an input with an offset rings the combs at 0 Hz. The wet output must hold
    // no more than -40 dB of offset re its RMS once the blocker has settled, at every rate. (At
    // the longest decay an offset fills a low comb over seconds: that slow rise is not settled.)
    struct Case { const char* what; float rate; int note; float decay; };
    const Case cases[] { { "pulse", 48000.0f, 45, 1.0f }, { "rectified", 44100.0f, 57, 1.0f },
                         { "offset", 96000.0f, 40, 0.75f }, { "pulse", 96000.0f, 69, 0.75f },
                         { "offset", 48000.0f, 60, 0.5f } };
    for (const auto& c : cases)
    {
        ResonatorEffect res;
        res.prepare (c.rate);
        auto params = ringing (c.rate);
        params.set ("res_decay", c.decay).hold ({ c.note });
        const int n = (int) (c.rate * 1.5f);
        const double period = c.rate / noteHz (c.note);
        std::vector<float> left ((size_t) n);
        for (int i = 0; i < n; ++i)
        {
            const double phase = std::fmod ((double) i / period, 1.0);
            const std::string what = c.what;
            if (what == "pulse")
                left[(size_t) i] = phase < 0.1 ? 0.9f : -0.1f;
            else if (what == "rectified")
                left[(size_t) i] = (float) (std::abs (std::sin (juce::MathConstants<double>::twoPi * phase)) - 2.0 / juce::MathConstants<double>::pi);
            else
                left[(size_t) i] = 0.3f + 0.4f * (float) std::sin (juce::MathConstants<double>::twoPi * phase);
        }
        auto right = left;
        run (res, left, right, params.ctx);
        for (const auto* out : { &left, &right })
        {
            // Whole periods, so that the wave itself adds nothing to the mean.
            double sum = 0.0, energy = 0.0;
            const int from = n - (int) std::lround (std::floor (0.5 * n / period) * period);
            for (int i = from; i < n; ++i)
            {
                sum += (*out)[(size_t) i];
                energy += (double) (*out)[(size_t) i] * (*out)[(size_t) i];
            }
            const double dc = std::abs (sum / (n - from)), rms = std::sqrt (energy / (n - from));
            EXPECT_LT (20.0 * std::log10 (dc / rms + 1e-12), -40.0) << c.what << " at " << c.rate;
        }
    }
}

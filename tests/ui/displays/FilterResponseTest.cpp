#include "core/dsp/VoiceFilter.h"
#include "ui/displays/FilterResponse.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Levels at a ratio r = f / fc, with a cutoff of 1 kHz.
double levelAt (int type, double r, double resonance, double mix = 1.0)
{
    return ui::filterLevelDb (type, 1000.0 * r, 1000.0, resonance, mix);
}

TEST (FilterResponse, LevelsOfEveryTypeAtKnownPoints)
{
    struct Case
    {
        int type;
        double r, resonance, db;
        const char* what;
    };
    const Case cases[] = {
        { VoiceFilter::svfLowPass, 1.0, 0.1, -5.115, "svf low-pass at the cutoff" },
        { VoiceFilter::svfLowPass, 0.1, 0.1, -0.054, "svf low-pass below" },
        { VoiceFilter::svfBandPass, 1.0, 0.1, 0.0, "svf band-pass at the centre" },
        { VoiceFilter::svfBandPass, 1.0, 0.9, 0.0, "svf band-pass at the centre, resonant" },
        { VoiceFilter::svfHighPass, 0.1, 0.1, -40.054, "svf high-pass a decade below" },
        { VoiceFilter::svfNotch, 1.0, 0.5, -80.0, "svf notch at the centre, on the floor" },
        { VoiceFilter::ladder24, 1.0, 0.0, -12.041, "ladder 24 at the cutoff" },
        { VoiceFilter::ladder24, 1.0, 1.0, 23.807, "ladder 24 at full resonance" },
        { VoiceFilter::ladder12, 1.0, 0.0, -6.021, "ladder 12 at the cutoff" },
        { VoiceFilter::comb, 0.0, 0.0, 3.522, "comb at DC" },
        { VoiceFilter::comb, 0.5, 0.0, -15.563, "comb half way" },
        { VoiceFilter::comb, 1.0, 0.0, 3.522, "comb one period on" },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (levelAt (c.type, c.r, c.resonance), c.db, 0.001) << c.what;
}

TEST (FilterResponse, WithMixZeroEveryTypeIsFlat)
{
    for (int type = 0; type < VoiceFilter::numTypes; ++type)
        for (const double r : { 0.02, 0.5, 1.0, 3.7, 40.0 })
            EXPECT_NEAR (levelAt (type, r, 0.7, 0.0), 0.0, 1.0e-9) << type << " " << r;

    // Half mixed, a low-pass well above its cutoff keeps half the signal.
    EXPECT_NEAR (levelAt (VoiceFilter::svfLowPass, 100.0, 0.1, 0.5), 20.0 * std::log10 (0.5), 0.01);
}

// The formant picture peaks at the three formants of the vowel the cutoff selects: the first
// vowel at 20 Hz, the last at 20 kHz, straight from the filter's own table.
TEST (FilterResponse, FormantPeaksFollowTheVowelTable)
{
    for (const auto& [cutoff, vowel] : { std::pair { 20.0, 0 }, std::pair { 20000.0, 4 } })
        for (int i = 0; i < VoiceFilter::numFormants; ++i)
        {
            const double centre = VoiceFilter::vowelFormants[vowel][i];
            const auto level = [&] (double f) { return ui::filterLevelDb (VoiceFilter::formant, f, cutoff, 0.5, 1.0); };
            EXPECT_GT (level (centre), level (centre * 0.85)) << cutoff << " formant " << i;
            EXPECT_GT (level (centre), level (centre * 1.15)) << cutoff << " formant " << i;
        }

    // Between two vowels the formants glide: at 2.5 vowel steps up, the second formant peaks half
    // way between those of vowels 2 and 3.
    const double p = 2.5;
    const double cutoff = 20.0 * std::pow (1000.0, p / 4.0);
    const double blended = 0.5 * (VoiceFilter::vowelFormants[2][1] + VoiceFilter::vowelFormants[3][1]);
    const auto level = [&] (double f) { return ui::filterLevelDb (VoiceFilter::formant, f, cutoff, 0.5, 1.0); };
    EXPECT_GT (level (blended), level (blended * 0.9));
    EXPECT_GT (level (blended), level (blended * 1.1));
}

TEST (FilterResponse, NoTypeGivesAnythingButAFiniteLevel)
{
    for (int type = -1; type <= VoiceFilter::numTypes; ++type)
        for (const double resonance : { 0.0, 1.0 })
            for (const double f : { 20.0, 999.0, 1000.0, 20000.0 })
                EXPECT_TRUE (std::isfinite (ui::filterLevelDb (type, f, 1000.0, resonance, 1.0))) << type;
    EXPECT_DOUBLE_EQ (levelAt (42, 1.0, 0.5), -80.0);
}
} // namespace

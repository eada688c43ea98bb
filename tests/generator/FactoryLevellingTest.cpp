#include "generator/FactoryLevelling.h"
#include "generator/OfflineLevelling.h"
#include "tests/support/HandMadePreset.h"

#include <gtest/gtest.h>

using namespace sv;

TEST (FactoryLevelling, ChordalCategoriesArePlayedAsAChordTheRestAsANote)
{
    for (const char* chordal : { "Pad", "Keys", "Chord", "Stab", "Bell", "Pluck", "Arp" })
    {
        const auto pattern = playedCheckPattern (chordal);
        ASSERT_EQ (pattern.size(), 4u) << chordal;
        const int notes[] { 48, 60, 64, 67 };
        for (size_t i = 0; i < 4; ++i)
        {
            EXPECT_EQ (pattern[i].note, notes[i]);
            EXPECT_EQ (pattern[i].start, 0.0);
            EXPECT_EQ (pattern[i].length, 2.0);
        }
    }
    for (const auto& [category, note] : { std::pair { "Bass", 36 }, { "Lead", 60 }, { "FX", 60 } })
    {
        const auto pattern = playedCheckPattern (category);
        ASSERT_EQ (pattern.size(), 1u) << category;
        EXPECT_EQ (pattern[0].note, note);
        EXPECT_EQ (pattern[0].length, 2.0);
    }
}

// A plain patch levelled on the one-note phrase of its category peaks far higher when four keys
// are struck at once: the master comes down just far enough.
TEST (FactoryLevelling, APresetThatClipsWhenPlayedIsTurnedDownToTheCeiling)
{
    const auto preset = handMadePreset ("Pluck");
    const auto level = levelFactoryPreset (preset);
    ASSERT_TRUE (level.accepted());
    EXPECT_LT (level.master, level.levelledMaster - 0.1f);

    const auto audition = renderAudition (preset, level.master);
    const auto played = renderNotes (preset, playedCheckPattern ("Pluck"), factoryPlayedVelocity, level.master);
    EXPECT_LE (peakDecibels (played.measured.peak), factoryPeakCeilingDb);
    EXPECT_GT (peakDecibels (played.measured.peak), factoryPeakCeilingDb - 0.1f) << "lowered no further than needed";
    EXPECT_LE (peakDecibels (audition.measured.peak), factoryPeakCeilingDb);
    // The figures reported are those of the preset as written.
    EXPECT_NEAR (level.audition.loudness, audition.measured.loudness, 0.01f);
    EXPECT_NEAR (level.audition.peak, audition.measured.peak, 1e-4f);
    EXPECT_EQ (level.played.peak, played.measured.peak);
}

TEST (FactoryLevelling, APresetThatStaysBelowTheCeilingKeepsItsLevel)
{
    // One held note of a bass is the same sound as its phrase: nothing to turn down.
    const auto preset = handMadePreset ("Bass", { { "osc_a_oct", -1 } });
    const auto level = levelFactoryPreset (preset);
    ASSERT_TRUE (level.accepted());
    EXPECT_EQ (level.master, level.levelledMaster);
    EXPECT_NEAR (level.audition.loudness, levellingTarget ("Bass"), 0.01f);
}

TEST (FactoryLevelling, ASilentPresetIsNotAccepted)
{
    const auto level = levelFactoryPreset (handMadePreset ("Lead", { { "osc_a_on", 0 } }));
    EXPECT_TRUE (level.finite);
    EXPECT_FALSE (level.audible());
    EXPECT_FALSE (level.accepted());
}

// A chord through a synced echo that lands on the held notes louder at 120 BPM than at 124: the
// tempo the app runs at without a host is the one that sets the level.
TEST (FactoryLevelling, ThePlayedCheckHoldsAtBothTemposTheLouderSettingTheLevel)
{
    const auto preset = handMadePreset ("Pluck", { { "dly_on", 1 }, { "dly_sync", 1 }, { "dly_div", "1_4" },
                                                   { "dly_feedback", 0.5 }, { "dly_mix", 0.4 }, { "dly_pingpong", 0 } });
    const auto level = levelFactoryPreset (preset);
    ASSERT_TRUE (level.accepted());

    const auto pattern = playedCheckPattern ("Pluck");
    const float at120 = renderNotes (preset, pattern, factoryPlayedVelocity, level.master, 120.0f).measured.peak;
    const float at124 = renderNotes (preset, pattern, factoryPlayedVelocity, level.master, 124.0f).measured.peak;
    EXPECT_GT (peakDecibels (at120), peakDecibels (at124) + 1.0f) << "the fixture peaks higher at 120 BPM";
    EXPECT_LT (level.master, level.levelledMaster - 0.5f) << "the played check set the level";
    EXPECT_LE (peakDecibels (at120), factoryPeakCeilingDb);
    EXPECT_GT (peakDecibels (at120), factoryPeakCeilingDb - 0.1f) << "lowered for 120 BPM, no further";
    EXPECT_EQ (level.played.peak, at120) << "the louder check is the one reported";
}

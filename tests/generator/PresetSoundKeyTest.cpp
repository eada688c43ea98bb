#include "generator/FactoryLevelling.h"
#include "generator/FactoryQuota.h"
#include "generator/FactorySelection.h"
#include "generator/OfflineLevelling.h"
#include "generator/PresetSoundKey.h"
#include "tests/support/CommittedFactorySet.h"
#include "tests/support/HandMadePreset.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

using namespace sv;

namespace
{
using SoundParams = std::vector<std::pair<std::string, PatchValue>>;

// A patch that uses a little of everything: two oscillators (one off), noise, a filter, a synced
// LFO on the cutoff, a free LFO on the position, envelope 2 on the second slot and a reverb.
SoundParams soundKeyBase()
{
    return { { "osc_a_table", "basic" }, { "osc_a_pos", 0.4 }, { "osc_b_on", 0 }, { "osc_b_table", "vowels" },
             { "noise_on", 1 }, { "noise_level", 0.2 },
             { "flt_type", "ladder_lp24" }, { "flt_cutoff", 1500.0 }, { "flt_reso", 0.4 },
             { "lfo1_sync", 1 }, { "lfo1_div", "1_8" }, { "lfo1_rate", 0.27 },
             { "lfo2_rate", 3.1 }, { "lfo2_shape", "triangle" },
             { "env2_attack", 0.01 }, { "env2_decay", 0.3 },
             { "mod1_src", "lfo1" }, { "mod1_dst", "flt_cutoff" }, { "mod1_amt", 0.3 },
             { "mod2_src", "env2" }, { "mod2_dst", "osc_a_level" }, { "mod2_amt", -0.2 },
             { "mod3_src", "lfo2" }, { "mod3_dst", "osc_a_pos" }, { "mod3_amt", 0.25 },
             { "rev_on", 1 }, { "rev_mix", 0.3 }, { "dly_on", 1 }, { "dly_sync", 1 }, { "dly_mix", 0.3 } };
}

// The base with some values replaced or added.
GeneratedPreset soundKeyVariant (const SoundParams& changes)
{
    auto params = soundKeyBase();
    for (const auto& change : changes)
    {
        const auto found = std::find_if (params.begin(), params.end(), [&] (const auto& p) { return p.first == change.first; });
        if (found != params.end())
            found->second = change.second;
        else
            params.push_back (change);
    }
    return handMadePreset ("Lead", params);
}

struct SoundPair
{
    const char* what;
    SoundParams left, right;
    bool duplicate;
};

const std::vector<SoundPair>& soundPairs()
{
    static const std::vector<SoundPair> pairs {
        // Values that cannot sound.
        { "a synced LFO's free rate", { { "lfo1_rate", 0.27 } }, { { "lfo1_rate", 0.2949 } }, true },
        { "a free LFO's division", { { "lfo2_div", "1_4" } }, { { "lfo2_div", "2bar" } }, true },
        { "an oscillator that is off", { { "osc_b_level", 0.3 }, { "osc_b_unison", 4 } },
          { { "osc_b_level", 0.9 }, { "osc_b_warp1", "fold" }, { "osc_b_warp1_amt", 0.5 }, { "osc_b_semi", 7.0 } }, true },
        { "an off oscillator's random phase, both drawing", { { "osc_b_rand_phase", 0.3 } }, { { "osc_b_rand_phase", 1.0 } }, true },
        { "a sub that is off", { { "sub_level", 0.2 } }, { { "sub_shape", "saw" }, { "sub_oct", -2 } }, true },
        { "filter 2 off", { { "flt2_cutoff", 300.0 } }, { { "flt2_type", "comb" }, { "flt2_reso", 0.9 } }, true },
        { "an effect that is off", { { "dist_mode", "hard" }, { "dist_drive", 0.9 } }, { { "dist_mode", "fold" } }, true },
        { "a synced delay's time", { { "dly_time", 120.0 } }, { { "dly_time", 800.0 } }, true },
        { "a slot with no source", {}, { { "mod6_src", "none" }, { "mod6_dst", "flt_cutoff" }, { "mod6_amt", 0.8 } }, true },
        { "a slot with no destination", {}, { { "mod6_src", "lfo2" }, { "mod6_dst", "none" }, { "mod6_amt", 0.8 } }, true },
        { "a slot with no amount", {}, { { "mod6_src", "lfo3" }, { "mod6_dst", "osc_a_pan" }, { "mod6_amt", 0.0 } }, true },
        { "a slot on an effect that is off", {}, { { "mod6_src", "lfo1" }, { "mod6_dst", "cho_mix" }, { "mod6_amt", 0.5 } }, true },
        { "an envelope nothing reads", { { "env3_attack", 0.5 } }, { { "env3_decay", 4.0 }, { "env3_sustain", 0.7 } }, true },
        { "the shape of an LFO nothing reads", { { "lfo3_shape", "square" } }, { { "lfo3_shape", "sample_hold" } }, true },
        { "a macro nothing reads", { { "macro2", 0.1 } }, { { "macro2", 0.9 } }, true },
        { "an empty warp slot's amount", { { "osc_a_warp2_amt", 0.0 } }, { { "osc_a_warp2_amt", 0.7 } }, true },
        { "the arpeggiator and chord when off", { { "arp_div", "1_16" } }, { { "arp_octaves", 3 }, { "chord_type", "maj7" } }, true },
        { "a value written at its default", {}, { { "flt_keytrack", 0.0 }, { "osc_a_on", 1 } }, true },
        // Values that sound.
        { "a free LFO's rate", { { "lfo2_rate", 3.1 } }, { { "lfo2_rate", 3.2 } }, false },
        { "a synced LFO's division", { { "lfo1_div", "1_8" } }, { { "lfo1_div", "1_4" } }, false },
        { "an oscillator that is on", { { "osc_a_level", 0.75 } }, { { "osc_a_level", 0.7 } }, false },
        { "an off oscillator drawing random phases or not", { { "osc_b_rand_phase", 0.0 } }, { { "osc_b_rand_phase", 0.5 } }, false },
        { "an unread LFO's rate", { { "lfo4_rate", 1.0 } }, { { "lfo4_rate", 5.0 } }, true },
        { "an effect that is on", { { "rev_decay", 2.5 } }, { { "rev_decay", 3.0 } }, false },
        { "a free delay's time", { { "dly_sync", 0 }, { "dly_time", 120.0 } }, { { "dly_sync", 0 }, { "dly_time", 800.0 } }, false },
        { "a slot's amount", { { "mod1_amt", 0.3 } }, { { "mod1_amt", 0.31 } }, false },
        { "a read envelope", { { "env2_decay", 0.3 } }, { { "env2_decay", 0.5 } }, false },
        { "a read LFO's shape", { { "lfo2_shape", "triangle" } }, { { "lfo2_shape", "sine" } }, false },
        { "a warp slot in use", { { "osc_a_warp1", "fold" }, { "osc_a_warp1_amt", 0.3 } },
          { { "osc_a_warp1", "fold" }, { "osc_a_warp1_amt", 0.4 } }, false },
        { "a read macro", { { "mod6_src", "macro1" }, { "mod6_dst", "flt_reso" }, { "mod6_amt", 0.2 }, { "macro1", 0.1 } },
          { { "mod6_src", "macro1" }, { "mod6_dst", "flt_reso" }, { "mod6_amt", 0.2 }, { "macro1", 0.9 } }, false },
    };
    return pairs;
}

bool sameSamples (const AuditionRender& a, const AuditionRender& b)
{
    return a.left.size() == b.left.size() && a.right.size() == b.right.size()
           && std::memcmp (a.left.data(), b.left.data(), a.left.size() * sizeof (float)) == 0
           && std::memcmp (a.right.data(), b.right.data(), a.right.size() * sizeof (float)) == 0;
}
} // namespace

TEST (PresetSoundKey, ValuesThatCannotSoundAreSetAsideAndNoOthers)
{
    for (const auto& pair : soundPairs())
        EXPECT_EQ (presetSoundKey (soundKeyVariant (pair.left)) == presetSoundKey (soundKeyVariant (pair.right)), pair.duplicate)
            << pair.what;
}

// What the key calls the same sound is the same sound: played as a chord and then two notes
// struck after its release (so the random draws of the first notes carry into the later ones),
// the samples are identical. And each value the key keeps does change the samples here, even
// those a listener would not tell apart, such as an unread LFO's rate moving the noise's draws.
TEST (PresetSoundKey, PatchesRenderSampleForSampleExactlyWhenTheirKeysAreEqual)
{
    const std::vector<AuditionNote> played { { 48, 0.0, 0.9 }, { 60, 0.0, 0.9 }, { 64, 0.0, 0.9 }, { 67, 0.0, 0.9 },
                                             { 55, 1.0, 0.6 }, { 62, 1.2, 0.5 } };
    const auto& pairs = soundPairs();
    std::vector<char> same (pairs.size(), 0);
    factoryset::parallelFor ((int) pairs.size(), [&] (int i)
    {
        const auto& pair = pairs[(size_t) i];
        same[(size_t) i] = sameSamples (renderNotes (soundKeyVariant (pair.left), played, 1.0f, -12.0f, 120.0f),
                                        renderNotes (soundKeyVariant (pair.right), played, 1.0f, -12.0f, 120.0f));
    });
    for (size_t i = 0; i < pairs.size(); ++i)
        EXPECT_EQ ((bool) same[i], pairs[i].duplicate) << pairs[i].what;
}

// The whole table walked with every sound accepted: no two presets share a sound, and a
// generated sound that repeats one taken before under another name is refused.
TEST (PresetSoundKey, TheFactoryWalkTakesEachSoundOnce)
{
    std::string error;
    const auto quota = parseFactoryQuota (factoryset::quotaFile().loadFileAsString().toStdString(), error);
    ASSERT_TRUE (quota.has_value()) << error;
    FactoryLevel accepted;
    accepted.finite = accepted.tamed = true;
    accepted.audition.loudness = -17.0f;
    const auto selection = selectFactorySet (*quota, [&] (const FactoryCandidate&, const GeneratedPreset&) { return &accepted; });
    ASSERT_TRUE (selection.finished()) << selection.failure;

    std::set<std::string> sounds;
    for (const auto& pick : selection.picks)
        EXPECT_TRUE (sounds.insert (presetSoundKey (pick.preset)).second) << pick.preset.genre << "/" << pick.preset.name;
    // The generator does make such repeats (sounds that differ only in a synced LFO's rate).
    EXPECT_GT (selection.duplicateRefusals, 0);
    EXPECT_LE (selection.duplicateRefusals, selection.nameRefusals);
}

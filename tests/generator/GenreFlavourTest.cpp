/*
 * Tests for applyGenreFlavour, which takes a scripted random source, a Profile, a patch and a
 * category name, and adds effects and modulation to the patch in place. Each test feeds
 * Rand::scripted a fixed list of 32-bit outputs. It then checks rng.outputsUsed() as well as the
 * values written, so every test pins both the draw order and the settings that result. The helpers
 * build a Profile and those output lists. addChance and addCanonical each push two outputs, and
 * the tests rely on exactly that many being read per draw when they compare outputsUsed with the
 * script length.
 */
#include "generator/GenreFlavour.h"
#include "tests/generator/PatchChecks.h"

#include <gtest/gtest.h>

#include <vector>

using namespace sv;

namespace
{
constexpr std::uint32_t high = 0xFFFFFFFFu;   // as a chance draw: just below 1, never taken
constexpr std::uint32_t low = 1u;             // as a chance draw: about 2e-10, always taken

// Builds the profile the pass reads; width, mood and recipe are fixed so only grit, space, stutter
// and dark vary between tests, and dark defaults to 0.
Profile profile (double grit, double space, double stutter, double dark = 0.0)
{
    Profile p;
    p.dark = dark;
    p.grit = grit;
    p.space = space;
    p.width = 0.5;
    p.mood = "warm";
    p.recipe = "pluck:1";
    p.stutter = stutter;
    return p;
}

// The default 64 outputs cover the largest count expected with nothing taken (14); the all-taken
// Lead test asks for 200.
std::vector<std::uint32_t> repeated (std::uint32_t value, size_t count = 64)
{
    return std::vector<std::uint32_t> (count, value);
}

// Appends one canonical draw that yields exactly `half` halves: 0 gives 0, 1 gives 0.5.
void addCanonical (std::vector<std::uint32_t>& script, int half)
{
    script.push_back (0);
    // 0x80000000 is 2^31, half of the 32-bit range, which is what makes the draw come out at 0.5.
    script.push_back (half == 0 ? 0u : 0x80000000u);
}

void addChance (std::vector<std::uint32_t>& script, bool taken)
{
    // Both outputs get the same extreme, so the draw lands near 0 (taken) or just below 1 (not
    // taken).
    script.push_back (taken ? low : high);
    script.push_back (taken ? low : high);
}

} // namespace

// How many outputs the pass consumes when no chance is taken tells which steps draw for which
// category; a missing or extra draw shifts every name generated afterwards.
TEST (GenreFlavour, DrawsPerCategoryWhenNothingIsTaken)
{
    // effectsOn starts the patch with reverb, distortion and phaser on; outputs is the exact count
    // the pass must read.
    struct Case { const char* category; bool effectsOn; std::uint64_t outputs; };
    const Case cases[] = {
        { "Bass", false, 8 },  { "Lead", false, 14 }, { "Pad", false, 14 },  { "Pluck", false, 6 },
        { "Keys", false, 8 },  { "Chord", false, 6 }, { "Stab", false, 8 },  { "Arp", false, 4 },
        { "Bell", false, 6 },  { "FX", false, 4 },    { "Strings", false, 2 },
        // Reverb, distortion and phaser already on: steps 1, 3 and 6 draw nothing.
        { "Lead", true, 8 },   { "Bass", true, 6 },   { "Pad", true, 10 },   { "Stab", true, 4 },
    };
    for (const auto& c : cases)
    {
        // Every output is the "never taken" value, so no step writes anything and the count
        // reflects only the draws each step makes. At two outputs per chance, Bass's 8 means four
        // chance draws.
        auto rng = Rand::scripted (repeated (high));
        P patch;
        if (c.effectsOn)
            patch.set ("rev_on", 1).set ("dist_on", 1).set ("pha_on", 1);
        applyGenreFlavour (rng, profile (0.5, 0.5, 0.5), patch, c.category);
        EXPECT_EQ (rng.outputsUsed(), c.outputs) << c.category << (c.effectsOn ? " with effects on" : "");
        if (! c.effectsOn)
        {
            // A chance that is not taken leaves no trace, so a category with no effects on comes
            // out as an empty patch.
            EXPECT_TRUE (patch.values.empty()) << c.category;
        }
    }
}

TEST (GenreFlavour, PadConsumesTheFractureDrawButNeverTakesIt)
{
    auto rng = Rand::scripted ({ low, low });   // the Fracture draw is nearly 0
    P patch;
    // With reverb already on, the Pad's reverb step rescales instead of drawing, so the two
    // scripted outputs reach the Fracture chance.
    patch.set ("rev_on", 1);
    applyGenreFlavour (rng, profile (0.5, 0.5, 1.0), patch, "Pad");
    EXPECT_FALSE (patch.isOn ("frc_on"));

    auto leadRng = Rand::scripted ({ low, low });
    P lead;
    lead.set ("rev_on", 1).set ("dist_on", 1).set ("pha_on", 1);
    // The same nearly-zero script does turn Fracture on for a Lead with the three effects on,
    // which shows the refusal is particular to the Pad.
    applyGenreFlavour (leadRng, profile (0.5, 0.5, 1.0), lead, "Lead");
    EXPECT_TRUE (lead.isOn ("frc_on"));
}

TEST (GenreFlavour, ExistingReverbAndDelayAreRescaledWithoutDrawing)
{
    struct Case { double space; double dark; double mix, decay, damp; double dlyMix;
                  double expMix, expDecay, expDamp, expDlyMix; };
    // For example, the first row has space 0.6: mix goes from 0.5 to 0.55, decay from 8 to 8 ×
    // 1.18 = 9.44, damp from 8000 to 8000 × √2, and delay mix from 0.2 to 0.24. The third row
    // shows that decay 30 ends at 20 and damp 19000 ends at 20000. The last row, with space 0 and
    // dark 1, takes damp 1200 down to 1000.
    const Case cases[] = {
        { 0.6, 0.0, 0.5, 8.0, 8000.0, 0.2, 0.55, 8.0 * 1.18, 8000.0 * std::sqrt (2.0), 0.24 },
        { 1.0, 0.0, 0.5, 8.0, 8000.0, 0.4, 0.6, 12.0, 8000.0 * std::sqrt (2.0), 0.45 },
        { 1.0, 0.0, 0.5, 30.0, 19000.0, 0.1, 0.6, 20.0, 20000.0, 0.16 },
        { 0.0, 1.0, 0.1, 2.0, 1200.0, 0.1, 0.05, 1.4, 1000.0, 0.06 },
    };
    for (const auto& c : cases)
    {
        auto rng = Rand::scripted (repeated (high));
        P patch;
        patch.set ("rev_on", 1).set ("rev_mix", c.mix).set ("rev_decay", c.decay).set ("rev_damp", c.damp);
        patch.set ("dly_on", 1).set ("dly_mix", c.dlyMix);
        // FX with stutter 0 is used so the only draws left are the Fracture and noise chances.
        applyGenreFlavour (rng, profile (0.5, c.space, 0.0, c.dark), patch, "FX");
        EXPECT_NEAR (patch.get ("rev_mix", -1), c.expMix, 1e-12);
        EXPECT_NEAR (patch.get ("rev_decay", -1), c.expDecay, 1e-12);
        EXPECT_NEAR (patch.get ("rev_damp", -1), c.expDamp, 1e-9);
        EXPECT_NEAR (patch.get ("dly_mix", -1), c.expDlyMix, 1e-12);
        EXPECT_EQ (rng.outputsUsed(), 4u) << "FX draws only for Fracture and noise";
    }

    // Absent values use their defaults; an FX patch with the reverb off gets none.
    auto rng = Rand::scripted (repeated (low));
    P patch;
    patch.set ("rev_on", 1);
    applyGenreFlavour (rng, profile (0.5, 0.5, 0.0), patch, "Pad");
    // With space 0.5 and no values set, the mix stays at 0.25 and the default decay 2.5 grows by
    // the factor 1.1.
    EXPECT_DOUBLE_EQ (patch.get ("rev_mix", -1), 0.25);
    EXPECT_DOUBLE_EQ (patch.get ("rev_decay", -1), 2.5 * 1.1);
    EXPECT_NEAR (patch.get ("rev_damp", -1), 8000.0 * std::sqrt (2.0), 1e-9);

    auto fxRng = Rand::scripted (repeated (low));
    P fx;
    // Even with space 1 and every chance passing, an FX patch is never given a reverb.
    applyGenreFlavour (fxRng, profile (0.5, 1.0, 0.0), fx, "FX");
    EXPECT_FALSE (fx.isOn ("rev_on"));
}

TEST (GenreFlavour, EveryStepTakenWritesItsSection)
{
    // Outputs of 1 make every chance pass, every range give its low end and every pick its first item.
    auto rng = Rand::scripted (repeated (low, 200));
    P patch;
    // No effect starts on, so every Lead step draws and writes its own section.
    applyGenreFlavour (rng, profile (0.5, 0.5, 0.5), patch, "Lead");

    // The reverb is added rather than rescaled, and these are its low ends at space 0.5.
    EXPECT_NEAR (patch.get ("rev_mix", -1), 0.225, 1e-12);
    EXPECT_NEAR (patch.get ("rev_decay", -1), 3.0, 1e-12);
    EXPECT_NEAR (patch.get ("rev_damp", -1), 8000.0 * std::sqrt (2.0), 1e-6);
    EXPECT_DOUBLE_EQ (patch.get ("rev_predelay", -1), 10.0);
    EXPECT_EQ (choiceTextOf (patch, "dist_mode"), "soft");
    EXPECT_NEAR (patch.get ("dist_mix", -1), 0.4, 1e-6);
    EXPECT_DOUBLE_EQ (patch.get ("dist_tone", -1), 12000.0);
    EXPECT_EQ (choiceTextOf (patch, "frc_grid"), "1_8");
    EXPECT_EQ (choiceTextOf (patch, "frc_repeat"), "1_16");
    EXPECT_NEAR (patch.get ("frc_chance", -1), 0.15, 1e-6);
    EXPECT_DOUBLE_EQ (patch.get ("pha_depth", -1), 0.7);
    EXPECT_NEAR (patch.get ("pha_feedback", -1), 0.2, 1e-6);
    EXPECT_EQ (choiceTextOf (patch, "osc_a_warp1"), "sync");
    EXPECT_EQ (choiceTextOf (patch, "mod1_src"), "env2");
    EXPECT_EQ (choiceTextOf (patch, "mod1_dst"), "osc_a_warp1_amt");
    EXPECT_DOUBLE_EQ (patch.get ("mod1_amt", -1), 0.15);
    EXPECT_NEAR (patch.get ("hyp_size", -1), 0.3, 1e-6);
    EXPECT_NEAR (patch.get ("fla_rate", -1), 0.05, 1e-6);
    for (const char* id : { "rev_on", "dist_on", "frc_on", "pha_on", "hyp_on", "fla_on" })
        EXPECT_TRUE (patch.isOn (id)) << id;
    for (const char* id : { "res_on", "noise_on", "sub_on" })
        EXPECT_FALSE (patch.isOn (id)) << id << " does not belong to a Lead";
}

// Within a step, values are drawn in the listed order, which differs from the writer's argument
// order; each case gives the drawn values distinct halves so a swapped order shows.
TEST (GenreFlavour, DrawOrderInsideBassSteps)
{
    std::vector<std::uint32_t> script;
    addChance (script, true);              // distortion
    addCanonical (script, 1);              //   mix 0.6
    addCanonical (script, 0);              //   drive 0.15
    script.push_back (0xA0000000u);        //   mode index 3: "fold"
    addChance (script, false);             // Fracture
    addChance (script, true);              // sub
    addCanonical (script, 1);              //   level 0.45
    addChance (script, true);              // warp
    script.push_back (0xC0000000u);        //   index 6: "fm_sub"
    addCanonical (script, 0);              //   amount 0.15
    addChance (script, true);              //   modulated
    addCanonical (script, 1);              //   depth 0.275, drawn before the source coin
    addChance (script, true);              //   coin below 0.5: "env2"

    auto rng = Rand::scripted (script);
    P patch;
    applyGenreFlavour (rng, profile (0.5, 0.5, 0.0), patch, "Bass");
    // Each scripted output is read exactly once, so the script length matches the number of draws
    // Bass makes.
    EXPECT_EQ (rng.outputsUsed(), script.size());

    EXPECT_EQ (choiceTextOf (patch, "dist_mode"), "fold");
    EXPECT_DOUBLE_EQ (patch.get ("dist_mix", -1), 0.6);
    EXPECT_DOUBLE_EQ (patch.get ("dist_drive", -1), 0.15);
    // Shape, route and octave are not drawn: the sub step writes them as sine, direct and -1.
    EXPECT_EQ (choiceTextOf (patch, "sub_shape"), "sine");
    EXPECT_EQ (choiceTextOf (patch, "sub_route"), "direct");
    EXPECT_DOUBLE_EQ (patch.get ("sub_oct", 0), -1.0);
    EXPECT_DOUBLE_EQ (patch.get ("sub_level", -1), 0.45);
    EXPECT_EQ (choiceTextOf (patch, "osc_a_warp1"), "fm_sub");
    EXPECT_DOUBLE_EQ (patch.get ("osc_a_warp1_amt", -1), 0.15);
    EXPECT_EQ (choiceTextOf (patch, "mod1_src"), "env2");
    EXPECT_DOUBLE_EQ (patch.get ("mod1_amt", -1), 0.275);
    // The modulated warp uses exactly one modulation slot, mod1.
    EXPECT_EQ (patch.modCount, 1);
}

TEST (GenreFlavour, FmFromASilentSubAndAnArchetypesOwnDistortion)
{
    std::vector<std::uint32_t> script;
    addChance (script, false);             // Fracture
    addChance (script, false);             // sub
    addChance (script, true);              // warp
    script.push_back (0xC0000000u);        //   "fm_sub"
    addCanonical (script, 0);
    addChance (script, false);             //   not modulated

    auto rng = Rand::scripted (script);
    P patch;
    // Distortion already set by the archetype gets no distortion draw, which is why the script
    // opens with Fracture; its mode and drive survive.
    patch.set ("dist_on", 1).set ("dist_mode", "tube").set ("dist_drive", 0.9);
    applyGenreFlavour (rng, profile (1.0, 0.5, 0.0), patch, "Bass");
    EXPECT_EQ (rng.outputsUsed(), script.size());

    EXPECT_EQ (choiceTextOf (patch, "dist_mode"), "tube");
    EXPECT_DOUBLE_EQ (patch.get ("dist_drive", -1), 0.9);
    // The sub chance failed, yet the fm_sub warp still turns the sub on, at level 0 and octave 0,
    // so it can serve as a silent FM source.
    EXPECT_TRUE (patch.isOn ("sub_on"));
    EXPECT_DOUBLE_EQ (patch.get ("sub_level", -1), 0.0);
    EXPECT_DOUBLE_EQ (patch.get ("sub_oct", -1), 0.0);
    // With the modulation chance not taken, no slot is used.
    EXPECT_EQ (patch.modCount, 0);
}

TEST (GenreFlavour, NoiseResonatorAndAddedReverbForAPad)
{
    std::vector<std::uint32_t> script;
    addCanonical (script, 0);              // reverb added: 0 < space
    addChance (script, false);             // Fracture (never for a Pad)
    addChance (script, true);              // resonator
    script.push_back (0xAAAAAAABu);        //   octave index 2 of 3: "up"
    addCanonical (script, 1);              //   spread 0.35
    addCanonical (script, 0);              //   bright 0.3
    addCanonical (script, 1);              //   decay 0.75
    addCanonical (script, 0);              //   mix 0.25
    addChance (script, false);             // phaser
    addChance (script, true);              // noise
    script.push_back (0xFFFFFFFFu);        //   "brown"
    addCanonical (script, 1);              //   level 0.125
    addChance (script, false);             // Hyper
    addChance (script, false);             // flanger

    auto rng = Rand::scripted (script);
    P patch;
    // Space 0.2, dark 1 and stutter 1: the reverb is added and darkened, while stutter still
    // brings no Fracture to a Pad.
    applyGenreFlavour (rng, profile (0.5, 0.2, 1.0, 1.0), patch, "Pad");
    EXPECT_EQ (rng.outputsUsed(), script.size());

    // Added at space 0.2 with dark 1, the reverb gets mix 0.15, decay 2.1 and damp 4000.
    EXPECT_NEAR (patch.get ("rev_mix", -1), 0.15, 1e-12);
    EXPECT_NEAR (patch.get ("rev_decay", -1), 2.1, 1e-12);
    EXPECT_NEAR (patch.get ("rev_damp", -1), 4000.0, 1e-9);
    EXPECT_EQ (choiceTextOf (patch, "res_octave"), "up");
    EXPECT_DOUBLE_EQ (patch.get ("res_spread", -1), 0.35);
    EXPECT_DOUBLE_EQ (patch.get ("res_bright", -1), 0.3);
    EXPECT_DOUBLE_EQ (patch.get ("res_decay", -1), 0.75);
    EXPECT_DOUBLE_EQ (patch.get ("res_mix", -1), 0.25);
    EXPECT_EQ (choiceTextOf (patch, "noise_type"), "brown");
    EXPECT_DOUBLE_EQ (patch.get ("noise_level", -1), 0.125);
    EXPECT_FALSE (patch.isOn ("frc_on"));
}

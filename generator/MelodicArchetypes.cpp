/*
 * Builds the lead patches (supersaw, mono, screech, hoover, vocal and brass) together with pluck
 * and arp. Each archetype function draws its values from rng, scales most cutoffs through the
 * genre profile, and passes them to a builder. The builder writes a fixed layout through P and
 * returns it with a category name. buildSupersaw takes its category from the caller, so the chord
 * archetype can reuse it. Pluck and arp both go through buildPluck; arp then adds a delay,
 * relabels the category and may switch on the arpeggiator.
 */
#include "generator/ArchetypeDraws.h"
#include "generator/Archetypes.h"

#include <algorithm>

// The lead archetypes and the pluck and arp archetypes that share the pluck builder.

namespace sv
{

namespace
{
// A fixed wavetable position for oscillator B in several builders. It is also one of the pluck's
// possible B positions.
constexpr double twoThirds = 2.0 / 3.0;
// The category string shared by every lead builder. archetypeSupersaw passes it in, and the other
// builders return it directly.
const std::string lead = "Lead";
} // namespace

// B follows A with half the voices, never fewer than one, and 80% of the detune. For example, 9
// voices at 0.4 give B 4 voices at 0.32, and 1 voice still gives B 1.
ArchetypeResult buildSupersaw (int voices, double detune, double cutoff, double attack, double release,
                               int octaveB, double levelB, double resonance, const char* table, double position,
                               const std::string& category)
{
    P p;
    p.osc (0, table, position, 0, 0, 0, 0.6, 0, voices, detune, 1, 1);
    const int voicesB = std::max (1, voices / 2);
    const double detuneB = 0.8 * detune;
    p.osc (1, "basic", twoThirds, octaveB, 0, 0, levelB, 0, voicesB, detuneB, 1, 1);
    p.filter ("svf_lp", cutoff, resonance, 0, 0.2, 1);
    p.env (1, attack, 0.6, 0.85, release, 0.6);
    p.env (2, 0, 0.4, 0.3, 0.3, 0.6);
    p.mod ("env2", "flt_cutoff", 0.12);
    p.mod ("velocity", "flt_cutoff", 0.1);
    p.standardMacros (0.25, "osc_b_level", 0.4);
    p.chorus (0.25, 0.4, 0.6);
    p.delay (0.15, "1_8d", 0.3, 5000, 1);
    p.reverb (0.2, 2.8, 0.7, 8000, 10);
    return { p, category };
}

// Draws run in the reverse of the builder's argument order, and moving any line changes the sound
// a seed yields. Width widens both the detune and the voice range: width 1 allows detune up to
// 0.55 and a voice ceiling of 16.
ArchetypeResult archetypeSupersaw (Rand& rng, const Profile& profile)
{
    const double position = rng.range (0.5, 1);
    // basic fills two of the four entries.
    const char* table = pick<const char*> (rng, { "basic", "basic", "harmonic_sweep", "pulse" });
    const double resonance = rng.range (0.05, 0.3);
    const double levelB = rng.range (0.2, 0.5);
    const int octaveB = pick (rng, { 0, 1, 1, -1 });
    const double release = rng.range (0.2, 0.9);
    const double attack = rng.range (0.002, 0.04);
    const double rawCutoff = rng.range (4000, 14000);
    const double cutoff = profile.scaleCutoff (rawCutoff);
    const double detuneTop = 0.3 + 0.25 * profile.width;
    const double detune = rng.range (0.2, detuneTop);
    const double voicesTop = 9 + 7 * profile.width;
    const double voicesDrawn = rng.range (5, voicesTop);
    const int voices = static_cast<int> (voicesDrawn);
    return buildSupersaw (voices, detune, cutoff, attack, release, octaveB, levelB, resonance, table, position, lead);
}

// A legato lead with a 5.2 Hz LFO on A's fine tuning. The drawn vibrato sets that LFO's depth, and
// the mod wheel adds its own fixed 0.08 on the same target.
ArchetypeResult buildMonoLead (const char* table, double position, double cutoff, double resonance,
                               double vibrato, int voices, double detune, const char* filterType, double drive)
{
    P p;
    p.osc (0, table, position, 0, 0, 0, 0.7, 0, voices, detune, 1, 1);
    p.osc (1, "basic", 1, -1, 0, 0, 0.35, 0, 1, 0.25, 1, 1);
    p.filter (filterType, cutoff, resonance, drive, 0.4, 1);
    p.env (1, 0.003, 0.8, 0.85, 0.15, 0.6);
    p.env (2, 0, 0.25, 0, 0.1, 0.6);
    p.mod ("env2", "flt_cutoff", 0.15);
    p.voice ("legato", 0.07);
    p.lfo (1, "sine", 5.2, 0);
    p.mod ("modwheel", "osc_a_fine", 0.08);
    p.mod ("lfo1", "osc_a_fine", vibrato);
    p.standardMacros (0.3, "osc_a_pos", 0.4);
    p.delay (0.2, "1_8d", 0.35, 5000, 1);
    p.reverb (0.15, 1.8, 0.6, 8000, 10);
    return { p, lead };
}

ArchetypeResult archetypeMonoLead (Rand& rng, const Profile& profile)
{
    // Grit raises the drive ceiling: grit 0.4 lets drive reach 0.5, while grit 0 keeps it under
    // 0.3.
    const double driveTop = 0.3 + 0.5 * profile.grit;
    const double drive = rng.range (0, driveTop);
    const char* filterType = pick<const char*> (rng, { "ladder_lp24", "ladder_lp12", "svf_lp" });
    const double detune = rng.range (0.05, 0.25);
    const int voices = pick (rng, { 1, 2, 3 });
    const double vibrato = rng.range (0, 0.06);
    const double resonance = rng.range (0.1, 0.5);
    const double rawCutoff = rng.range (1500, 7000);
    const double cutoff = profile.scaleCutoff (rawCutoff);
    const double position = rng.range (0.2, 0.9);
    const char* table = pick<const char*> (rng, { "basic", "pulse", "sync" });
    return buildMonoLead (table, position, cutoff, resonance, vibrato, voices, detune, filterType, drive);
}

// B plays an octave down with 3 voices and the same detune as A. The ladder filter takes the drawn
// drive, and a hard distortion and a compressor follow it. The Scream macro moves A's position and
// the filter drive together.
ArchetypeResult buildScreech (const char* table, double position, int voices, double detune, double drive,
                              double cutoff, double resonance)
{
    P p;
    p.osc (0, table, position, 0, 0, 0, 0.65, 0, voices, detune, 1, 1);
    p.osc (1, "basic", twoThirds, -1, 0, 0, 0.4, 0, 3, detune, 1, 1);
    p.filter ("ladder_lp12", cutoff, resonance, drive, 0.3, 1);
    p.env (1, 0.002, 1, 1, 0.2, 0.6);
    p.env (2, 0, 0.3, 0.2, 0.2, 0.6);
    p.mod ("env2", "osc_a_pos", 0.25);
    p.lfo (1, "sine", 5.8, 0);
    p.mod ("lfo1", "osc_a_fine", 0.04);
    p.macro (1, "Scream", 0, { { "osc_a_pos", 0.35 }, { "flt_drive", 0.3 } });
    p.macro (2, "Bright", 0, { { "flt_cutoff", 0.25 } });
    p.macro (3, "Width", 0, { { "osc_a_detune", 0.35 } });
    p.dist ("hard", 0.35, 0.6, 12000);
    p.compressor (0.4, 0.4);
    p.reverb (0.18, 2, 0.6, 8000, 10);
    return { p, lead };
}

// The profile is not used, so a screech's sound depends only on its own draws, whatever the genre.
ArchetypeResult archetypeScreech (Rand& rng, const Profile&)
{
    const double resonance = rng.range (0.2, 0.5);
    const double cutoff = rng.range (3000, 8000);   // bright in every genre: not darkened
    const double drive = rng.range (0.4, 0.85);
    const double detune = rng.range (0.25, 0.6);
    const int voices = pick (rng, { 3, 5, 7 });
    const double position = rng.range (0.3, 0.9);
    const char* table = pick<const char*> (rng, { "sync", "pulse", "basic" });
    return buildScreech (table, position, voices, detune, drive, cutoff, resonance);
}

// B sits one octave below A's chosen octave, so octave -1 puts B two octaves down. Both semitone
// routings take the same bend, so the two oscillators move in pitch together.
ArchetypeResult buildHoover (int voices, double detune, double bend, double cutoff, int octave)
{
    P p;
    p.osc (0, "pulse", 0.45, octave, 0, 0, 0.6, 0, voices, detune, 1, 1);
    const double detuneB = 0.7 * detune;
    p.osc (1, "basic", twoThirds, octave - 1, 0, 0, 0.45, 0, 3, detuneB, 1, 1);
    p.filter ("svf_lp", cutoff, 0.2, 0.3, 0, 1);
    p.env (1, 0.04, 1, 1, 0.4, 0.6);
    p.env (2, 0, 0.35, 0, 0.2, 0.6);
    // A negative amount: the pitch starts below the note and rises to it as env 2 decays.
    p.mod ("env2", "osc_a_semi", bend);
    p.mod ("env2", "osc_b_semi", bend);
    p.lfo (1, "sine", 5.5, 0);
    p.mod ("lfo1", "osc_a_pos", 0.15);
    p.standardMacros (0.25, "osc_a_pos", 0.4);
    p.chorus (0.4, 0.6, 0.6);
    p.dist ("tube", 0.3, 0.5, 12000);
    p.reverb (0.15, 2, 0.6, 8000, 10);
    return { p, lead };
}

ArchetypeResult archetypeHoover (Rand& rng, const Profile& profile)
{
    const int octave = pick (rng, { 0, -1 });
    const double rawCutoff = rng.range (2500, 6000);
    const double cutoff = profile.scaleCutoff (rawCutoff);
    // For example, a draw of 0.15 is routed as -0.15.
    const double bendDrawn = rng.range (0.05, 0.25);
    const double bend = -bendDrawn;
    const double detune = rng.range (0.45, 0.85);
    const int voices = pick (rng, { 5, 7, 9 });
    return buildHoover (voices, detune, bend, cutoff, octave);
}

// A sweeps the vowels table. The LFO, with the drawn shape and rate, moves A's position by
// lfoAmount, env 1 adds 0.2 more, and the Vowel macro covers 0.6 of the range. B is a plain basic
// wave one octave below, at level 0.3.
ArchetypeResult buildVocal (double rate, double position, int voices, double cutoff, double lfoAmount,
                            const char* shape)
{
    P p;
    p.osc (0, "vowels", position, 0, 0, 0, 0.7, 0, voices, 0.15, 1, 1);
    p.osc (1, "basic", 0, -1, 0, 0, 0.3, 0, 1, 0.25, 1, 1);
    p.filter ("svf_lp", cutoff, 0.2, 0, 0, 1);
    p.env (1, 0.01, 0.5, 0.8, 0.25, 0.6);
    p.lfo (1, shape, rate, 1);
    p.mod ("lfo1", "osc_a_pos", lfoAmount);
    p.mod ("env1", "osc_a_pos", 0.2);
    p.macro (1, "Vowel", 0, { { "osc_a_pos", 0.6 } });
    p.macro (2, "Bright", 0, { { "flt_cutoff", 0.25 } });
    p.delay (0.2, "1_8d", 0.35, 5000, 1);
    p.reverb (0.2, 2, 0.6, 8000, 10);
    return { p, lead };
}

ArchetypeResult archetypeVocal (Rand& rng, const Profile& profile)
{
    const char* shape = pick<const char*> (rng, { "triangle", "sine", "square", "sample_hold" });
    const double lfoAmount = rng.range (0.1, 0.5);
    const double rawCutoff = rng.range (3000, 9000);
    const double cutoff = profile.scaleCutoff (rawCutoff);
    const int voices = pick (rng, { 1, 2, 3 });
    const double position = rng.range (0, 0.9);
    const double rate = rng.range (1, 10);
    return buildVocal (rate, position, voices, cutoff, lfoAmount, shape);
}

// Env 2's attack is the drawn swell, so the cutoff keeps rising for up to 0.25 s after the 0.03 s
// amplitude attack. Velocity adds to the same cutoff.
ArchetypeResult buildBrass (int voices, double detune, double cutoff, double swell, double envAmount)
{
    P p;
    p.osc (0, "basic", twoThirds, 0, 0, 0, 0.65, 0, voices, detune, 1, 1);
    p.osc (1, "pulse", 0.3, -1, 0, 0, 0.35, 0, 1, 0.25, 1, 1);
    p.filter ("svf_lp", cutoff, 0.2, 0, 0.4, 1);
    p.env (1, 0.03, 0.8, 0.8, 0.3, 0.6);
    p.env (2, swell, 0.5, 0.4, 0.3, 0.6);
    p.mod ("env2", "flt_cutoff", envAmount);
    p.mod ("velocity", "flt_cutoff", 0.1);
    p.standardMacros (0.3, "osc_a_pos", 0.4);
    p.chorus (0.3, 0.5, 0.6);
    p.reverb (0.2, 2.2, 0.6, 8000, 10);
    return { p, lead };
}

ArchetypeResult archetypeBrass (Rand& rng, const Profile& profile)
{
    const double envAmount = rng.range (0.2, 0.4);
    const double swell = rng.range (0.02, 0.25);
    // The raw range is low at 500 to 1500, so most of the brightness comes from the env 2 routing
    // and velocity.
    const double rawCutoff = rng.range (500, 1500);
    const double cutoff = profile.scaleCutoff (rawCutoff);
    const double detune = rng.range (0.15, 0.4);
    const int voices = pick (rng, { 3, 5, 7 });
    return buildBrass (voices, detune, cutoff, swell, envAmount);
}

// All thirteen draws are made in the same order whatever tableB turns out to be, so every pluck
// consumes the same number of rng values.
ArchetypeResult archetypePluck (Rand& rng, const Profile& profile)
{
    const double release = rng.range (0.1, 0.4);
    const double decay = rng.range (0.3, 1.2);
    // The three draws of oscillator B happen even when it ends up absent.
    const int octaveB = pick (rng, { 0, 1, -1 });
    const double positionB = pick (rng, { 1.0, 0.0, twoThirds });
    const char* tableB = pick<const char*> (rng, { nullptr, "basic", "pulse" });
    const double detune = rng.range (0.1, 0.35);
    const int voices = pick (rng, { 1, 2, 3, 5 });
    const double resonance = rng.range (0.1, 0.45);
    const double envDecay = rng.range (0.08, 0.4);
    const double envAmount = rng.range (0.25, 0.5);
    const double rawCutoff = rng.range (300, 1500);
    const double cutoff = profile.scaleCutoff (rawCutoff);
    const double position = rng.range (0.2, 1);
    const char* table = pick<const char*> (rng, { "basic", "pulse", "harmonic_sweep", "vowels" });
    return buildPluck (table, position, cutoff, envAmount, envDecay, resonance, voices, detune, tableB, positionB,
                       octaveB, decay, release, "Pluck");
}

// Builds a pluck with a fixed envelope amount of 0.35, no table for B, a decay of 0.25 and a
// release of 0.12. It then adds a 1_16d delay and renames the category from Pluck to Arp.
ArchetypeResult archetypeArp (Rand& rng, const Profile& profile)
{
    const double detune = rng.range (0.1, 0.3);
    const int voices = pick (rng, { 1, 2, 3 });
    const double resonance = rng.range (0.15, 0.55);
    const double envDecay = rng.range (0.05, 0.2);
    const double rawCutoff = rng.range (450, 1500);
    const double cutoff = profile.scaleCutoff (rawCutoff);
    const double position = rng.range (0.3, 1);
    const char* table = pick<const char*> (rng, { "basic", "pulse", "sync" });

    auto result = buildPluck (table, position, cutoff, 0.35, envDecay, resonance, voices, detune, nullptr, 1, 0,
                              0.25, 0.12, "Pluck");
    P& p = result.first;
    p.delay (0.28, "1_16d", 0.45, 4000, 1);
    result.second = "Arp";

    // The arpeggiator settings are written only when this 0.6 chance passes. When it fails, the
    // five draws below are skipped, so rng is left at an earlier point than when it passes.
    if (chance (rng, 0.6))
    {
        p.set ("arp_on", 1);
        // Repeated entries, such as up here and 1_16 below, fill more of their lists than the
        // other entries.
        const char* mode = pick<const char*> (rng, { "up", "updown", "up", "random", "order" });
        p.set ("arp_mode", mode);
        const char* division = pick<const char*> (rng, { "1_16", "1_16", "1_8", "1_16t" });
        p.set ("arp_div", division);
        const int octaves = pick (rng, { 1, 2, 2, 3 });
        p.set ("arp_octaves", octaves);
        const double gate = rng.range (0.35, 0.8);
        p.set ("arp_gate", gate);
    }
    return result;
}

} // namespace sv

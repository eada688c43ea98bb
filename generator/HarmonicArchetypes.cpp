/*
 * Builds the sustained and harmonic patches: pad, chord, stab, keys and bell. Each archetype
 * function draws its values from rng, passes most cutoffs through the genre profile, and hands the
 * results to a builder. The builder writes a fixed layout of oscillators, filter, envelopes,
 * routings, macros and effects through P, and returns the patch with its category name. Chord
 * reuses the supersaw builder and then layers a volume pump and a compressor on top. Each draw
 * takes the next value from rng, so the order of the draws is part of what a seed produces.
 */
#include "generator/ArchetypeDraws.h"
#include "generator/Archetypes.h"

// Sustained and harmonic sounds: pad, chord, stab, keys and bell.

namespace sv
{

ArchetypeResult buildPad (const char* tableA, double positionA, const char* tableB, double positionB,
                          double attack, double release, double cutoff, double lfoRate, int voices,
                          double detune, int octaveB)
{
    P p;
    p.osc (0, tableA, positionA, 0, 0, 0, 0.55, 0, voices, detune, 1, 1);
    const double detuneB = 0.7 * detune;
    p.osc (1, tableB, positionB, octaveB, 0, 0, 0.45, 0, 4, detuneB, 1, 1);
    p.filter ("svf_lp", cutoff, 0.15, 0, 0.3, 1);
    p.env (1, attack, 1.5, 0.9, release, 0.4);
    const double attack2 = 1.5 * attack;
    p.env (2, attack2, 2, 0.5, release, 0.6);
    p.lfo (1, "sine", lfoRate, 0);
    const double lfoRate2 = 0.63 * lfoRate;
    p.lfo (2, "triangle", lfoRate2, 0);
    p.mod ("lfo1", "osc_b_pos", 0.25);
    p.mod ("lfo2", "flt_cutoff", 0.06);
    p.mod ("env2", "flt_cutoff", 0.12);
    p.macro (1, "Bright", 0, { { "flt_cutoff", 0.3 } });
    p.macro (2, "Motion", 0, { { "osc_a_pos", 0.3 } });
    p.macro (3, "Width", 0, { { "osc_a_detune", 0.35 }, { "osc_b_detune", 0.35 } });
    p.macro (4, "Air", 0, { { "osc_b_level", 0.3 }, { "rev_mix", 0.25 } });
    p.chorus (0.35, 0.6, 0.35);
    p.reverb (0.4, 5, 0.85, 7000, 25);
    return { p, "Pad" };
}

// Values are drawn in the reverse of buildPad's argument order, and moving any line changes the
// pad a given seed yields. The voice ceiling grows with profile.width: width 0.5 gives a range
// from 4 to 9, and a draw of 7.8 truncates to 7 voices.
ArchetypeResult archetypePad (Rand& rng, const Profile& profile)
{
    // 0 fills two of the four entries, so B sits at A's octave more often than an octave up or
    // down.
    const int octaveB = pick (rng, { 0, 0, -1, 1 });
    const double detune = rng.range (0.15, 0.4);
    const double voicesTop = 6 + 6 * profile.width;
    const double voicesDrawn = rng.range (4, voicesTop);
    const int voices = static_cast<int> (voicesDrawn);
    const double lfoRate = rng.range (0.04, 0.4);
    const double rawCutoff = rng.range (900, 4000);
    const double cutoff = profile.scaleCutoff (rawCutoff);
    const double release = rng.range (1.5, 5);
    const double attack = rng.range (0.3, 2.5);
    const double positionB = rng.range (0.1, 0.9);
    const char* tableB = pick<const char*> (rng, { "harmonic_sweep", "vowels", "basic" });
    const double positionA = rng.range (0, 0.8);
    const char* tableA = pick<const char*> (rng, { "basic", "pulse", "vowels", "sync" });
    return buildPad (tableA, positionA, tableB, positionB, attack, release, cutoff, lfoRate, voices, detune, octaveB);
}

ArchetypeResult buildChord (int voices, double detune, double cutoff, const char* table, double position,
                            double lfoAmount)
{
    auto result = buildSupersaw (voices, detune, cutoff, 0.01, 0.5, 1, 0.4, 0.15, table, position, "Chord");
    P& p = result.first;
    // A quarter-note volume pump on both oscillators.
    p.lfo (1, "saw_up", 2, 0, "1_4");
    p.mod ("lfo1", "osc_a_level", lfoAmount);
    // B's pump is 80% of A's, so 0.5 on A gives 0.4 on B.
    const double amountB = 0.8 * lfoAmount;
    p.mod ("lfo1", "osc_b_level", amountB);
    p.compressor (0.5, 0.5);
    result.second = "Chord";
    return result;
}

ArchetypeResult archetypeChord (Rand& rng, const Profile& profile)
{
    const double lfoAmount = rng.range (0.3, 0.6);
    const double position = rng.range (0.4, 1);
    const char* table = pick<const char*> (rng, { "basic", "harmonic_sweep", "pulse" });
    const double rawCutoff = rng.range (3000, 10000);
    const double cutoff = profile.scaleCutoff (rawCutoff);
    const double detune = rng.range (0.2, 0.45);
    // Width 1 raises the voice ceiling to 15. The draw starts at 5, so a chord always has at least
    // 5 voices.
    const double voicesTop = 9 + 6 * profile.width;
    const double voicesDrawn = rng.range (5, voicesTop);
    const int voices = static_cast<int> (voicesDrawn);
    return buildChord (voices, detune, cutoff, table, position, lfoAmount);
}

// Env 1 has zero sustain, so each hit fades within its 0.35 s decay even while held. Env 2 takes
// the drawn envDecay and pushes the cutoff by envAmount, giving every hit a short filter snap.
ArchetypeResult buildStab (const char* table, double position, int voices, double detune, double cutoff,
                           double envAmount, double envDecay, int octaveB, double release)
{
    P p;
    p.osc (0, table, position, 0, 0, 0, 0.65, 0, voices, detune, 1, 1);
    p.osc (1, "basic", 1, octaveB, 0, 0, 0.3, 0, 1, 0.25, 1, 1);
    p.filter ("svf_lp", cutoff, 0.3, 0, 0.3, 1);
    p.env (1, 0.001, 0.35, 0, release, 0.7);
    p.env (2, 0, envDecay, 0, 0.1, 0.6);
    p.mod ("env2", "flt_cutoff", envAmount);
    p.standardMacros (0.3, "osc_a_pos", 0.4);
    p.delay (0.16, "1_8", 0.3, 5000, 1);
    p.reverb (0.2, 1.6, 0.55, 8000, 10);
    return { p, "Stab" };
}

ArchetypeResult archetypeStab (Rand& rng, const Profile& profile)
{
    const double release = rng.range (0.1, 0.5);
    const int octaveB = pick (rng, { 1, 2, 0 });
    const double envDecay = rng.range (0.06, 0.3);
    const double envAmount = rng.range (0.25, 0.45);
    const double rawCutoff = rng.range (400, 1600);
    const double cutoff = profile.scaleCutoff (rawCutoff);
    const double detune = rng.range (0.1, 0.4);
    const int voices = pick (rng, { 1, 2, 3, 5 });
    const double position = rng.range (0.2, 1);
    const char* table = pick<const char*> (rng, { "basic", "pulse", "sync", "harmonic_sweep" });
    return buildStab (table, position, voices, detune, cutoff, envAmount, envDecay, octaveB, release);
}

// Both oscillators use the basic table. B, one octave up, is the layer that the Tine macro raises.
// Velocity and env 2 both add to the cutoff, so harder notes open the filter further. The mod
// wheel reaches only A's fine tuning.
ArchetypeResult buildKeys (double cutoff, double decay, double position, double levelB, double sustain)
{
    P p;
    p.osc (0, "basic", position, 0, 0, 0, 0.7, 0, 1, 0.25, 1, 0);
    p.osc (1, "basic", 0, 1, 0, 0, levelB, 0, 1, 0.25, 1, 0);
    p.filter ("svf_lp", cutoff, 0.1, 0, 0.5, 1);
    p.env (1, 0.002, decay, sustain, 0.35, 0.7);
    p.env (2, 0, 0.3, 0, 0.2, 0.6);
    p.mod ("velocity", "flt_cutoff", 0.25);
    p.mod ("env2", "flt_cutoff", 0.1);
    p.lfo (1, "sine", 4.5, 0);   // written without a routing of its own
    p.mod ("modwheel", "osc_a_fine", 0.04);
    p.macro (1, "Tine", 0, { { "osc_b_level", 0.35 } });
    p.macro (2, "Bright", 0, { { "flt_cutoff", 0.25 } });
    p.phaser (0.25, 0.5, 0.35, 0.3);
    p.chorus (0.25, 0.4, 0.6);
    p.reverb (0.2, 2, 0.6, 8000, 10);
    return { p, "Keys" };
}

ArchetypeResult archetypeKeys (Rand& rng, const Profile& profile)
{
    // Keys draw no table, voice count or detune, so only tone, envelope and B's level vary from
    // seed to seed.
    const double sustain = rng.range (0.1, 0.4);
    const double levelB = rng.range (0.1, 0.4);
    const double position = rng.range (0.1, 0.4);
    const double decay = rng.range (0.8, 2.2);
    const double rawCutoff = rng.range (1000, 3000);
    const double cutoff = profile.scaleCutoff (rawCutoff);
    return buildKeys (cutoff, decay, position, levelB, sustain);
}

// Release follows decay at 70%, so a 2 s decay releases over 1.4 s. Env 1's sustain is 0, so a
// held bell still dies away. Env 2 sweeps A's wavetable position at the strike, and velocity
// raises B's level.
ArchetypeResult buildBell (double positionA, int octaveB, double decay, double cutoff, const char* tableB,
                           double positionB, int semitonesB)
{
    P p;
    p.osc (0, "harmonic_sweep", positionA, 0, 0, 0, 0.6, 0, 1, 0.25, 1, 1);
    p.osc (1, tableB, positionB, octaveB, semitonesB, 0, 0.4, 0, 1, 0.25, 1, 1);
    p.filter ("svf_lp", cutoff, 0.1, 0, 0.4, 1);
    const double release = 0.7 * decay;
    p.env (1, 0.001, decay, 0, release, 0.75);
    p.env (2, 0, 0.3, 0, 0.2, 0.6);
    p.mod ("env2", "osc_a_pos", 0.2);
    p.mod ("velocity", "osc_b_level", 0.2);
    p.macro (1, "Shimmer", 0, { { "osc_b_level", 0.3 } });
    p.macro (2, "Tone", 0, { { "osc_a_pos", 0.35 } });
    p.delay (0.25, "1_8d", 0.4, 6000, 1);
    p.reverb (0.3, 3, 0.75, 8000, 10);
    return { p, "Bell" };
}

ArchetypeResult archetypeBell (Rand& rng, const Profile& profile)
{
    // B's extra interval on top of its octave shift: unison, a fifth up, an octave up, a fourth
    // up, or a fourth down.
    const int semitonesB = pick (rng, { 0, 7, 12, 5, -5 });
    const double positionB = rng.range (0, 0.6);
    const char* tableB = pick<const char*> (rng, { "basic", "harmonic_sweep", "sync" });
    const double rawCutoff = rng.range (5000, 12000);
    const double cutoff = profile.scaleCutoff (rawCutoff);
    const double decay = rng.range (0.4, 2.5);
    // B always sits one or two octaves above A.
    const int octaveB = pick (rng, { 1, 2 });
    const double positionA = rng.range (0, 0.5);
    return buildBell (positionA, octaveB, decay, cutoff, tableB, positionB, semitonesB);
}

} // namespace sv

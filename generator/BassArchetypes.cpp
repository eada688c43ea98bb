/*
 * Builds the nine bass archetypes. Each maker draws from the shared Rand in a fixed sequence and,
 * except the log drum, scales drawn cutoffs through the Profile and lets grit raise the top of any
 * drive range. It then hands everything to a builder that writes oscillators, filter, envelopes,
 * modulation, voice mode, macros and effects into a P and returns it with the category "Bass".
 * Pluckbass has no builder of its own and reuses buildPluck.
 */
#include "generator/ArchetypeDraws.h"
#include "generator/Archetypes.h"
#include "generator/SyncDivision.h"

// The nine bass archetypes. Makers draw in their fixed order, each value into its own variable,
// then hand the values to the builder, whose parameters run in roughly the opposite order.

namespace sv
{

namespace
{
// Used as a table position: oscillator B's in the reese, and two of the three choices in acid.
constexpr double twoThirds = 2.0 / 3.0;
// The category string for every result here; it is also handed to buildPluck for pluckbass.
const std::string bass = "Bass";
} // namespace

// Macro 1 moves flt_drive and osc_a_pos together; macro 2 moves only flt_cutoff. No voice mode is
// set here, so archetypeSub's optional legato is the only one a sub gets.
ArchetypeResult buildSub (double position, double drive, double release, double cutoff)
{
    P p;
    p.osc (0, "basic", position, -1, 0, 0, 0.9, 0, 1, 0.25, 1, 0);
    p.filter ("ladder_lp24", cutoff, 0.05, drive, 0.3, 1);
    p.env (1, 0.002, 1, 1, release, 0.6);
    p.macro (1, "Grit", 0, { { "flt_drive", 0.6 }, { "osc_a_pos", 0.33 } });
    p.macro (2, "Tone", 0, { { "flt_cutoff", 0.3 } });
    p.eq (2);
    return { p, bass };
}

ArchetypeResult archetypeSub (Rand& rng, const Profile& profile)
{
    // The draw order is cutoff, release, drive, position, then the legato chance and, only if it
    // passes, the glide, so a sub takes five or six draws.
    const double rawCutoff = rng.range (500, 1200);
    const double cutoff = profile.scaleCutoff (rawCutoff);
    const double release = rng.range (0.04, 0.15);
    // The drive ceiling grows with grit: grit 0 gives 0.25 and grit 0.5 gives 0.55.
    const double driveTop = 0.25 + 0.6 * profile.grit;
    const double drive = rng.range (0.05, driveTop);
    // 0.0 appears twice, so it comes up in two of four picks.
    const double position = pick (rng, { 0.0, 0.0, 0.1, 0.2 });

    auto result = buildSub (position, drive, release, cutoff);
    // This is drawn after the builder, which draws nothing, so it cannot shift any value above;
    // voice() on the built patch adds legato with a glide of 0 to 0.05.
    if (chance (rng, 0.5))
    {
        const double glide = rng.range (0, 0.05);
        result.first.voice ("legato", glide);
    }
    return result;
}

ArchetypeResult build808 (double decay, double pitch, double drive, double position)
{
    P p;
    p.osc (0, "basic", position, -1, 0, 0, 0.9, 0, 1, 0.25, 1, 0);
    // The cutoff is fixed at 1400 and not scaled by the profile; only the drive follows the
    // profile.
    p.filter ("ladder_lp24", 1400, 0, drive, 0.2, 1);
    p.env (1, 0.001, decay, 0, 0.3, 0.4);
    p.env (2, 0, 0.12, 0, 0.05, 0.6);
    // Envelope 2 modulates osc_a_semi by pitch, 0.03 to 0.15 from the maker, with mono voicing and
    // a 0.06 glide.
    p.mod ("env2", "osc_a_semi", pitch);
    p.voice ("mono", 0.06);
    p.macro (1, "Drive", 0, { { "flt_drive", 0.6 } });
    p.macro (3, "Tone", 0, { { "osc_a_pos", 0.33 }, { "flt_cutoff", 0.2 } });
    p.dist ("soft", 0.25, 0.6, 12000);
    return { p, bass };
}

ArchetypeResult archetype808 (Rand& rng, const Profile& profile)
{
    // Values are drawn as position, drive, pitch, decay and passed in the reverse order.
    const double position = pick (rng, { 0.0, 0.0, 0.1, 0.2 });
    const double driveTop = 0.4 + 0.5 * profile.grit;
    // Grit 0 gives a drive range of 0.15 to 0.4; grit 1 widens it to 0.9.
    const double drive = rng.range (0.15, driveTop);
    const double pitch = rng.range (0.03, 0.15);
    const double decay = rng.range (0.4, 2.5);
    return build808 (decay, pitch, drive, position);
}

ArchetypeResult buildReese (double cutoff, double detune, double lfoRate, double drive, double resonance,
                            const char* table, double position)
{
    P p;
    p.osc (0, table, position, 0, 0, 0, 0.7, 0, 4, detune, 0.6, 1);
    // Oscillator B gets 60% of A's detune: 0.5 gives 0.3.
    const double detuneB = 0.6 * detune;
    p.osc (1, "basic", twoThirds, -1, 0, 0, 0.6, 0, 2, detuneB, 0, 1);
    p.filter ("ladder_lp24", cutoff, resonance, drive, 0.4, 1);
    p.env (1, 0.003, 1, 1, 0.12, 0.6);
    p.lfo (1, "sine", lfoRate, 0);
    p.voice ("legato", 0.03);
    // One sine LFO moves both flt_cutoff and osc_a_detune, at a rate of 0.08 to 1.2 from the
    // maker.
    p.mod ("lfo1", "flt_cutoff", 0.08);
    p.mod ("lfo1", "osc_a_detune", 0.12);
    p.standardMacros (0.3, "osc_a_pos", 0.4);
    p.dist ("tube", 0.3, 0.6, 12000);
    p.chorus (0.2, 0.3, 0.6);
    p.compressor (0.35, 0.4);
    return { p, bass };
}

ArchetypeResult archetypeReese (Rand& rng, const Profile& profile)
{
    const double position = rng.range (0.3, 0.9);
    // "basic" is listed twice, so it is the table in half the picks.
    const char* table = pick<const char*> (rng, { "basic", "basic", "pulse", "sync" });
    const double resonance = rng.range (0.05, 0.45);
    const double driveTop = 0.4 + 0.5 * profile.grit;
    const double drive = rng.range (0.2, driveTop);
    const double lfoRate = rng.range (0.08, 1.2);
    const double detune = rng.range (0.15, 0.6);
    const double rawCutoff = rng.range (400, 1600);
    // The cutoff is drawn last and scaled by the profile before the build.
    const double cutoff = profile.scaleCutoff (rawCutoff);
    return buildReese (cutoff, detune, lfoRate, drive, resonance, table, position);
}

ArchetypeResult buildWobble (double rate, const char* table, double position, const char* shape, double cutoff,
                             double lfoAmount, double resonance, double drive, const char* filterType)
{
    P p;
    p.osc (0, table, position, 0, 0, 0, 0.8, 0, 3, 0.15, 0.5, 1);
    p.osc (1, "basic", 0, -1, 0, 0, 0.55, 0, 1, 0.25, 1, 0);
    p.filter (filterType, cutoff, resonance, drive, 0.3, 1);
    p.env (1, 0.003, 1, 1, 0.1, 0.6);
    // The LFO sync division comes from the drawn rate through nearestSyncDivision with 140.
    p.lfo (1, shape, rate, 1, nearestSyncDivision (rate, 140));
    p.mod ("lfo1", "flt_cutoff", lfoAmount);
    p.mod ("lfo1", "osc_a_pos", 0.25);
    p.voice ("mono", 0.02);
    p.macro (1, "Depth", 0, { { "flt_cutoff", 0.25 } });
    p.macro (2, "Morph", 0, { { "osc_a_pos", 0.5 } });
    p.macro (3, "Growl", 0, { { "flt_drive", 0.5 }, { "flt_reso", 0.3 } });
    p.dist ("tube", 0.35, 0.7, 12000);
    p.compressor (0.55, 0.55);
    p.macro (4, "Dirt", 0, { { "dist_drive", 0.4 } });
    return { p, bass };
}

ArchetypeResult archetypeWobble (Rand& rng, const Profile& profile)
{
    // Wobble draws filterType first and the rate last; the builder takes them in the reverse
    // order.
    const char* filterType = pick<const char*> (rng, { "ladder_lp24", "ladder_lp24", "svf_lp", "svf_bp" });
    const double driveTop = 0.5 + 0.45 * profile.grit;
    const double drive = rng.range (0.3, driveTop);
    const double resonance = rng.range (0.2, 0.6);
    const double lfoAmount = rng.range (0.25, 0.5);
    const double rawCutoff = rng.range (300, 1200);
    const double cutoff = profile.scaleCutoff (rawCutoff);
    const char* shape = pick<const char*> (rng, { "sine", "triangle", "square", "saw_down", "saw_up" });
    const double position = rng.range (0.2, 0.9);
    const char* table = pick<const char*> (rng, { "basic", "sync", "pulse", "harmonic_sweep" });
    const double rate = pick (rng, { 1.2, 2.3, 4.7, 9.3, 3.1 });
    return buildWobble (rate, table, position, shape, cutoff, lfoAmount, resonance, drive, filterType);
}

ArchetypeResult buildGrowl (const char* tableA, double rate, const char* shape, const char* filterType,
                            double cutoff, double position, double drive, const char* tableB)
{
    P p;
    p.osc (0, tableA, position, 0, 0, 0, 0.8, 0, 2, 0.12, 0.4, 1);
    p.osc (1, tableB, 0.5, -1, 0, 0, 0.55, 0, 1, 0.25, 1, 1);
    // Resonance is fixed at 0.6 here; the maker draws none.
    p.filter (filterType, cutoff, 0.6, drive, 0.3, 1);
    p.env (1, 0.002, 1, 1, 0.09, 0.6);
    p.lfo (1, shape, rate, 1, nearestSyncDivision (rate, 140));
    // The second LFO runs at twice the first, so 4.7 gives 9.4, and its sync division is looked up
    // for the doubled rate.
    const double rate2 = 2 * rate;
    p.lfo (2, "sample_hold", rate2, 1, nearestSyncDivision (rate2, 140));
    p.voice ("mono", 0.02);
    p.mod ("lfo1", "osc_a_pos", 0.6);
    p.mod ("lfo1", "flt_cutoff", 0.3);
    p.mod ("lfo2", "osc_b_pos", 0.4);
    p.macro (1, "Talk", 0, { { "osc_a_pos", 0.4 } });
    p.macro (2, "Filth", 0, { { "flt_drive", 0.45 } });
    p.macro (3, "Formant", 0, { { "flt_cutoff", 0.25 } });
    p.dist ("fold", 0.3, 0.5, 12000);
    p.compressor (0.6, 0.6);
    p.macro (4, "Dirt", 0, { { "dist_drive", 0.45 } });
    return { p, bass };
}

ArchetypeResult archetypeGrowl (Rand& rng, const Profile& profile)
{
    // Growl draws tableB first and tableA last, the reverse of the builder's parameter order.
    const char* tableB = pick<const char*> (rng, { "sync", "basic", "pulse" });
    const double driveTop = 0.5 + 0.4 * profile.grit;
    const double drive = rng.range (0.3, driveTop);
    const double position = rng.range (0, 0.8);
    const double rawCutoff = rng.range (600, 2000);
    const double cutoff = profile.scaleCutoff (rawCutoff);
    const char* filterType = pick<const char*> (rng, { "svf_notch", "svf_bp", "svf_lp", "ladder_lp24", "formant" });
    const char* shape = pick<const char*> (rng, { "triangle", "sine", "sample_hold", "saw_up", "square" });
    const double rate = pick (rng, { 1.2, 2.3, 4.7, 9.3, 3.1 });
    const char* tableA = pick<const char*> (rng, { "vowels", "sync", "harmonic_sweep" });
    return buildGrowl (tableA, rate, shape, filterType, cutoff, position, drive, tableB);
}

ArchetypeResult buildAcid (double resonance, double drive, double envDecay, double envAmount, double cutoff,
                           double position, int octave)
{
    P p;
    p.osc (0, "basic", position, octave, 0, 0, 0.8, 0, 1, 0.25, 1, 0);
    p.filter ("ladder_lp24", cutoff, resonance, drive, 0.4, 1);
    p.env (1, 0.001, 0.4, 0.6, 0.06, 0.6);
    p.env (2, 0, envDecay, 0, 0.08, 0.7);
    // Envelope 2 moves flt_cutoff by envAmount, and velocity is routed to the same target at 0.15.
    p.mod ("env2", "flt_cutoff", envAmount);
    p.mod ("velocity", "flt_cutoff", 0.15);
    p.voice ("legato", 0.06);
    p.macro (1, "Cutoff", 0, { { "flt_cutoff", 0.4 } });
    p.macro (2, "Squelch", 0, { { "flt_reso", 0.15 }, { "flt_drive", 0.3 } });
    p.macro (3, "Saw/Sq", 0, { { "osc_a_pos", 0.33 } });
    p.dist ("soft", 0.35, 0.8, 12000);
    p.delay (0.14, "1_16d", 0.4, 3500, 1);
    p.macro (4, "Dirt", 0, { { "dist_drive", 0.45 } });
    return { p, bass };
}

ArchetypeResult archetypeAcid (Rand& rng, const Profile& profile)
{
    // -1 comes up in two of three picks.
    const int octave = pick (rng, { -1, -1, 0 });
    // twoThirds comes up in two of three picks, and 1.0 in the third.
    const double position = pick (rng, { twoThirds, twoThirds, 1.0 });
    const double rawCutoff = rng.range (200, 600);
    const double cutoff = profile.scaleCutoff (rawCutoff);
    const double envAmount = rng.range (0.3, 0.55);
    const double envDecay = rng.range (0.08, 0.35);
    const double driveTop = 0.5 + 0.45 * profile.grit;
    const double drive = rng.range (0.2, driveTop);
    // Resonance runs from 0.55 to 0.92, the highest range among these makers; growl uses a fixed
    // 0.6.
    const double resonance = rng.range (0.55, 0.92);
    return buildAcid (resonance, drive, envDecay, envAmount, cutoff, position, octave);
}

ArchetypeResult buildOrgan (int footage, double levelB, double decay, double sustain, double cutoff)
{
    P p;
    p.osc (0, "basic", 0, -1, 0, 0, 0.8, 0, 1, 0.25, 1, 0);
    // Footage 1 gives oscillator B an octave argument of 0 and footage 2 gives 1; B uses table
    // position 1 where A uses 0.
    p.osc (1, "basic", 1, footage - 1, 0, 0, levelB, 0, 1, 0.25, 1, 0);
    p.filter ("svf_lp", cutoff, 0.1, 0, 0.4, 1);
    p.env (1, 0.001, decay, sustain, 0.08, 0.6);
    p.macro (1, "Drawbar", 0, { { "osc_b_level", 0.35 } });
    p.macro (2, "Bright", 0, { { "flt_cutoff", 0.25 } });
    p.reverb (0.1, 1.2, 0.4, 8000, 10);
    return { p, bass };
}

ArchetypeResult archetypeOrgan (Rand& rng, const Profile& profile)
{
    const double rawCutoff = rng.range (2500, 7000);
    const double cutoff = profile.scaleCutoff (rawCutoff);
    const double sustain = rng.range (0, 0.3);
    const double decay = rng.range (0.15, 0.5);
    const double levelB = rng.range (0.2, 0.5);
    // footage is the last draw, 1 or 2 with equal weight.
    const int footage = pick (rng, { 1, 2 });
    return buildOrgan (footage, levelB, decay, sustain, cutoff);
}

ArchetypeResult buildLogDrum (double pitch, double decay, double cutoff, double resonance)
{
    P p;
    p.osc (0, "basic", 0.2, -1, 0, 0, 0.85, 0, 1, 0.25, 1, 0);
    p.osc (1, "harmonic_sweep", 0.25, 0, 0, 0, 0.35, 0, 1, 0.25, 1, 0);
    p.filter ("ladder_lp24", cutoff, resonance, 0.3, 0.5, 1);
    p.env (1, 0.001, decay, 0, 0.15, 0.55);
    p.env (2, 0, 0.06, 0, 0.05, 0.8);
    // Envelope 2 moves both oscillators' semitone targets by the same pitch, and flt_cutoff by
    // 0.2.
    p.mod ("env2", "osc_a_semi", pitch);
    p.mod ("env2", "osc_b_semi", pitch);
    p.mod ("env2", "flt_cutoff", 0.2);
    p.macro (1, "Knock", 0, { { "flt_cutoff", 0.25 }, { "flt_reso", 0.2 } });
    p.macro (2, "Woody", 0, { { "osc_b_level", 0.4 } });
    p.macro (3, "Grit", 0, { { "flt_drive", 0.5 } });
    p.dist ("tube", 0.3, 0.5, 12000);
    p.reverb (0.08, 0.9, 0.35, 8000, 10);
    return { p, bass };
}

// The Profile is unnamed and unused, so nothing here depends on grit or cutoff scaling.
ArchetypeResult archetypeLogDrum (Rand& rng, const Profile&)
{
    const double resonance = rng.range (0.25, 0.55);
    const double cutoff = rng.range (500, 1400);   // a fixed knock: not darkened by the genre
    const double decay = rng.range (0.2, 0.7);
    // pitch is drawn last, at 0.15 to 0.32, above the 808's 0.03 to 0.15.
    const double pitch = rng.range (0.15, 0.32);
    return buildLogDrum (pitch, decay, cutoff, resonance);
}

ArchetypeResult archetypePluckBass (Rand& rng, const Profile& profile)
{
    const double decay = rng.range (0.2, 0.5);
    const double resonance = rng.range (0.1, 0.5);
    const double envDecay = rng.range (0.08, 0.3);
    const double envAmount = rng.range (0.25, 0.45);
    const double rawCutoff = rng.range (250, 700);
    const double cutoff = profile.scaleCutoff (rawCutoff);
    const double position = pick (rng, { twoThirds, 1.0, 0.5 });
    const char* table = pick<const char*> (rng, { "basic", "pulse" });

    // The call passes one voice, detune 0.2, nullptr for tableB so there is no oscillator B,
    // positionB 1, octaveB 0, release 0.25 and the category bass.
    auto result = buildPluck (table, position, cutoff, envAmount, envDecay, resonance, 1, 0.2, nullptr, 1, 0,
                              decay, 0.25, bass);
    // This is written after buildPluck returns, so -1 is the final osc_a_oct value whatever
    // buildPluck set.
    result.first.set ("osc_a_oct", -1);
    return result;
}

} // namespace sv

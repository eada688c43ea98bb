/*
 * Declares the makers and builders of every archetype. A maker takes the shared Rand and the
 * Profile. The number and order of its draws decide its own values and every value drawn after it
 * from the same Rand, so adding, removing or reordering a draw changes later patches. A builder
 * takes only plain values, so the same arguments give the same patch, and it can be called
 * directly with chosen values.
 */
#pragma once

#include "generator/Archetype.h"

// Every archetype of the preset generator. A maker draws all of its random values first, in its
// fixed order, each into its own variable, and then calls its builder; a builder draws nothing and
// writes the patch from its arguments. A null text for an optional table means "no such oscillator".

namespace sv
{

// Bass
ArchetypeResult archetypeSub (Rand& rng, const Profile& profile);
ArchetypeResult archetype808 (Rand& rng, const Profile& profile);
ArchetypeResult archetypeReese (Rand& rng, const Profile& profile);
ArchetypeResult archetypeWobble (Rand& rng, const Profile& profile);
ArchetypeResult archetypeGrowl (Rand& rng, const Profile& profile);
ArchetypeResult archetypeAcid (Rand& rng, const Profile& profile);
ArchetypeResult archetypeOrgan (Rand& rng, const Profile& profile);
// Its maker leaves the Profile unnamed and unused, so no profile setting changes its values.
ArchetypeResult archetypeLogDrum (Rand& rng, const Profile& profile);
// It has no builder of its own: it goes through buildPluck with one voice and no oscillator B,
// then sets osc_a_oct to -1.
ArchetypeResult archetypePluckBass (Rand& rng, const Profile& profile);

// The parameters run in the reverse of archetypeSub's draw order; the optional legato glide is
// added by the maker after this returns.
ArchetypeResult buildSub (double position, double drive, double release, double cutoff);
// pitch is the depth of envelope 2 on osc_a_semi; the filter cutoff is fixed at 1400 inside the
// builder rather than passed in.
ArchetypeResult build808 (double decay, double pitch, double drive, double position);
// table comes from "basic", "pulse" or "sync"; oscillator B's detune is 0.6 × detune, so 0.5 gives
// 0.3.
ArchetypeResult buildReese (double cutoff, double detune, double lfoRate, double drive, double resonance,
                            const char* table, double position);
// rate sets the LFO rate and, through nearestSyncDivision with 140, its sync division.
ArchetypeResult buildWobble (double rate, const char* table, double position, const char* shape, double cutoff,
                             double lfoAmount, double resonance, double drive, const char* filterType);
// A second, sample_hold LFO runs at twice rate, so 4.7 gives 9.4, and it gets its own sync
// division.
ArchetypeResult buildGrowl (const char* tableA, double rate, const char* shape, const char* filterType,
                            double cutoff, double position, double drive, const char* tableB);
// octave is -1 or 0 from the maker, passed straight into the first osc call.
ArchetypeResult buildAcid (double resonance, double drive, double envDecay, double envAmount, double cutoff,
                           double position, int octave);
// footage is 1 or 2 from the maker and becomes footage - 1, so 0 or 1, in oscillator B's osc call.
ArchetypeResult buildOrgan (int footage, double levelB, double decay, double sustain, double cutoff);
// pitch feeds envelope 2's modulation of both osc_a_semi and osc_b_semi.
ArchetypeResult buildLogDrum (double pitch, double decay, double cutoff, double resonance);

// Shared by "pluckbass", "pluck" and "arp". Adds delay and reverb unless the category is "Bass".
ArchetypeResult buildPluck (const char* tableA, double positionA, double cutoff, double envAmount,
                            double envDecay, double resonance, int voices, double detune, const char* tableB,
                            double positionB, int octaveB, double decay, double release,
                            const std::string& category);

// Lead, pluck and arp
ArchetypeResult archetypeSupersaw (Rand& rng, const Profile& profile);
ArchetypeResult archetypeMonoLead (Rand& rng, const Profile& profile);
ArchetypeResult archetypeScreech (Rand& rng, const Profile& profile);
ArchetypeResult archetypeHoover (Rand& rng, const Profile& profile);
ArchetypeResult archetypeVocal (Rand& rng, const Profile& profile);
ArchetypeResult archetypeBrass (Rand& rng, const Profile& profile);
ArchetypeResult archetypePluck (Rand& rng, const Profile& profile);
ArchetypeResult archetypeArp (Rand& rng, const Profile& profile);

// Shared by "supersaw" and "chord".
ArchetypeResult buildSupersaw (int voices, double detune, double cutoff, double attack, double release,
                               int octaveB, double levelB, double resonance, const char* table, double position,
                               const std::string& category);
ArchetypeResult buildMonoLead (const char* table, double position, double cutoff, double resonance,
                               double vibrato, int voices, double detune, const char* filterType, double drive);
ArchetypeResult buildScreech (const char* table, double position, int voices, double detune, double drive,
                              double cutoff, double resonance);
// Like buildBrass, it takes no table text.
ArchetypeResult buildHoover (int voices, double detune, double bend, double cutoff, int octave);
ArchetypeResult buildVocal (double rate, double position, int voices, double cutoff, double lfoAmount,
                            const char* shape);
ArchetypeResult buildBrass (int voices, double detune, double cutoff, double swell, double envAmount);

// Pad, chord, stab, keys, bell and effects
ArchetypeResult archetypePad (Rand& rng, const Profile& profile);
ArchetypeResult archetypeChord (Rand& rng, const Profile& profile);
ArchetypeResult archetypeStab (Rand& rng, const Profile& profile);
ArchetypeResult archetypeKeys (Rand& rng, const Profile& profile);
ArchetypeResult archetypeBell (Rand& rng, const Profile& profile);
ArchetypeResult archetypeFx (Rand& rng, const Profile& profile);

ArchetypeResult buildPad (const char* tableA, double positionA, const char* tableB, double positionB,
                          double attack, double release, double cutoff, double lfoRate, int voices,
                          double detune, int octaveB);
ArchetypeResult buildChord (int voices, double detune, double cutoff, const char* table, double position,
                            double lfoAmount);
ArchetypeResult buildStab (const char* table, double position, int voices, double detune, double cutoff,
                           double envAmount, double envDecay, int octaveB, double release);
ArchetypeResult buildKeys (double cutoff, double decay, double position, double levelB, double sustain);
ArchetypeResult buildBell (double positionA, int octaveB, double decay, double cutoff, const char* tableB,
                           double positionB, int semitonesB);
ArchetypeResult buildFxZap (double time, double rise, const char* table, double cutoff);   // slow rising sweep
ArchetypeResult buildFxDrop (double decay, double depth);                                   // pitch drop
ArchetypeResult buildFxSweep (double rate);                                                 // filter sweep

} // namespace sv

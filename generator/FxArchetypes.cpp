/*
 * Builds the three effect patches and chooses one from a single uniform draw. A draw below 0.45
 * gives the zap, below 0.7 the drop, and the rest the sweep, so the shares are 45, 25 and 30
 * percent. Every variant returns category "FX".
 */
#include "generator/ArchetypeDraws.h"
#include "generator/Archetypes.h"
#include "generator/SyncDivision.h"

#include <algorithm>

// The effect archetype: one draw chooses a slow rising sweep, a pitch drop or a filter sweep.

namespace sv
{

ArchetypeResult buildFxZap (double time, double rise, const char* table, double cutoff)
{
    P p;
    p.osc (0, table, 0.1, 0, 0, 0, 0.6, 0, 8, 0.5, 1, 1);
    p.osc (1, "harmonic_sweep", 0.9, 0, 0, 0, 0.4, 0, 4, 0.6, 1, 1);
    p.filter ("svf_lp", cutoff, 0.35, 0, 0, 1);
    // Caps the rise at 10 s: env 2 takes the full time and env 1 half of it, so a time of 7 gives
    // 7 and 3.5. archetypeFx only draws 4 to 10, so the cap only acts for other callers.
    const double riseTime = std::min (10.0, time);
    const double attack1 = 0.5 * riseTime;
    p.env (1, attack1, 1, 1, 1.5, 0.2);
    p.env (2, riseTime, 1, 1, 1.5, 0.1);
    // Both oscillators' semitone offsets and the cutoff follow env 2, so pitch and brightness
    // climb together over the rise.
    p.mod ("env2", "osc_a_semi", rise);
    p.mod ("env2", "osc_b_semi", rise);
    p.mod ("env2", "flt_cutoff", 0.55);
    p.mod ("env2", "osc_a_pos", 0.8);
    p.lfo (1, "triangle", 6, 0);
    p.mod ("lfo1", "osc_a_fine", 0.05);
    p.macro (1, "Tension", 0, { { "flt_reso", 0.4 } });
    p.phaser (0.3, 0.7, 0.2, 0.4);
    p.delay (0.25, "1_4", 0.5, 5000, 1);
    p.reverb (0.45, 6, 0.9, 8000, 10);
    return { p, "FX" };
}

ArchetypeResult buildFxDrop (double decay, double depth)
{
    P p;
    p.osc (0, "harmonic_sweep", 0.95, 0, 0, 0, 1, 0, 6, 0.5, 1, 1);
    p.filter ("svf_lp", 16000, 0.3, 0, 0, 1);
    p.env (1, 0.005, decay, 0, 0.5, 0.5);
    p.env (2, 0, decay, 0, 0.5, 0.4);
    // A positive amount: the pitch starts high and falls as env 2 decays.
    p.mod ("env2", "osc_a_semi", depth);
    p.mod ("env2", "osc_a_pos", 0.4);
    p.macro (1, "Tone", 0, { { "flt_cutoff", -0.3 } });
    p.delay (0.25, "1_4", 0.45, 5000, 1);
    p.reverb (0.45, 5, 0.9, 8000, 10);
    return { p, "FX" };
}

ArchetypeResult buildFxSweep (double rate)
{
    P p;
    p.osc (0, "harmonic_sweep", 1, 0, 0, 0, 1, 0, 16, 1, 1, 1);
    p.osc (1, "sync", 1, 2, 0, 0, 0.9, 0, 16, 1, 1, 1);
    p.filter ("svf_bp", 1200, 0.6, 0, 0, 1);
    p.env (1, 1.5, 1, 1, 3, 0.3);
    // Rates below 0.12 use the fixed "4bar" division; faster rates take the nearest division
    // nearestSyncDivision finds with 128 as its bound.
    const char* division = rate < 0.12 ? "4bar" : nearestSyncDivision (rate, 128);
    p.lfo (1, "sine", rate, 1, division);
    p.mod ("lfo1", "flt_cutoff", 0.35);
    p.macro (1, "Sweep", 0, { { "flt_cutoff", 0.4 } });
    p.phaser (0.5, 0.7, 0.08, 0.6);
    p.reverb (0.5, 8, 1, 8000, 10);
    return { p, "FX" };
}

ArchetypeResult archetypeFx (Rand& rng, const Profile&)
{
    // This first draw comes before any variant's own draws, so it alone decides which builder runs
    // for a given random state.
    const double variant = rng.uniform01();
    if (variant < 0.45)
    {
        // The draws run in the order cutoff, table, rise, time. Reordering them changes every zap
        // a seed produces.
        const double cutoff = rng.range (250, 600);   // the sweep opens from here: not darkened
        const char* table = pick<const char*> (rng, { "sync", "harmonic_sweep", "pulse" });
        const double rise = rng.range (0.3, 0.5);
        const double time = rng.range (4, 10);
        return buildFxZap (time, rise, table, cutoff);
    }
    if (variant < 0.7)
    {
        // Depth is drawn before decay, although buildFxDrop takes them the other way round.
        const double depth = rng.range (0.3, 0.5);
        const double decay = rng.range (1.5, 5);
        return buildFxDrop (decay, depth);
    }
    // The sweep draws only its LFO rate, from 0.05 to 0.3, so about a third of sweeps fall below
    // 0.12 and get "4bar".
    const double rate = rng.range (0.05, 0.3);
    return buildFxSweep (rate);
}

} // namespace sv

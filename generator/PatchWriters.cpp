/*
 * Expands each section call into set calls, one id per argument, under a fixed prefix per section
 * (osc_a_, flt_, env1_, lfo1_, dly_ and so on). Writers for a section with a switch also store 1
 * under its on id. A second call to the same writer overwrites every id it writes and leaves all
 * other ids alone. Some writers store fixed values the caller cannot choose, such as the delay's
 * sync, the fracture mix and the compressor's mode and time.
 */
#include "generator/Patch.h"

// The section writers of the patch record: each one spells its section's ids so that no archetype
// has to. They compute nothing and validate nothing.

namespace sv
{

P& P::osc (int index, const char* table, double pos, int oct, double semi, double fine, double level,
           double pan, int unison, double detune, double width, double randPhase)
{
    // Index 0 gives "osc_a_", 1 gives "osc_b_", 2 gives "osc_c_".
    const std::string prefix = std::string ("osc_") + static_cast<char> ('a' + index) + "_";
    // Writing an oscillator switches it on; none of these writers switches a section off.
    set (prefix + "on", 1);
    // Text arguments are stored as choice ids, while int arguments such as oct and unison go
    // through PatchValue's int constructor and are stored as numbers.
    set (prefix + "table", table);
    set (prefix + "pos", pos);
    set (prefix + "oct", oct);
    set (prefix + "semi", semi);
    set (prefix + "fine", fine);
    set (prefix + "level", level);
    set (prefix + "pan", pan);
    set (prefix + "unison", unison);
    set (prefix + "detune", detune);
    set (prefix + "width", width);
    set (prefix + "rand_phase", randPhase);
    return *this;
}

P& P::filter (const char* type, double cutoff, double reso, double drive, double keytrack, double mix)
{
    set ("flt_on", 1);
    set ("flt_type", type);
    set ("flt_cutoff", cutoff);
    set ("flt_reso", reso);
    set ("flt_drive", drive);
    set ("flt_keytrack", keytrack);
    set ("flt_mix", mix);
    return *this;
}

P& P::env (int n, double attack, double decay, double sustain, double release, double curve)
{
    // n goes into the id as it is: env(2, ...) writes env2_attack through env2_curve. Envelopes
    // have no on switch.
    const std::string prefix = "env" + std::to_string (n);
    set (prefix + "_attack", attack);
    set (prefix + "_decay", decay);
    set (prefix + "_sustain", sustain);
    set (prefix + "_release", release);
    set (prefix + "_curve", curve);
    return *this;
}

P& P::lfo (int n, const char* shape, double rate, int retrig, const char* div)
{
    const std::string prefix = "lfo" + std::to_string (n);
    set (prefix + "_shape", shape);
    set (prefix + "_rate", rate);
    set (prefix + "_retrig", retrig);
    // The sync flag is 1 exactly when div is non-null. A null div writes no lfoN_div, so a
    // division set by an earlier call stays stored.
    set (prefix + "_sync", div != nullptr ? 1 : 0);
    if (div != nullptr)
        set (prefix + "_div", div);
    return *this;
}

P& P::voice (const char* mode, double glide)
{
    // Voice mode and glide carry no section prefix and no switch.
    set ("voice_mode", mode);
    set ("glide", glide);
    return *this;
}

P& P::eq (double low)
{
    // Only the switch and the low band are written; other EQ ids are left as they were.
    set ("eq_on", 1);
    set ("eq_low", low);
    return *this;
}

P& P::dist (const char* mode, double drive, double mix, double tone)
{
    set ("dist_on", 1);
    set ("dist_mode", mode);
    set ("dist_drive", drive);
    set ("dist_mix", mix);
    set ("dist_tone", tone);
    return *this;
}

P& P::delay (double mix, const char* div, double feedback, double tone, int pingpong)
{
    set ("dly_on", 1);
    set ("dly_mix", mix);
    // The delay is always stored as tempo-synced, timed by the division text div.
    set ("dly_sync", 1);
    set ("dly_div", div);
    set ("dly_feedback", feedback);
    set ("dly_tone", tone);
    set ("dly_pingpong", pingpong);
    return *this;
}

P& P::reverb (double mix, double decay, double size, double damp, double predelay)
{
    set ("rev_on", 1);
    set ("rev_mix", mix);
    set ("rev_decay", decay);
    set ("rev_size", size);
    set ("rev_damp", damp);
    set ("rev_predelay", predelay);
    return *this;
}

P& P::chorus (double mix, double depth, double rate)
{
    set ("cho_on", 1);
    set ("cho_mix", mix);
    set ("cho_depth", depth);
    set ("cho_rate", rate);
    return *this;
}

P& P::phaser (double mix, double depth, double rate, double feedback)
{
    set ("pha_on", 1);
    set ("pha_mix", mix);
    set ("pha_depth", depth);
    set ("pha_rate", rate);
    set ("pha_feedback", feedback);
    return *this;
}

P& P::flanger (double mix, double feedback, double rate)
{
    set ("fla_on", 1);
    set ("fla_mix", mix);
    set ("fla_feedback", feedback);
    set ("fla_rate", rate);
    return *this;
}

P& P::hyper (double mix, double detune, double size)
{
    set ("hyp_on", 1);
    set ("hyp_mix", mix);
    set ("hyp_detune", detune);
    set ("hyp_size", size);
    return *this;
}

P& P::resonator (double mix, double decay, double bright, double spread, const char* octave)
{
    set ("res_on", 1);
    set ("res_mix", mix);
    set ("res_decay", decay);
    set ("res_bright", bright);
    set ("res_spread", spread);
    set ("res_octave", octave);
    return *this;
}

P& P::fracture (const char* grid, const char* repeat, double chance, double reverse, double pitch)
{
    set ("frc_on", 1);
    set ("frc_grid", grid);
    set ("frc_repeat", repeat);
    set ("frc_chance", chance);
    set ("frc_reverse", reverse);
    set ("frc_pitch", pitch);
    // The fracture mix is fixed at 1 rather than taken as an argument.
    set ("frc_mix", 1);
    return *this;
}

P& P::compressor (double amount, double mix)
{
    set ("cmp_on", 1);
    // Mode is fixed to the choice id "ott" and time to 0.4; the caller sets only amount and mix.
    set ("cmp_mode", "ott");
    set ("cmp_amount", amount);
    set ("cmp_mix", mix);
    set ("cmp_time", 0.4);
    return *this;
}

} // namespace sv

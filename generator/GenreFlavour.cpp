/*
 * Applies a fixed chain of genre-dependent steps to an archetype's patch. Each step checks the
 * category and usually a chance draw, then adds or rescales one effect or oscillator feature. All
 * steps share one Rand, so whether a step draws before an early return, and how many times,
 * decides every later value. The reverb and delay steps use the profile's space, distortion uses
 * grit, and Fracture uses stutter.
 */
#include "generator/GenreFlavour.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace sv
{
namespace
{
// An exact, case-sensitive comparison against each listed name.
bool isOneOf (const std::string& category, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (category == name)
            return true;
    return false;
}

// One chance test: a single uniform draw, taken when strictly below the chance.
bool chance (Rand& rng, double probability)
{
    const double u = rng.uniform01();
    return u < probability;
}

// Takes one draw per pick, with the index between 0 and N - 1.
template <size_t N>
const char* pick (Rand& rng, const char* const (&items)[N])
{
    const auto i = rng.between (0, (std::int64_t) N - 1);
    return items[i];
}

// Keeps a reverb damping value within 1000 to 20000 Hz.
double clampDamp (double hz)
{
    return std::min (20000.0, std::max (1000.0, hz));
}

void reverbStep (Rand& rng, const Profile& profile, P& patch, const std::string& category)
{
    const double space = profile.space;
    // An existing reverb is rescaled without any draw. For example, mix 0.3 with space 0.6 becomes
    // 0.33 (capped at 0.6), and decay 2.5 becomes 2.5 × 1.18 = 2.95 (capped at 20).
    if (patch.isOn ("rev_on"))
    {
        const double mix = patch.get ("rev_mix", 0.25);
        const double decay = patch.get ("rev_decay", 2.5);
        const double damp = patch.get ("rev_damp", 8000.0);
        patch.set ("rev_mix", std::min (0.6, mix * (space + 0.5)));
        patch.set ("rev_decay", std::min (20.0, decay * (0.8 * space + 0.7)));
        patch.set ("rev_damp", clampDamp (profile.scaleCutoff (damp)));
        return;
    }

    // Categories not listed return before the draw, so their random stream is untouched here.
    if (! isOneOf (category, { "Lead", "Pluck", "Pad", "Bell", "Keys", "Chord", "Arp", "Stab" }))
        return;

    const double u = rng.range (0.0, 1.0);
    // The chance equals space, so space 0.4 adds reverb 40% of the time, with mix 0.2 and decay
    // 2.7.
    if (u < space)
        patch.reverb (0.25 * space + 0.1, 3.0 * space + 1.5, 0.6, clampDamp (profile.scaleCutoff (8000.0)), 10.0);
}

void delayStep (const Profile& profile, P& patch)
{
    if (! patch.isOn ("dly_on"))
        return;
    const double mix = patch.get ("dly_mix", 0.2);
    // Draws nothing. For example, mix 0.2 with space 0.4 stays 0.2, and the result is capped at
    // 0.45.
    patch.set ("dly_mix", std::min (0.45, mix * (profile.space + 0.6)));
}

void distortionStep (Rand& rng, const Profile& profile, P& patch, const std::string& category)
{
    // Categories not listed, and patches that already distort, return before the chance draw.
    if (! isOneOf (category, { "Bass", "Lead", "Stab" }) || patch.isOn ("dist_on"))
        return;
    // The chance is 0.6 × grit, so grit 0.8 gives 48% and grit 0 never adds distortion.
    if (! chance (rng, 0.6 * profile.grit))
        return;

    static const char* const modes[] { "soft", "tube", "hard", "fold", "crush" };
    const double mix = rng.range (0.4, 0.8);
    // The upper bound grows with grit, so grit 0.5 draws drive between 0.15 and 0.5.
    const double drive = rng.range (0.15, 0.4 * profile.grit + 0.3);
    const char* mode = pick (rng, modes);
    patch.dist (mode, drive, mix, 12000.0);
}

void fractureStep (Rand& rng, const Profile& profile, P& patch, const std::string& category)
{
    // The draw is made for every category, pads included, so that pads keep the same sequence.
    const double u = rng.uniform01();
    // A stutter of 0 never adds Fracture but still takes this draw.
    if (! (u < 0.5 * profile.stutter) || category == "Pad")
        return;

    static const char* const repeats[] { "1_16", "1_32", "1_64" };
    static const char* const grids[] { "1_8", "1_16" };
    // The five draws run in the order pitch, reverse, amount, repeat, grid, and only when Fracture
    // is added.
    const double pitch = rng.range (0.0, 0.5);
    const double reverse = rng.range (0.1, 0.5);
    const double amount = rng.range (0.15, 0.4);
    const char* repeat = pick (rng, repeats);
    const char* grid = pick (rng, grids);
    patch.fracture (grid, repeat, amount, reverse, pitch);
}

void resonatorStep (Rand& rng, P& patch, const std::string& category)
{
    // The short-circuit draws the 12% chance only for the listed categories.
    if (! isOneOf (category, { "Pad", "Bell", "Pluck", "Keys" }) || ! chance (rng, 0.12))
        return;

    static const char* const octaves[] { "unison", "down", "up" };
    const char* octave = pick (rng, octaves);
    const double spread = rng.range (0.1, 0.6);
    const double bright = rng.range (0.3, 0.8);
    const double decay = rng.range (0.6, 0.9);
    const double mix = rng.range (0.25, 0.5);
    patch.resonator (mix, decay, bright, spread, octave);
}

void phaserStep (Rand& rng, P& patch, const std::string& category)
{
    // An existing phaser skips the step without a draw.
    if (! isOneOf (category, { "Pad", "Keys", "Lead" }) || patch.isOn ("pha_on"))
        return;
    if (! chance (rng, 0.15))
        return;

    const double feedback = rng.range (0.2, 0.6);
    const double rate = rng.range (0.08, 0.5);
    const double mix = rng.range (0.2, 0.4);
    patch.phaser (mix, 0.7, rate, feedback);
}

void subStep (Rand& rng, P& patch, const std::string& category)
{
    // Only Bass draws here, with a 35% chance.
    if (category != "Bass" || ! chance (rng, 0.35))
        return;

    patch.set ("sub_on", 1);
    patch.set ("sub_shape", "sine");
    patch.set ("sub_oct", -1);
    const double level = rng.range (0.3, 0.6);
    patch.set ("sub_level", level);
    patch.set ("sub_route", "direct");
}

void warpStep (Rand& rng, P& patch, const std::string& category)
{
    if (! isOneOf (category, { "Bass", "Lead" }) || ! chance (rng, 0.35))
        return;

    static const char* const warps[] { "sync", "bend_plus", "bend_minus", "pwm", "fold", "fm_b", "fm_sub", "mirror" };
    const char* warp = pick (rng, warps);
    patch.set ("osc_a_warp1", warp);
    const double amount = rng.range (0.15, 0.6);
    patch.set ("osc_a_warp1_amt", amount);

    // FM from the sub needs the sub running; it stays silent as a pure modulator.
    if (std::string (warp) == "fm_sub" && ! patch.isOn ("sub_on"))
    {
        patch.set ("sub_on", 1);
        patch.set ("sub_level", 0);
        patch.set ("sub_oct", 0);
    }

    // Runs whether or not the sub was forced on, and only after the warp amount is drawn. A
    // passing chance then takes a depth and a coin, in that order.
    if (! chance (rng, 0.5))
        return;
    const double depth = rng.range (0.15, 0.4);
    const double coin = rng.uniform01();
    patch.mod (coin < 0.5 ? "env2" : "lfo1", "osc_a_warp1_amt", depth);
}

void noiseStep (Rand& rng, P& patch, const std::string& category)
{
    if (! isOneOf (category, { "Pad", "FX" }) || ! chance (rng, 0.25))
        return;

    static const char* const types[] { "pink", "white", "brown" };
    // Setting noise_on takes no draw, so the type pick still follows the chance draw directly.
    patch.set ("noise_on", 1);
    const char* type = pick (rng, types);
    patch.set ("noise_type", type);
    const double level = rng.range (0.05, 0.2);
    patch.set ("noise_level", level);
}

void hyperStep (Rand& rng, P& patch, const std::string& category)
{
    if (! isOneOf (category, { "Chord", "Pad", "Lead" }) || ! chance (rng, 0.2))
        return;

    const double size = rng.range (0.3, 0.8);
    const double detune = rng.range (0.2, 0.6);
    const double mix = rng.range (0.25, 0.5);
    patch.hyper (mix, detune, size);
}

void flangerStep (Rand& rng, P& patch, const std::string& category)
{
    if (! isOneOf (category, { "Pad", "Stab", "Lead" }) || ! chance (rng, 0.08))
        return;

    const double rate = rng.range (0.05, 0.4);
    const double feedback = rng.range (0.2, 0.7);
    const double mix = rng.range (0.2, 0.45);
    patch.flanger (mix, feedback, rate);
}
} // namespace

void applyGenreFlavour (Rand& rng, const Profile& profile, P& patch, const std::string& category)
{
    // This call order is the order of draws, so inserting or moving a step changes every later
    // value a seed produces.
    reverbStep (rng, profile, patch, category);
    delayStep (profile, patch);
    distortionStep (rng, profile, patch, category);
    fractureStep (rng, profile, patch, category);
    resonatorStep (rng, patch, category);
    phaserStep (rng, patch, category);
    subStep (rng, patch, category);
    warpStep (rng, patch, category);
    noiseStep (rng, patch, category);
    hyperStep (rng, patch, category);
    flangerStep (rng, patch, category);
}

} // namespace sv

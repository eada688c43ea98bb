#pragma once

#include "generator/PatchValue.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace sv
{

using MacroTargets = std::vector<std::pair<std::string, double>>;

// The patch one archetype builds: parameter id to value (iterated in byte-wise id order, which is
// also the order of the finished preset), the modulation slots used so far and the macro labels.
// Nothing here validates an id, a text or a range; loading the preset does that.
struct P
{
    std::map<std::string, PatchValue> values;
    std::int32_t modCount = 0;
    std::array<std::string, 4> macroNames;

    static constexpr std::int32_t maxModSlots = 32;

    // Core operations. Each returns the patch so calls can be chained.
    P& set (const std::string& id, PatchValue value);
    double get (const std::string& id, double fallback) const;   // fallback when absent or text
    bool isOn (const std::string& id) const;                     // a number above 0.5

    // Next free modulation slot; the amount is rounded to 1e-4, halves away from zero.
    // Routings past the 32nd are dropped.
    P& mod (const std::string& source, const std::string& destination, double amount);

    // Labels macro n (1..4), sets its value and routes it to each target in order.
    // Any other n is ignored.
    P& macro (int n, const std::string& label, double value, const MacroTargets& targets);

    // "Bright" on the cutoff, "Morph" on the given target, "Width" on oscillator A's detune.
    P& standardMacros (double brightAmount, const std::string& morphTarget, double morphAmount);

    // Gives an unlabelled macro 4 a use: "Space" on the reverb and delay mixes, else "Dirt" on the
    // distortion drive, else nothing.
    P& autoSpaceMacro();

    // Section writers: they store their arguments under the section's ids and switch the section
    // on where it has a switch. Texts are choice ids.
    P& osc (int index, const char* table, double pos, int oct, double semi, double fine, double level,
            double pan, int unison, double detune, double width, double randPhase);
    P& filter (const char* type, double cutoff, double reso, double drive, double keytrack, double mix);
    P& env (int n, double attack, double decay, double sustain, double release, double curve);
    // A null division leaves the LFO free running; any other text (even empty) syncs it.
    P& lfo (int n, const char* shape, double rate, int retrig, const char* div = nullptr);
    P& voice (const char* mode, double glide);
    P& eq (double low);
    P& dist (const char* mode, double drive, double mix, double tone);
    P& delay (double mix, const char* div, double feedback, double tone, int pingpong);
    P& reverb (double mix, double decay, double size, double damp, double predelay);
    P& chorus (double mix, double depth, double rate);
    P& phaser (double mix, double depth, double rate, double feedback);
    P& flanger (double mix, double feedback, double rate);
    P& hyper (double mix, double detune, double size);
    P& resonator (double mix, double decay, double bright, double spread, const char* octave);
    P& fracture (const char* grid, const char* repeat, double chance, double reverse, double pitch);
    P& compressor (double amount, double mix);
};

} // namespace sv

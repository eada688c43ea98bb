#pragma once

// Names for the values of the choice parameters the engine acts on, in the order of each
// parameter's choice list, and the counts that the parameter table and the engine share.
// A raw choice value is turned into its name with choiceOf; every list ends with `count`.

template <typename Choice>
constexpr Choice choiceOf (float rawValue) noexcept
{
    return static_cast<Choice> ((int) rawValue);
}

// "voice_mode"
enum class VoiceMode : int { poly, mono, legato, count };

// "flt_routing"
enum class FilterRouting : int { serial, parallel, count };

// "osc_a_route", "sub_route", "noise_route": the bus a source feeds.
enum class SourceRoute : int { filter1, filter2, both, direct, count };

// "osc_a_table": the factory tables, then the oscillator's own user table.
enum class OscTable : int { basic, harmonicSweep, pulse, vowels, sync, user, count };

// "sub_shape"
enum class SubShape : int { sine, triangle, saw, square, count };

// "noise_type"
enum class NoiseType : int { white, pink, brown, crackle, count };

// "lfo1_shape": the fixed waves, sample and hold, and the shape drawn in the editor.
enum class LfoWave : int { sine, triangle, sawUp, sawDown, square, sampleHold, drawn, count };

// "arp_mode"
enum class ArpMode : int { up, down, upDown, random, asPlayed, chord, count };

// "dist_mode"
enum class DistortionMode : int { soft, hard, fold, tube, crush, rectify, count };

// "res_octave": the combs tune an octave below, at or above the held notes.
enum class ResonatorOctave : int { down, unison, up, count };

// "cmp_mode": one linked band, or three bands pushed up and down ("ott").
enum class CompressorMode : int { clean, multiband, count };

constexpr int numOscillators = 3;
constexpr int maxUnison = 16;
// Samples per control block: voices, the matrix and the LFOs advance once per block of at most this.
constexpr int controlBlock = 16;
// Samples per effect step: the rack processes at most this many at once.
constexpr int effectStep = 64;

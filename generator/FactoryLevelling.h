#pragma once

#include "generator/AuditionPattern.h"
#include "generator/GeneratePreset.h"
#include "generator/Loudness.h"

#include <string>
#include <vector>

namespace sv
{

// The highest level a factory preset may reach, in dBFS, on its audition and when played.
constexpr float factoryPeakCeilingDb = -1.0f;
// A factory preset whose levelled audition is quieter than this (gated loudness, dB) is silent.
constexpr float factoryAudibleLoudnessDb = -50.0f;
// The velocity of the played check: a key struck as hard as it goes.
constexpr float factoryPlayedVelocity = 1.0f;

// What a musician plays first on a preset of this category, held for two seconds: the chord
// 48, 60, 64, 67 for the chordal categories (Pad, Keys, Chord, Stab, Bell, Pluck, Arp), otherwise
// one note (36 for Bass, 60 for the rest).
std::vector<AuditionNote> playedCheckPattern (const std::string& category);

// 20 log10 of a linear peak, -120 for silence.
float peakDecibels (float peak);

// The tempos the played check runs at: the app's own without a host, and the audition's. Synced
// LFOs, delays and slicing land differently on each, so either may peak higher.
constexpr float factoryPlayedTempos[] { 120.0f, 124.0f };

// The level of one factory preset. The generator's levelling sets the master from the category's
// audition; then the played check is rendered at each played tempo and the master lowered until
// none peaks above the ceiling. The audition's figures are those at the final master; the played
// figures are those of the tempo that peaked highest.
struct FactoryLevel
{
    float levelledMaster = 0.0f;   // the generator's levelling alone
    float master = 0.0f;           // the master written to the preset
    LoudnessResult audition;       // the audition pattern at the final master
    LoudnessResult played;         // the louder played check at the final master
    bool finite = false;           // both renders finite throughout
    bool tamed = false;            // both peaks at or below the ceiling within the master's range

    bool audible() const { return audition.loudness > factoryAudibleLoudnessDb; }
    bool accepted() const { return finite && tamed && audible(); }
};

FactoryLevel levelFactoryPreset (const GeneratedPreset& preset);

} // namespace sv

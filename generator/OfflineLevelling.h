#pragma once

#include "generator/AuditionPattern.h"
#include "generator/GeneratePreset.h"
#include "generator/Loudness.h"

#include <optional>
#include <vector>

class SynthEngine;

namespace sv
{

// Writes the preset's values into an engine: numbers as they are, choice texts as the index of
// the equal choice id (0 when none is equal); ids the parameter table lacks are skipped.
void loadIntoEngine (SynthEngine& engine, const GeneratedPreset& preset);

// Every parameter's value, in table order, as an engine that starts from the defaults holds it
// after loadIntoEngine.
std::vector<float> engineParameterValues (const GeneratedPreset& preset);

// What one offline audition of a generated preset produced.
struct AuditionRender
{
    std::vector<float> left, right;
    float master = 0.0f;   // the master level the render ran at
    LoudnessResult measured;
};

// Plays the audition pattern of the preset's category through a private engine at 48 kHz and
// 124 BPM, with the preset's values over the parameter defaults (and the given master level,
// when one is given), and measures the result. The engine renders 256-sample blocks, each note
// sent at the start of the block that holds it (playPatternAtBlockStarts). Runs on the calling
// thread; shares nothing.
AuditionRender renderAudition (const GeneratedPreset& preset, std::optional<float> master = std::nullopt);

// The tempo the audition runs at, in BPM; what the app plays without a host is auditionFallbackTempo.
constexpr float auditionTempo = 124.0f;
constexpr float auditionFallbackTempo = 120.0f;

// The same render with other notes at another velocity (0..1) and tempo; the audition plays at 0.85.
AuditionRender renderNotes (const GeneratedPreset& preset, const std::vector<AuditionNote>& notes, float velocity,
                            std::optional<float> master = std::nullopt, float tempo = auditionTempo);

// The generator's levelling with what it heard: the audition at the preset's own master and the
// master level that brings the preset to its category's loudness target (see levelledMaster).
struct LevelledAudition
{
    AuditionRender render;
    float master = 0.0f;
};
LevelledAudition levelAudition (const GeneratedPreset& preset);

// Just the levelled master, as Generate uses it.
float levelGeneratedPreset (const GeneratedPreset& preset);

} // namespace sv

#pragma once

#include <string>
#include <vector>

namespace sv
{

struct LoudnessResult
{
    float loudness = -120.0f;   // dB, gated over 50 ms windows
    float peak = 0.0f;          // largest absolute sample of either channel
};

// Gated loudness of a stereo signal: mean power per 50 ms window, then the power average of the
// windows within 20 dB of the loudest one. A signal shorter than one window measures -120 dB.
LoudnessResult measureLoudness (const std::vector<float>& left, const std::vector<float>& right,
                                double sampleRate);

// Loudness a generated preset of this category is levelled to, in dB.
float levellingTarget (const std::string& category);

// The master level that brings a measured render to its category's target without letting the
// peak pass -1 dBFS, kept within -24..+6 dB. A measurement that is not finite leaves the master
// as it was.
float levelledMaster (float master, const LoudnessResult& measured, const std::string& category);

} // namespace sv

#pragma once

#include "core/wavetable/UserTable.h"

#include <string>
#include <vector>

// Turning mono audio into a user table of 2048-sample frames. Every table returned here has been
// through normaliseTable.

// Chooses how to cut the audio: a given frame size, whole 2048-sample frames, pitch tracking for
// longer audio, or a single cycle for short audio. frameSize 0 means none was given. Pitch tracking
// finds the periods in a copy of the audio brought down to at most maxAnalysisRate (its cost grows
// with the square of the rate) and cuts the cycles from the audio as it is, so every frame keeps
// the top end the audio holds.
UserTable wavetableFromAudio (std::string name, const std::vector<float>& samples, double sampleRate, int frameSize);

// True when wavetableFromAudio cuts this many samples with this frame size by pitch tracking.
bool usesPitchTracking (size_t sampleCount, int frameSize);

// The highest rate the pitch tracker analyses.
constexpr double maxAnalysisRate = 48000.0;

// Period in samples of the analysis window (between 2 kHz and 35 Hz), 0 when none is found.
double detectPeriod (const float* x, int n, double sampleRate);

UserTable sliceFixedFrames (std::string name, const std::vector<float>& samples, int frameSize);
UserTable slicePitchTracked (std::string name, const std::vector<float>& samples, double sampleRate, int frames);
UserTable singleCycleTable (std::string name, const std::vector<float>& samples);

// One period of n samples resampled to `length` samples (periodic Catmull-Rom). Every stage of
// table building keeps finite samples finite, even near the float limit.
std::vector<float> resampleCycle (const float* x, int n, int length);

// Removes each frame's DC, then scales all frames together so the peak is 1 (silence stays silent).
void normaliseTable (UserTable& table);
std::vector<float> removeDc (std::vector<float> frame);

#pragma once

#include "core/wavetable/UserTable.h"

#include <vector>

// Frame tools of the wavetable editor. Frames are 2048 samples in sine phase.

// Sum of magnitudes[i - 1] x sin(2 pi i n / 2048) for harmonics i = 1..min(count, 1023).
std::vector<float> harmonicsToFrame (const std::vector<float>& magnitudes);
// The first `count` harmonic magnitudes of a frame (a sine of peak m gives m).
std::vector<float> frameToHarmonics (const std::vector<float>& frame, int count);
// Rebuilds the table as `frames` frames morphing spectrally from its first to its last frame.
void morphFrames (UserTable& table, int frames);
// 1 + trunc(6 x amount) passes of a circular [0.25 0.5 0.25] filter.
void smoothFrame (std::vector<float>& frame, float amount);

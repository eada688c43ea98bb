#pragma once

#include "core/wavetable/UserTable.h"

#include <juce_core/juce_core.h>

// The wavetable export file: a RIFF/WAVE file as the framework's WAV writer lays it out, IEEE
// float samples (format tag 3), one channel at 44100 Hz, holding the frames one after another
// (frame k at samples 2048 k to 2048 k + 2047). It carries no frame-size marker and no other
// metadata, so it is 104 + 8192 x frames bytes long.
constexpr double wavetableExportRate = 44100.0;

// The whole file in memory, ready to be written in one piece; empty when the table has no frames
// or the writer could not be made.
juce::MemoryBlock wavetableToWav (const UserTable& table);

#pragma once

#include "core/wavetable/UserTable.h"

#include <juce_core/juce_core.h>

// Frame size that a wavetable file declares in its "clm " chunk ("<!>2048 ..."), 0 when absent.
// Only the first 64 KiB are searched, byte by byte.
int readClmFrameSize (const juce::File& file);

// Reads an audio file in any format the framework reads into a user table named after the file:
// at most 30 seconds, every channel mixed into one, cut with the frame size the file declares.
// An empty table when the file cannot be read or is too short, with the reason in error.
UserTable importWavetableFile (const juce::File& file, juce::String& error);

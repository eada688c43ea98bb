#pragma once

#include <juce_core/juce_core.h>

// Frame size that a wavetable file declares in its "clm " chunk ("<!>2048 ..."), 0 when absent.
// Only the first 64 KiB are searched, byte by byte.
int readClmFrameSize (const juce::File& file);

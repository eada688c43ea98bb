#pragma once

#include <juce_core/juce_core.h>

// Writes a text file whole or not at all: the text goes to a hidden temporary file beside the
// target (UTF-8 without a byte-order mark, every line feed written as "\r\n"), which replaces the
// target only after the write and flush have succeeded. A failure leaves the old file as it was
// and returns false.
bool writeTextFileSafely (const juce::File& target, const juce::String& text);

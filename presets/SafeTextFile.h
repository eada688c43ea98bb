#pragma once

#include <juce_core/juce_core.h>

// Writes a file whole or not at all: the bytes go to a hidden temporary file beside the target,
// which replaces the target only after the write and flush have succeeded and the file on disk has
// the full size. A failure leaves the old file as it was and returns false.
bool writeFileSafely (const juce::File& target, const void* data, size_t size);
bool writeFileSafely (const juce::File& target, const juce::MemoryBlock& bytes);

// The same for text: UTF-8 without a byte-order mark, every line feed written as "\r\n".
bool writeTextFileSafely (const juce::File& target, const juce::String& text);

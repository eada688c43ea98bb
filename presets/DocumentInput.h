#pragma once

#include "core/Parameters.h"
#include "presets/DocumentScan.h"

#include <juce_core/juce_core.h>

// Documents arrive from anywhere (shared preset files, stored state), so everything read from them
// goes through these checks before it reaches the instrument.

// Parses a document; a text beyond the limits (see DocumentScan.h) or not JSON gives a void var,
// at once.
juce::var parseDocument (const juce::String& text, const DocumentLimits& limits = documentLimits);

// The whole text of a document file; false (and an empty text) when it is not a regular file
// (see readRegularFile), cannot be read or is larger than any document may be.
bool loadDocumentFile (const juce::File& file, juce::String& text);

// Reads a regular file (directly or through links) whole, never more than maxBytes. Anything else
// with the name (a FIFO, a device such as /dev/zero, a socket) is refused at once, without waiting
// for it to open or reading from it, and the limit holds while reading, whatever size the file
// states. False (and no bytes) when the file is refused, unreadable or larger than the limit.
bool readRegularFile (const juce::File& file, size_t maxBytes, juce::MemoryBlock& bytes);

// True when the name leads (through any links) to a regular file.
bool isRegularFile (const juce::File& file);

// A number taken from a document: a finite number (a JSON true counts as 1, false as 0), or a
// string that parses completely to a finite number. Anything else (NaN, infinities, partial
// numbers, arrays, objects, null) gives false.
bool readFiniteNumber (const juce::var& value, double& result);

// The value a document's "params" object gives one parameter, or the parameter's default when it
// gives none usable: a choice by its id or its index, anything else as a finite number (kept
// within float's range; the parameter's own range is left to whoever applies it).
float documentParamValue (const ParamInfo& info, const juce::var& params);

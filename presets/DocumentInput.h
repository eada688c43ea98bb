#pragma once

#include <juce_core/juce_core.h>

// Documents arrive from anywhere (shared preset files, stored state), so everything read from them
// goes through these checks before it reaches the instrument.

// Parses a document; a text beyond the document limits (see DocumentScan.h) or not JSON gives a
// void var, at once.
juce::var parseDocument (const juce::String& text);

// The whole text of a document file; false (and an empty text) when the file cannot be read or
// is larger than any document may be, in which case it is not read at all.
bool loadDocumentFile (const juce::File& file, juce::String& text);

// A number taken from a document: a finite number (a JSON true counts as 1, false as 0), or a
// string that parses completely to a finite number. Anything else (NaN, infinities, partial
// numbers, arrays, objects, null) gives false.
bool readFiniteNumber (const juce::var& value, double& result);

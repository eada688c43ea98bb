#pragma once

#include <juce_core/juce_core.h>

// Documents arrive from anywhere (shared preset files, stored state), so everything read from them
// goes through these checks before it reaches the instrument.

// Deepest nesting of objects and arrays a document may have.
constexpr int maxDocumentDepth = 64;

// True when no object or array in the JSON text is nested deeper than maxDepth levels. Brackets
// inside strings do not count.
bool jsonNestingWithin (const juce::String& text, int maxDepth);

// Parses a document; a text nested too deeply or not JSON gives a void var.
juce::var parseDocument (const juce::String& text);

// A number taken from a document: a finite number (a JSON true counts as 1, false as 0), or a
// string that parses completely to a finite number. Anything else (NaN, infinities, partial
// numbers, arrays, objects, null) gives false.
bool readFiniteNumber (const juce::var& value, double& result);

#pragma once

#include <juce_core/juce_core.h>

// Documents arrive from anywhere (shared preset files, library.json, stored state). Before the
// framework's JSON parser sees a text, this scan walks it without recursion, following that
// parser's own rules: objects with double-quoted keys, values in either kind of quote with the
// same escapes, numbers, true, false and null, trailing commas allowed, anything after the
// outermost object or array ignored. It accepts only texts on which that parser stays safe and
// quick, so a text it refuses is simply not a document:
// - the bytes are valid UTF-8 (checked first: the framework steps over invalid sequences blindly);
// - objects and arrays nest at most maxDepth levels (the parser recurses once per level);
// - no number has an integer part beyond 64 bits or an exponent beyond nine digits (the parser
//   accumulates both in fixed-size integers);
// - at most maxMembers object members and maxValues values in all (the framework builds objects
//   with a cost that grows with the square of their distinct keys);
// - at most maxBytes bytes.
struct DocumentLimits
{
    int maxDepth;
    int maxMembers;
    int maxValues;
    size_t maxBytes;
};

// Far beyond any document of this program (a state with three full user tables is about 4 MB
// with a few hundred members). library.json, with a member per rated preset, has limits of its
// own (PresetLibrary::libraryLimits).
constexpr DocumentLimits documentLimits { 64, 16384, 1 << 20, (size_t) 16 * 1024 * 1024 };

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8 (const char* text, size_t bytes);

// True when the text is empty (or white space) or holds one object or array within the limits
// that the framework's parser reads safely.
bool documentTextIsSafe (const juce::String& text, const DocumentLimits& limits = documentLimits);

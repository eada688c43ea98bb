#pragma once

#include <juce_core/juce_core.h>

#include <string>

// Factory presets are "sylvor-preset" documents of this version and author.
constexpr int factoryDocumentVersion = 1;
extern const juce::String factoryPresetAuthor;

// The stored text of a factory preset document: the framework's multi-line JSON with one space of
// indentation per level, CRLF line ends and no line break after the final "}". Every character
// outside printable ASCII is written as an escape, so the text is plain ASCII without a
// byte-order mark.
std::string factoryDocumentText (const juce::var& document);

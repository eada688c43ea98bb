#pragma once

#include "presets/PresetEntry.h"

#include <juce_core/juce_core.h>

// What the library's list shows of a user preset (name, genre, category, author), read from the
// head of its document: the members a preset document writes first. The sound (parameters,
// tables, shapes) is left in the file for the load to read, so a library of presets with full
// user tables lists as quickly as one without. A document whose head does not hold all four
// members and its format is read whole, as a load would read it.

// The listing of a preset document's text; false when it is no preset document. out.json is left
// empty and out.file untouched.
bool readPresetListing (const juce::String& text, PresetEntry& out);

// The same from a file, reading only its head (and its last bytes) when the head holds the listing
// and the document looks whole. False for anything that is not a regular file of a document's
// size holding a preset document, and for a document cut short, which could not be loaded.
bool readPresetListing (const juce::File& file, PresetEntry& out);

// The head scan alone: true when the first bytes of a document hold its format and the four
// listed members (and the format is a preset's); false when the head cannot tell, the document
// then being read whole. Exposed for tests.
bool readPresetHead (const char* bytes, size_t size, PresetEntry& out);

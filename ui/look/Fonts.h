#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ui
{
// The label and title face at a height, bold or plain.
juce::Font makeFont (float height, bool bold);

// The monospaced face for numbers and readouts.
juce::Font makeMonoFont (float height, bool bold = false);

// The family names the two faces resolve to on this system: the preferred family when it is
// installed, else the bundled DejaVu family (an unknown family would silently lose bold and
// monospacing).
const juce::String& sansFamily();
const juce::String& monoFamily();
} // namespace ui

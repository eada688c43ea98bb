#pragma once

#include <juce_core/juce_core.h>

namespace ui
{
// Slider properties through which controls hand drawing state to the look and feel:
// "hot" (1.0 while the mouse is over the control) and "bipolar" (the range crosses zero).
const juce::Identifier& hotProperty();
const juce::Identifier& bipolarProperty();
} // namespace ui

/*
 * Holds the two slider property identifiers, each created once on first use and returned by
 * reference.
 */
#include "ui/look/SliderProperties.h"

namespace ui
{
const juce::Identifier& hotProperty()
{
    static const juce::Identifier id { "hot" };
    return id;
}

const juce::Identifier& bipolarProperty()
{
    static const juce::Identifier id { "bipolar" };
    return id;
}
} // namespace ui

/*
 * Adds the flag as the processor's listener at construction and removes it at destruction.
 */
#include "ui/shell/ParameterChangeFlag.h"

namespace ui
{
ParameterChangeFlag::ParameterChangeFlag (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }

ParameterChangeFlag::~ParameterChangeFlag() { processor.removeListener (this); }
} // namespace ui

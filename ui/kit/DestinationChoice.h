#pragma once

namespace ui
{
// The modulation destination entry that aims at a parameter index: the first entry from 1 on of
// the destination table that holds it, or -1 when the parameter is no modulation destination.
int destinationChoiceOf (int parameterIndex);
} // namespace ui

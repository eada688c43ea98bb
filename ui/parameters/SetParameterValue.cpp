/*
 * Writes real values by table index. setParameterValue finds the parameter by its id and wraps
 * setParameterInGesture in one begin/end gesture; that function snaps the value to the range and
 * converts it to 0..1 before notifying the host.
 */
#include "ui/parameters/SetParameterValue.h"

#include "core/Parameters.h"

namespace ui
{
void setParameterValue (juce::AudioProcessorValueTreeState& tree, int index, float value)
{
    const auto& table = parameterTable();
    if (index < 0 || index >= (int) table.size())
        return;
    auto* parameter = tree.getParameter (table[(size_t) index].id);
    if (parameter == nullptr)
        return;

    parameter->beginChangeGesture();
    setParameterInGesture (*parameter, value);
    parameter->endChangeGesture();
}

void setParameterInGesture (juce::RangedAudioParameter& parameter, float value)
{
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (parameter.getNormalisableRange().snapToLegalValue (value)));
}
} // namespace ui

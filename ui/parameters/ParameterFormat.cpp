#include "ui/parameters/ParameterFormat.h"

#include <cmath>

namespace ui
{
juce::String formatNumber (double value, int decimals, bool withSign)
{
    if (! std::isfinite (value))
        return "0";
    const double scale = std::pow (10.0, decimals);
    double rounded = std::round (value * scale) / scale;
    if (rounded == 0.0)
        rounded = 0.0; // drops the sign of a negative zero
    const juce::String digits = decimals > 0 ? juce::String (rounded, decimals)
                                             : juce::String ((juce::int64) rounded);
    return withSign && rounded > 0.0 ? "+" + digits : digits;
}

juce::String formatSignedPercent (float amount)
{
    return formatNumber ((double) (amount * 100.0f), 0, true) + "%";
}

// Scaling happens in float, the type the value is stored in, so that a stored 0.005 reads as
// half a percent rather than as the double just below it.
juce::String formatParameterValue (const ParamInfo& info, float value)
{
    const double v = value;
    switch (info.kind)
    {
        case ParamKind::Choice:
        {
            const int count = (int) info.choices.size();
            if (count == 0)
                return {};
            // Truncated like every use of a choice; anything outside the list takes the nearest end.
            const int index = v >= (double) (count - 1) ? count - 1 : (v > 0.0 ? (int) v : 0);
            return info.choices[(size_t) index].label;
        }
        case ParamKind::Bool:
            return value > 0.5f ? "On" : "Off";
        case ParamKind::Int:
            return formatNumber (v, 0, info.minValue < 0.0f);
        case ParamKind::Float:
            break;
    }

    const auto& unit = info.unit;
    if (unit == "Hz")
    {
        if (std::abs (v) >= 1000.0)
            return formatNumber ((double) (value / 1000.0f), 2, false) + " kHz";
        return formatNumber (v, std::abs (v) < 10.0 ? 2 : 0, false) + " Hz";
    }
    if (unit == "s")
        return v < 1.0 ? formatNumber ((double) (value * 1000.0f), 0, false) + " ms" : formatNumber (v, 2, false) + " s";
    if (unit == "dB")
        return formatNumber (v, 1, false) + " dB";
    if (unit == "ms")
        return formatNumber (v, 0, false) + " ms";
    if (unit == "st")
        return formatNumber (v, 2, true) + " st";
    if (unit == "ct")
        return formatNumber (v, 0, true) + " ct";
    return formatNumber ((double) (value * 100.0f), 0, info.minValue < 0.0f) + "%";
}
} // namespace ui

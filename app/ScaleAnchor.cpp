/*
 * Makes an invisible component that takes no clicks or focus and sizes it so that, once scaled, it
 * covers the given area.
 */
#include "app/ScaleAnchor.h"

namespace app
{
ScaleAnchor::ScaleAnchor()
{
    setInterceptsMouseClicks (false, false);
    setWantsKeyboardFocus (false);
}

void ScaleAnchor::cover (juce::Rectangle<int> area, float scale)
{
    // The floor of 0.1 keeps the division below from producing huge or infinite bounds for a zero
    // or negative scale.
    scale = juce::jmax (0.1f, scale);
    setTransform ({});
    // The transform is cleared first so the bounds are set in unscaled units; the scale transform
    // then maps them back onto `area`.
    setBounds ((area.toFloat() / scale).getSmallestIntegerContainer());
    setTransform (juce::AffineTransform::scale (scale));
}
} // namespace app

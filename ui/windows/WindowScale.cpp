#include "ui/windows/WindowScale.h"

namespace ui
{
float windowScaleFor (const juce::Component& component)
{
    // Every transform from the component up to its window, and the window's own scale, relative to
    // the desktop's.
    const float scale = juce::Component::getApproximateScaleFactorForComponent (&component);
    return std::isfinite (scale) && scale > 0.0f ? scale : 1.0f;
}
} // namespace ui

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace uitest
{
// Counts the repaint requests that reach a visible component (its own and its children's), with
// no window: it sits in the component's image-cache slot, where every repaint is announced.
// Owned by the component; `detach` removes it before the component is painted.
class RepaintCounter : public juce::CachedComponentImage
{
public:
    static RepaintCounter& attachTo (juce::Component& component)
    {
        auto* counter = new RepaintCounter();
        component.setCachedComponentImage (counter);
        return *counter;
    }

    static void detach (juce::Component& component) { component.setCachedComponentImage (nullptr); }

    int count = 0;

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { ++count; return true; }
    bool invalidate (const juce::Rectangle<int>&) override { ++count; return true; }
    void releaseResources() override {}
};
} // namespace uitest

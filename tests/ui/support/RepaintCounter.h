#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace uitest
{
// Counts the repaint requests that reach a visible component (its own and its children's, which
// arrive as partial areas), with no window: it sits in the component's image-cache slot, where every repaint is announced.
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

    // Every request; the component's own whole repaints; the union of the partial areas asked for
    // and, when `keepAreas` is set (keeping them allocates), the areas one by one.
    int count = 0;
    int wholeCount = 0;
    juce::Rectangle<int> partialArea;
    juce::RectangleList<int> partialAreas;
    bool keepAreas = false;

    void reset()
    {
        count = wholeCount = 0;
        partialArea = {};
        partialAreas.clear();
    }

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        ++count;
        ++wholeCount;
        return true;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        ++count;
        partialArea = partialArea.getUnion (area);
        if (keepAreas)
            partialAreas.add (area);
        return true;
    }
    void releaseResources() override {}
};
} // namespace uitest

#include "ui/browser/PresetBrowser.h"

#include "core/processor/SylvorProcessor.h"
#include "ui/kit/Placeholder.h"

namespace ui
{
PresetBrowser::PresetBrowser (SylvorProcessor& p) : processor (p)
{
    rebuildFilters();
    refilter();
}

void PresetBrowser::rebuildFilters() {}

void PresetBrowser::refilter()
{
    filtered.clear();
    for (int i = 0; i < (int) processor.presetLibrary.presets.size(); ++i)
        filtered.push_back (i);
    repaint();
}

void PresetBrowser::paint (juce::Graphics& g)
{
    drawOverlayPlaceholder (g, getLocalBounds().toFloat(), "PresetBrowser");
}
} // namespace ui

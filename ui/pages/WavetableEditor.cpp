#include "ui/pages/WavetableEditor.h"

#include "core/processor/SylvorProcessor.h"
#include "ui/kit/Placeholder.h"

namespace ui
{
WavetableEditor::WavetableEditor (SylvorProcessor& p) : processor (p) {}

void WavetableEditor::commitTable()
{
    // An empty table has no frame to show: the index stays 0 rather than becoming -1.
    currentFrame = juce::jlimit (0, juce::jmax (0, (int) table.frames.size() - 1), currentFrame);
    UserTable copy = table;
    processor.setUserTable (oscillator, std::move (copy));
    repaint();
}

void WavetableEditor::paint (juce::Graphics& g)
{
    drawOverlayPlaceholder (g, getLocalBounds().toFloat(), "WavetableEditor");
}
} // namespace ui

/*
 * Builds and lays out one envelope's column on a page. The constructor registers a lime panel, a
 * display, one knob per envelope parameter and a source chip on the page; layout then places all
 * of them inside a column at x.
 */
#include "ui/pages/EnvSection.h"

#include "core/ModSource.h"
#include "core/Parameters.h"
#include "ui/controls/Knob.h"
#include "ui/look/Palette.h"
#include "ui/pages/Page.h"

namespace ui
{
EnvSection::EnvSection (Page& page, int e)
{
    const auto name = "Env " + juce::String (e + 1);
    panel = page.addPanel (e == 0 ? name + "  Amp" : name, Palette::lime, 14.0f);

    display = std::make_unique<EnvelopeDisplay> (page.processor, e);
    page.addAndMakeVisible (*display);

    // Each envelope's parameters form a block of envStride entries. The loop takes one label per
    // entry, so envStride must not exceed the five labels.
    const int first = ParamIndex::env1 + ParamIndex::envStride * e;
    const char* labels[] = { "A", "D", "S", "R", "Curve" };
    for (int k = 0; k < ParamIndex::envStride; ++k)
        knobs.push_back (page.addKnob (first + k, labels[k]));

    chip = std::make_unique<SourceChip> (modEnv1 + e, name);
    page.addAndMakeVisible (*chip);
}

void EnvSection::layout (Page& page, int x, int width)
{
    page.panels[(size_t) panel].bounds = { x, 0, width, 220 };
    chip->setBounds (x + width - 66, 9, 56, 20);
    display->setBounds (x + 10, 36, juce::jmax (0, width - 20), 104);
    Page::layoutRow (knobs, { x + 6, 144, juce::jmax (0, width - 12), 70 });
}
} // namespace ui

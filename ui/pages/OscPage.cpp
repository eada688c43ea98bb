/*
 * Builds the oscillator page's sections and places them at fixed offsets that scale with the page
 * size. Each oscillator and filter section is built from a base parameter index plus per-field
 * offsets, with every control made through the `Page` helpers. The "Edit" button and a
 * double-click on a wavetable display both go through `editWavetable`, which forwards to
 * `onEditWavetable`. `resized` sets the oscillator columns across the top, and below them
 * fixed-width sub and noise panels and two filter panels that share what is left.
 */
#include "ui/pages/OscPage.h"

#include "core/Parameters.h"
#include "ui/controls/Knob.h"
#include "ui/look/Palette.h"

namespace ui
{
OscPage::OscPage (SylvorProcessor& p, std::vector<Knob*>& knobList) : Page (p, knobList)
{
    // Each section is built in full before the next one starts, so their panels are added in
    // oscillator order.
    for (int c = 0; c < (int) oscSections.size(); ++c)
        buildOscillator (c);

    subPanel = addPanel ("Sub", Palette::violet, 38.0f);
    subOn = addToggle (ParamIndex::sub + ParamIndex::subOn);
    subShape = addCombo (ParamIndex::sub + ParamIndex::subShape);
    subRoute = addCombo (ParamIndex::sub + ParamIndex::subRoute);
    subKnobs = { addKnob (ParamIndex::sub + ParamIndex::subOct, "Octave"), addKnob (ParamIndex::sub + ParamIndex::subLevel, "Level"),
                 addKnob (ParamIndex::sub + ParamIndex::subPan, "Pan") };

    noisePanel = addPanel ("Noise", Palette::violet, 38.0f);
    noiseOn = addToggle (ParamIndex::noise + ParamIndex::noiseOn);
    noiseType = addCombo (ParamIndex::noise + ParamIndex::noiseType);
    noiseRoute = addCombo (ParamIndex::noise + ParamIndex::noiseRoute);
    noiseKnobs = { addKnob (ParamIndex::noise + ParamIndex::noiseLevel, "Level"),
                   addKnob (ParamIndex::noise + ParamIndex::noisePan, "Pan") };

    for (int k = 0; k < (int) filterSections.size(); ++k)
        buildFilter (k);

    routingCombo = addCombo (ParamIndex::filterRouting);
    // The routing box is built after both filters and placed in `resized` on filter 2's panel.
    routingCombo->setTooltip ("Serial: Filter 1 feeds Filter 2. Parallel: both filters side by side");
}

void OscPage::buildOscillator (int c)
{
    // Each oscillator's parameters are one block: for c = 1 the base is oscA + oscStride, and the
    // panel is titled "Osc B".
    const int p = ParamIndex::oscA + ParamIndex::oscStride * c;
    auto& section = oscSections[(size_t) c];

    // The letter is 'A' plus the section index.
    section.panel = addPanel (juce::String ("Osc ") + juce::String::charToString ((juce::juce_wchar) ('A' + c)), Palette::cyan, 38.0f);
    section.on = addToggle (p + ParamIndex::oscOn);
    section.table = addCombo (p + ParamIndex::oscTable);
    // Both this button and the display's double-click capture c, so they open the editor for this
    // oscillator.
    section.edit = addButton ("Edit", [this, c] { editWavetable (c); },
                              "Open the wavetable editor (or drop a WAV on the display)");
    section.route = addCombo (p + ParamIndex::oscRoute);
    section.route->setTooltip ("Where this oscillator goes: Filter 1, Filter 2, both, or straight out");

    section.display = std::make_unique<WavetableDisplay> (processor, c);
    section.display->onDoubleClick = [this, c] { editWavetable (c); };
    addAndMakeVisible (*section.display);

    section.firstRow = { addKnob (p + ParamIndex::oscPos, "Position"), addKnob (p + ParamIndex::oscLevel, "Level"),
                         addKnob (p + ParamIndex::oscPan, "Pan"), addKnob (p + ParamIndex::oscOct, "Octave"),
                         addKnob (p + ParamIndex::oscSemi, "Semi") };
    section.secondRow = { addKnob (p + ParamIndex::oscFine, "Fine"), addKnob (p + ParamIndex::oscUnison, "Unison"),
                          addKnob (p + ParamIndex::oscDetune, "Detune"), addKnob (p + ParamIndex::oscWidth, "Width"),
                          addKnob (p + ParamIndex::oscRandPhase, "Phase") };

    section.warp1 = addCombo (p + ParamIndex::oscWarp1);
    section.warp2 = addCombo (p + ParamIndex::oscWarp2);
    section.warp1Amount = addKnob (p + ParamIndex::oscWarp1Amt, "Warp 1");
    section.warp2Amount = addKnob (p + ParamIndex::oscWarp2Amt, "Warp 2");
    // Both warp boxes get the same tooltip.
    for (auto* warp : { section.warp1, section.warp2 })
        warp->setTooltip ("Warp: bend, sync or fold the wave, or modulate it from another oscillator (FM/AM/RM)");
}

void OscPage::buildFilter (int k)
{
    // As with the oscillators, filter k's parameters start one stride further per filter.
    const int base = ParamIndex::filter1 + ParamIndex::filterStride * k;
    auto& section = filterSections[(size_t) k];

    section.panel = addPanel ("Filter " + juce::String (k + 1), Palette::violet, 38.0f);
    section.on = addToggle (base + ParamIndex::fltOn);
    section.type = addCombo (base + ParamIndex::fltType);
    section.display = std::make_unique<FilterDisplay> (processor, k);
    addAndMakeVisible (*section.display);
    section.firstRow = { addKnob (base + ParamIndex::fltCutoff, "Cutoff"), addKnob (base + ParamIndex::fltReso, "Reso"),
                         addKnob (base + ParamIndex::fltDrive, "Drive") };
    section.secondRow = { addKnob (base + ParamIndex::fltKeytrack, "Key"), addKnob (base + ParamIndex::fltMix, "Mix") };
}

void OscPage::editWavetable (int oscillator)
{
    // Without a handler set, the request is dropped.
    if (onEditWavetable)
        onEditWavetable (oscillator);
}

void OscPage::resized()
{
    const int w = getWidth(), h = getHeight();
    // The lower panels start at y = 328 and take what is left of the height, never less than 0.
    const int lowerHeight = juce::jmax (0, h - 328);

    // Three oscillator columns of width b with 12 px between them.
    const int b = (w - 24) / 3;
    for (int c = 0; c < (int) oscSections.size(); ++c)
    {
        auto& section = oscSections[(size_t) c];
        const int x0 = c * (b + 12);
        panels[(size_t) section.panel].bounds = { x0, 0, juce::jmax (0, b), 316 };
        section.on->setBounds (x0 + 8, 7, 24, 24);
        section.table->setBounds (x0 + 96, 8, 118, 22);
        section.edit->setBounds (x0 + 218, 8, 46, 22);
        // The route box sits 84 px in from the column's right edge; at w = 1224, b = 400, so it
        // sits 316 px into the column.
        section.route->setBounds (x0 + b - 84, 8, 76, 22);
        section.display->setBounds (x0 + 10, 36, juce::jmax (0, b - 20), 92);
        layoutRow (section.firstRow, { x0 + 6, 130, b - 12, 60 });
        layoutRow (section.secondRow, { x0 + 6, 190, b - 12, 60 });

        // d is half the usable column width. At b = 400, d = 190: warp box 1 spans 10..136 with
        // its knob at 138, and warp box 2 spans 200..326 with its knob at 328.
        const int d = (b - 20) / 2;
        const std::pair<juce::ComboBox*, Knob*> warps[] = { { section.warp1, section.warp1Amount },
                                                            { section.warp2, section.warp2Amount } };
        for (int j = 0; j < 2; ++j)
        {
            warps[j].first->setBounds (x0 + d * j + 10, 270, juce::jmax (0, d - 64), 22);
            // Each amount knob starts 18 px higher than its box, so the knob is centred on the
            // box's row.
            warps[j].second->setBounds (x0 + d * (j + 1) - 52, 252, 58, 60);
        }
    }

    panels[(size_t) subPanel].bounds = { 0, 328, 196, lowerHeight };
    subOn->setBounds (8, 335, 24, 24);
    subRoute->setBounds (112, 336, 76, 22);
    subShape->setBounds (12, 372, 172, 22);
    // The sub and noise panels are fixed at 196 px, so only the filter panels grow with the width.
    layoutRow (subKnobs, { 6, 412, 184, 72 });

    panels[(size_t) noisePanel].bounds = { 204, 328, 196, lowerHeight };
    noiseOn->setBounds (212, 335, 24, 24);
    noiseRoute->setBounds (316, 336, 76, 22);
    noiseType->setBounds (216, 372, 172, 22);
    layoutRow (noiseKnobs, { 234, 412, 136, 72 });

    // Two filter panels of width e share what the sub and noise leave; g is the first knob row's width.
    const int e = (w - 416) / 2;
    // At w = 1224, e = 404 and the filters start at 408 and 820, and the second ends at the page
    // edge. The 196 px that g leaves out covers the display and its margins.
    const int g = e - 196;
    for (int k = 0; k < (int) filterSections.size(); ++k)
    {
        auto& section = filterSections[(size_t) k];
        const int x = 408 + k * (e + 8);
        panels[(size_t) section.panel].bounds = { x, 328, juce::jmax (0, e), lowerHeight };
        section.on->setBounds (x + 8, 335, 24, 24);
        section.type->setBounds (x + e - 132, 336, 124, 22);
        section.display->setBounds (x + 10, 364, 172, juce::jmax (0, h - 374));
        // The first knob row runs from 188 px in to 8 px short of the panel's right edge.
        layoutRow (section.firstRow, { x + 188, 362, g, 72 });
        // (2e - 392) / 3 is 2g / 3, and the row starts g / 6 in, so the two-knob second row is
        // centred under the first: at g = 208 it starts 34 px in and is 138 wide.
        layoutRow (section.secondRow, { x + 188 + g / 6, 436, (2 * e - 392) / 3, 72 });
    }

    // filterSections[1] is the second filter, so this expects at least two filter sections.
    const auto filter2 = panels[(size_t) filterSections[1].panel].bounds;
    // Placed 112 px into filter 2's title bar, after its title.
    routingCombo->setBounds (filter2.getX() + 112, filter2.getY() + 8, 92, 22);
}
} // namespace ui

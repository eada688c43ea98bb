#pragma once

#include "ui/controls/Knob.h"
#include "ui/controls/KnobBadge.h"
#include "ui/look/NeonLookAndFeel.h"
#include "tests/ui/support/ProcessorFixture.h"

#include <memory>

namespace uitest
{
// Knobs on a real processor's tree, drawn in the editor's look. The default size, 52 x 68, gives
// a 52-px rotary with its centre at (26, 26) and R = 20.
struct KnobFixture : ProcessorFixture
{
    ui::NeonLookAndFeel lookAndFeel;

    template <typename KnobType = ui::Knob>
    std::unique_ptr<KnobType> makeKnob (const char* id, int width = 52, int height = 68, const juce::String& label = {})
    {
        auto knob = std::make_unique<KnobType> (tree, indexOf (id), label);
        knob->setLookAndFeel (&lookAndFeel);
        knob->setBounds (0, 0, width, height);
        knob->setVisible (true);
        return knob;
    }

    // Routes and lets the knob see it, as the editor's timer would.
    void routeAndRefresh (ui::Knob& knob, int slot, int source, const char* destination, float amount)
    {
        route (slot, source, destination, amount);
        knob.refreshModulation (knob.getLiveOffset(), 0);
    }

    void TearDown() override {}
};
} // namespace uitest

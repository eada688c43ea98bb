/*
 * Builds one LFO's control set on a page from that LFO's block of parameters and places it at
 * fixed positions shared by every LFO. show then decides which controls of the set are visible, so
 * the sets of the other LFOs can stay hidden in the same spot.
 */
#include "ui/pages/LfoControls.h"

#include "core/Parameters.h"
#include "ui/controls/Knob.h"
#include "ui/pages/Page.h"

namespace ui
{
LfoControls::LfoControls (Page& page, int lfo)
{
    using namespace ParamIndex;
    // Each LFO's block is lfoStride entries long, starting at lfo1; offsets such as lfoShape give
    // each control's place within it.
    const int p = lfo1 + lfoStride * lfo;
    shape = page.addCombo (p + lfoShape);
    division = page.addCombo (p + lfoDiv);
    rate = page.addKnob (p + lfoRate, "Rate");
    sync = page.addTextToggle (p + lfoSync, "Sync", "Lock the rate to the song tempo");
    retrig = page.addTextToggle (p + lfoRetrig, "Retrig", "Restart the LFO on every note");
    oneShot = page.addTextToggle (p + lfoOneshot, "1-Shot", "Run once per note and stop: an extra envelope");
}

void LfoControls::layout() const
{
    shape->setBounds (580, 272, 182, 22);
    sync->setBounds (580, 302, 58, 22);
    retrig->setBounds (640, 302, 58, 22);
    oneShot->setBounds (701, 302, 60, 22);
    // The Rate knob and the division box cover the same area; show keeps at most one of them
    // visible.
    rate->setBounds (636, 330, 70, 70);
    division->setBounds (600, 352, 142, 22);
}

void LfoControls::show (bool selected, bool synced) const
{
    for (juce::Component* c : { (juce::Component*) shape, (juce::Component*) sync, (juce::Component*) retrig, (juce::Component*) oneShot })
        c->setVisible (selected);
    rate->setVisible (selected && ! synced);
    division->setVisible (selected && synced);
}
} // namespace ui

/*
 * Builds the arpeggiator page's two panels and places their controls at fixed pixel positions. The
 * constructor registers each control through the Page base helpers and keeps the returned pointers
 * and panel indices in the members. resized uses those indices to set each panel's bounds, then
 * positions the controls. paint draws the base page first, then adds the "Mode" and "Rate"
 * captions and a footnote inside the arpeggiator panel.
 */
#include "ui/pages/ArpPage.h"

#include "core/Parameters.h"
#include "ui/controls/Knob.h"
#include "ui/look/KernedText.h"
#include "ui/look/Palette.h"

namespace ui
{
ArpPage::ArpPage (SylvorProcessor& p, std::vector<Knob*>& knobList)
    : Page (p, knobList), arpView (p), chordView (p)
{
    arpPanel = addPanel ("Arpeggiator", Palette::cyan, 38.0f);
    arpOn = addToggle (ParamIndex::arpOn);
    modeCombo = addCombo (ParamIndex::arpMode);
    rateCombo = addCombo (ParamIndex::arpDiv);
    latchButton = addTextToggle (ParamIndex::arpLatch, "Latch", "Keep playing after you let go; the next chord replaces it");
    arpKnobs = { addKnob (ParamIndex::arpOctaves, "Octaves"), addKnob (ParamIndex::arpGate, "Gate"),
                 addKnob (ParamIndex::arpSwing, "Swing") };
    addAndMakeVisible (arpView);

    chordPanel = addPanel ("Chord Memory", Palette::violet, 38.0f);
    chordOn = addToggle (ParamIndex::chordOn);
    chordTypeCombo = addCombo (ParamIndex::chordType);
    spreadKnob = addKnob (ParamIndex::chordSpread, "Spread");
    addAndMakeVisible (chordView);
}

void ArpPage::resized()
{
    const int w = getWidth(), h = getHeight();
    // The arpeggiator panel is a fixed 760 px wide; the chord panel starts 8 px after it, at 768.
    panels[(size_t) arpPanel].bounds = { 0, 0, 760, h };
    arpOn->setBounds (8, 7, 24, 24);
    modeCombo->setBounds (14, 58, 160, 24);
    rateCombo->setBounds (184, 58, 110, 24);
    latchButton->setBounds (304, 58, 70, 24);
    layoutRow (arpKnobs, { 400, 30, 340, 76 });
    // The roll fills the panel below the control rows; jmax keeps its height at zero rather than
    // negative when the page is shorter than 150 px.
    arpView.setBounds (14, 116, 732, juce::jmax (0, h - 150));

    panels[(size_t) chordPanel].bounds = { 768, 0, juce::jmax (0, w - 768), h };
    chordOn->setBounds (776, 7, 24, 24);
    chordTypeCombo->setBounds (782, 58, 170, 24);
    // Spread is pinned 100 px from the page's right edge, so it stays at the right of the chord
    // panel whatever that panel's width.
    spreadKnob->setBounds (w - 100, 30, 80, 76);
    chordView.setBounds (782, 116, juce::jmax (0, w - 796), 220);
}

void ArpPage::paint (juce::Graphics& g)
{
    // The panels are drawn first so the captions land on top of them.
    Page::paint (g);

    const auto panel = panels[(size_t) arpPanel].bounds.toFloat();
    const float x = panel.getX(), y = panel.getY();
    g.setColour (Palette::textDim);
    drawKernedText (g, "Mode", { x + 14.0f, y + 40.0f, 160.0f, 14.0f }, juce::Justification::centredLeft, 8.5f, 0.2f, true);
    drawKernedText (g, "Rate", { x + 184.0f, y + 40.0f, 160.0f, 14.0f }, juce::Justification::centredLeft, 8.5f, 0.2f, true);
    drawKernedText (g, "Arp runs after chord memory, so one key can arpeggiate a whole chord",
                    { x + 14.0f, y + panel.getHeight() - 24.0f, panel.getWidth() - 28.0f, 16.0f },
                    juce::Justification::centredLeft, 8.5f, 0.15f, false);
}
} // namespace ui

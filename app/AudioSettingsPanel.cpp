/*
 * Hosts the framework's device selector and keeps the panel's height equal to the selector's,
 * following it whenever the selector resizes itself.
 */
#include "app/AudioSettingsPanel.h"

namespace app
{
AudioSettingsPanel::AudioSettingsPanel (juce::AudioDeviceManager& manager, int maxInputChannels, int maxOutputChannels,
                                        bool showMidiOutput)
    : selector (manager, 0, maxInputChannels, 0, maxOutputChannels, true, showMidiOutput, true, false)
{
    setOpaque (true);
    addAndMakeVisible (selector);
    // The first size lays the selector out at the panel's width; the second takes the height it
    // then has.
    setSize (width, 550);
    setSize (width, selector.getHeight());
}

void AudioSettingsPanel::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

void AudioSettingsPanel::resized()
{
    // While laying out, childBoundsChanged must not echo the selector's size back.
    const juce::ScopedValueSetter<bool> scope (laying, true);
    selector.setBounds (getLocalBounds());
}

void AudioSettingsPanel::childBoundsChanged (juce::Component* child)
{
    if (! laying && child == &selector)
        setSize (getWidth(), selector.getHeight());
}
} // namespace app

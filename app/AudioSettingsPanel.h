#pragma once

#include <juce_audio_utils/juce_audio_utils.h>

namespace app
{
// The content of the Audio/MIDI Settings window: the framework's device selector for the app's
// outputs and MIDI inputs, laid out as the framework's standalone wrapper lays it out (the window
// keeps the selector's height as the selector grows and shrinks with what the device offers).
class AudioSettingsPanel : public juce::Component
{
public:
    AudioSettingsPanel (juce::AudioDeviceManager&, int maxInputChannels, int maxOutputChannels, bool showMidiOutput);

    static constexpr int width = 500;

    void paint (juce::Graphics&) override;
    void resized() override;
    void childBoundsChanged (juce::Component*) override;

private:
    juce::AudioDeviceSelectorComponent selector;
    bool laying = false;
};
} // namespace app

#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <memory>

namespace app
{
// The musician's audio device choice as the settings file holds it (the framework's stored device
// setup). When that device cannot be opened at start (JACK chosen and no JACK server running), the
// framework falls back to another device for the run; this keeps the choice, with its sample rate
// and buffer size, for the settings file, so the next start opens it again once it is there, and
// runs the device it fell back to at the same rate and buffer size where that device offers them.
// A device picked during the run replaces the choice as usual; MIDI inputs switched on or off are
// kept either way.
class SavedDeviceChoice
{
public:
    // The stored setup as read before the device opens (nothing when the file holds none).
    explicit SavedDeviceChoice (std::unique_ptr<juce::XmlElement> stored);

    // Once the device manager has opened (or failed to open) the stored setup: whether it fell
    // back, and then the stored rate and buffer size for the device it fell back to.
    void afterStart (juce::AudioDeviceManager&);
    bool fellBack() const noexcept { return fell; }

    // What the settings file should hold at quit, given what the device manager would store then:
    // the stored choice again (with the MIDI inputs of now) when the run fell back and no other
    // device was picked since; nothing when what the manager stores is right.
    std::unique_ptr<juce::XmlElement> toStore (const juce::XmlElement* managerState) const;

    // Type and device names of a stored setup, as one text: which device it is.
    static juce::String identity (const juce::XmlElement* setup);
    static juce::String identity (const juce::String& type, const juce::AudioDeviceManager::AudioDeviceSetup&);
    // The identity with the rate, buffer size and channels: how the device runs.
    static juce::String deviceSettings (const juce::XmlElement* setup);

private:
    std::unique_ptr<juce::XmlElement> stored;
    juce::String fallbackIdentity;
    bool fell = false;
};
} // namespace app

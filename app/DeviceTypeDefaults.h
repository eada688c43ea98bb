#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

namespace app
{
// Picking a device type in the audio settings opens that type's default output (for JACK the
// server's system playback ports). The framework opens it itself only when the type's list of
// devices is up to date; a list made before the server ran (JACK started after the app) is empty,
// and the output would stay at none until picked by hand. So when the type changes and leaves no
// device open, its devices are listed again and the default output opened, as if picked.
class DeviceTypeDefaults : private juce::ChangeListener
{
public:
    explicit DeviceTypeDefaults (juce::AudioDeviceManager&);
    ~DeviceTypeDefaults() override;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void openDefaultOutput();

    juce::AudioDeviceManager& manager;
    juce::String lastType;

    JUCE_DECLARE_NON_COPYABLE (DeviceTypeDefaults)
};
} // namespace app

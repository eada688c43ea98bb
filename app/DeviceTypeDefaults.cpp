/*
 * When the device manager's current type changes and no device is open, rescans that type and
 * opens its default output with default channels, rate and buffer size.
 */
#include "app/DeviceTypeDefaults.h"

namespace app
{
DeviceTypeDefaults::DeviceTypeDefaults (juce::AudioDeviceManager& m) : manager (m), lastType (m.getCurrentAudioDeviceType())
{
    manager.addChangeListener (this);
}

DeviceTypeDefaults::~DeviceTypeDefaults()
{
    manager.removeChangeListener (this);
}

void DeviceTypeDefaults::changeListenerCallback (juce::ChangeBroadcaster*)
{
    const auto type = manager.getCurrentAudioDeviceType();
    // Changes within one type, such as a device closing, are ignored.
    if (type == lastType)
        return;
    lastType = type;
    if (manager.getCurrentAudioDevice() == nullptr)
        openDefaultOutput();
}

void DeviceTypeDefaults::openDefaultOutput()
{
    auto* type = manager.getCurrentDeviceTypeObject();
    if (type == nullptr)
        return;
    type->scanForDevices();
    const auto outputs = type->getDeviceNames (false);
    if (outputs.isEmpty())
        return;

    auto setup = manager.getAudioDeviceSetup();
    // The default index is clamped into the list, so an index of -1 picks the first name.
    setup.outputDeviceName = outputs[juce::jlimit (0, outputs.size() - 1, type->getDefaultDeviceIndex (false))];
    setup.inputDeviceName = {};
    setup.useDefaultOutputChannels = true;
    setup.sampleRate = 0.0;
    setup.bufferSize = 0;
    manager.setAudioDeviceSetup (setup, true);
}
} // namespace app

// The standalone app's entry into the instrument. The framework's standalone wrapper creates the
// processor through createPluginFilter and keeps its state in the wrapper's settings file, which it
// writes only when the window closes: a crash or a kill would lose the whole session. So the state
// is also handed to the wrapper a few seconds after every change, and the settings file written
// at once, whole or not at all; a write that fails is reported, to be told and tried again. The
// editor also learns from here whether an audio output is open, and how to reach the audio
// settings when none is.

#include <juce_audio_plugin_client/utility/juce_IncludeModuleHeaders.h>
#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

#include "processor/SettingsFileWrite.h"
#include "processor/SylvorProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    auto* processor = new SylvorProcessor();
    processor->saveStateWhenSettled ([]
    {
        if (auto* holder = juce::StandalonePluginHolder::getInstance())
        {
            holder->savePluginState();
            // Whole or not at all: a full disk leaves the file as it was, and the change to write again.
            if (auto* settings = dynamic_cast<juce::PropertiesFile*> (holder->settings.get()); settings != nullptr && ! writeSettingsFileWhole (*settings))
                return juce::Result::fail ("Could not write to " + settings->getFile().getFullPathName());
        }
        return juce::Result::ok();
    });
    // The wrapper opens the device after the window; until its holder can be found, nothing is
    // known and nothing is said.
    processor->outputDeviceOpen = []
    {
        auto* holder = juce::StandalonePluginHolder::getInstance();
        if (holder == nullptr)
            return true;
        auto* device = holder->deviceManager.getCurrentAudioDevice();
        return device != nullptr && device->isOpen() && ! device->getActiveOutputChannels().isZero();
    };
    processor->openAudioSettings = []
    {
        if (auto* holder = juce::StandalonePluginHolder::getInstance())
            holder->showAudioSettingsDialog();
    };
    return processor;
}

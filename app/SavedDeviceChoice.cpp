#include "app/SavedDeviceChoice.h"

namespace app
{
namespace
{
constexpr const char* setupTag = "DEVICESETUP";

// The framework's stored setup names the two devices apart, or both with one attribute.
juce::String deviceName (const juce::XmlElement& setup, bool input)
{
    const auto both = setup.getStringAttribute ("audioDeviceName");
    if (both.isNotEmpty())
        return both;
    return setup.getStringAttribute (input ? "audioInputDeviceName" : "audioOutputDeviceName");
}

bool isSetup (const juce::XmlElement* setup) { return setup != nullptr && setup->hasTagName (setupTag); }

// What a stored setup says about MIDI rather than audio.
bool isMidiAttribute (const juce::String& name) { return name.startsWith ("defaultMidiOutput"); }
} // namespace

SavedDeviceChoice::SavedDeviceChoice (std::unique_ptr<juce::XmlElement> s) : stored (std::move (s))
{
    if (! isSetup (stored.get()))
        stored.reset();
}

juce::String SavedDeviceChoice::identity (const juce::XmlElement* setup)
{
    if (! isSetup (setup))
        return {};
    return setup->getStringAttribute ("deviceType") + "\n" + deviceName (*setup, true) + "\n" + deviceName (*setup, false);
}

juce::String SavedDeviceChoice::identity (const juce::String& type, const juce::AudioDeviceManager::AudioDeviceSetup& setup)
{
    return type + "\n" + setup.inputDeviceName + "\n" + setup.outputDeviceName;
}

juce::String SavedDeviceChoice::deviceSettings (const juce::XmlElement* setup)
{
    if (! isSetup (setup))
        return {};
    juce::String text = identity (setup);
    for (const char* name : { "audioDeviceRate", "audioDeviceBufferSize", "audioDeviceInChans", "audioDeviceOutChans" })
        text << "\n" << setup->getStringAttribute (name);
    return text;
}

void SavedDeviceChoice::afterStart (juce::AudioDeviceManager& manager)
{
    if (stored == nullptr)
        return;

    auto setup = manager.getAudioDeviceSetup();
    auto* device = manager.getCurrentAudioDevice();
    const auto type = manager.getCurrentAudioDeviceType();
    const auto wantedOutput = deviceName (*stored, false);
    fell = device == nullptr || type != stored->getStringAttribute ("deviceType")
           || (wantedOutput.isNotEmpty() && wantedOutput != setup.outputDeviceName);
    if (! fell || device == nullptr)
        return;
    fallbackIdentity = identity (type, setup);

    // The rate and buffer size the musician set, where the stand-in offers them. The manager's
    // stored setup stays the musician's (the stand-in is not taken as chosen).
    const double rate = stored->getDoubleAttribute ("audioDeviceRate");
    const int buffer = stored->getIntAttribute ("audioDeviceBufferSize");
    bool change = false;
    if (rate > 0.0 && rate != setup.sampleRate && device->getAvailableSampleRates().contains (rate))
    {
        setup.sampleRate = rate;
        change = true;
    }
    if (buffer > 0 && buffer != setup.bufferSize && device->getAvailableBufferSizes().contains (buffer))
    {
        setup.bufferSize = buffer;
        change = true;
    }
    if (change)
        manager.setAudioDeviceSetup (setup, false);
}

std::unique_ptr<juce::XmlElement> SavedDeviceChoice::toStore (const juce::XmlElement* managerState) const
{
    if (! fell || stored == nullptr)
        return {};
    // A device picked during the run is a new choice. (Picking the stand-in itself again cannot be
    // told from keeping it, and keeps the stored choice.)
    const auto now = identity (managerState);
    if (isSetup (managerState) && now != fallbackIdentity && now != identity (stored.get()))
        return {};

    auto kept = std::make_unique<juce::XmlElement> (*stored);
    kept->deleteAllChildElementsWithTagName ("MIDIINPUT");
    for (int i = kept->getNumAttributes(); --i >= 0;)
        if (isMidiAttribute (kept->getAttributeName (i)))
            kept->removeAttribute (kept->getAttributeName (i));
    if (isSetup (managerState))
    {
        for (auto* input : managerState->getChildWithTagNameIterator ("MIDIINPUT"))
            kept->addChildElement (new juce::XmlElement (*input));
        for (int i = 0; i < managerState->getNumAttributes(); ++i)
            if (isMidiAttribute (managerState->getAttributeName (i)))
                kept->setAttribute (managerState->getAttributeName (i), managerState->getAttributeValue (i));
    }
    return kept;
}
} // namespace app

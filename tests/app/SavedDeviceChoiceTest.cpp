#include "app/SavedDeviceChoice.h"
#include "tests/app/FakeAudioDevices.h"

#include <gtest/gtest.h>

namespace
{
// The stored choice: JACK's system ports at 48000 Hz with 2048 samples, and a MIDI input.
std::unique_ptr<juce::XmlElement> storedJackChoice()
{
    return juce::parseXML (R"(<DEVICESETUP deviceType="JACK" audioOutputDeviceName="system" audioInputDeviceName=""
                                           audioDeviceRate="48000.0" audioDeviceBufferSize="2048">
                                <MIDIINPUT name="Keys" identifier="keys-1"/>
                              </DEVICESETUP>)");
}

// A machine whose only device type is a fake sound card (no JACK), started from the stored choice
// as the plug-in holder starts it: the stored setup first, the default device when it fails.
struct SavedDeviceChoiceTest : ::testing::Test
{
    apptest::FakeServerType* card = nullptr;
    juce::AudioDeviceManager manager;

    void SetUp() override
    {
        auto type = std::make_unique<apptest::FakeServerType> ("Fake card", juce::StringArray { "card", "usb" });
        card = type.get();
        manager.addAudioDeviceType (std::move (type));
    }

    void start (const juce::XmlElement& stored) { manager.initialise (0, 2, &stored, true); }
};

TEST_F (SavedDeviceChoiceTest, AnAbsentTypeFallsBackForTheRunAtTheStoredRateAndBufferAndIsKept)
{
    const auto stored = storedJackChoice();
    app::SavedDeviceChoice choice (std::make_unique<juce::XmlElement> (*stored));
    start (*stored);
    choice.afterStart (manager);

    ASSERT_TRUE (choice.fellBack());
    auto* device = manager.getCurrentAudioDevice();
    ASSERT_NE (device, nullptr) << "the run plays on the stand-in";
    EXPECT_EQ (device->getName(), "card");
    EXPECT_EQ (device->getCurrentSampleRate(), 48000.0) << "not the stand-in's own 44100";
    EXPECT_EQ (device->getCurrentBufferSizeSamples(), 2048) << "not the stand-in's own 512";

    // At quit the settings keep JACK with its rate and buffer size (and the MIDI input).
    const auto kept = choice.toStore (manager.createStateXml().get());
    ASSERT_NE (kept, nullptr);
    EXPECT_EQ (kept->getStringAttribute ("deviceType"), "JACK");
    EXPECT_EQ (kept->getStringAttribute ("audioOutputDeviceName"), "system");
    EXPECT_EQ (kept->getDoubleAttribute ("audioDeviceRate"), 48000.0);
    EXPECT_EQ (kept->getIntAttribute ("audioDeviceBufferSize"), 2048);
    ASSERT_NE (kept->getChildByName ("MIDIINPUT"), nullptr);
    EXPECT_EQ (kept->getChildByName ("MIDIINPUT")->getStringAttribute ("identifier"), "keys-1");
}

TEST_F (SavedDeviceChoiceTest, MidiSwitchedDuringTheRunIsKeptAndAnotherDevicePickedReplacesTheChoice)
{
    const auto stored = storedJackChoice();
    app::SavedDeviceChoice choice (std::make_unique<juce::XmlElement> (*stored));
    start (*stored);
    choice.afterStart (manager);

    // The manager, asked to store now, names the stand-in (it does once anything is switched);
    // with other MIDI inputs that is still no device choice.
    auto standIn = manager.createStateXml();
    standIn->setAttribute ("deviceType", "Fake card");
    standIn->setAttribute ("audioOutputDeviceName", "card");
    standIn->deleteAllChildElementsWithTagName ("MIDIINPUT");
    auto* other = standIn->createNewChildElement ("MIDIINPUT");
    other->setAttribute ("name", "Pads");
    other->setAttribute ("identifier", "pads-2");
    const auto kept = choice.toStore (standIn.get());
    ASSERT_NE (kept, nullptr);
    EXPECT_EQ (kept->getStringAttribute ("deviceType"), "JACK");
    EXPECT_EQ (kept->getNumChildElements(), 1);
    EXPECT_EQ (kept->getChildByName ("MIDIINPUT")->getStringAttribute ("identifier"), "pads-2");

    // Another device picked in the audio settings is the musician's new choice.
    juce::AudioDeviceManager::AudioDeviceSetup usb;
    usb.outputDeviceName = "usb";
    ASSERT_TRUE (manager.setAudioDeviceSetup (usb, true).isEmpty());
    EXPECT_EQ (choice.toStore (manager.createStateXml().get()), nullptr);
}

TEST_F (SavedDeviceChoiceTest, AStoredDeviceThatOpensIsLeftAsItIs)
{
    const auto stored = juce::parseXML (R"(<DEVICESETUP deviceType="Fake card" audioOutputDeviceName="usb" audioInputDeviceName=""
                                                         audioDeviceRate="44100.0"/>)");
    app::SavedDeviceChoice choice (std::make_unique<juce::XmlElement> (*stored));
    start (*stored);
    choice.afterStart (manager);
    EXPECT_FALSE (choice.fellBack());
    ASSERT_NE (manager.getCurrentAudioDevice(), nullptr);
    EXPECT_EQ (manager.getCurrentAudioDevice()->getName(), "usb");
    EXPECT_EQ (choice.toStore (manager.createStateXml().get()), nullptr);

    // No stored setup at all (a first start): nothing to keep.
    app::SavedDeviceChoice first (nullptr);
    first.afterStart (manager);
    EXPECT_FALSE (first.fellBack());
    EXPECT_EQ (first.toStore (manager.createStateXml().get()), nullptr);
}
} // namespace

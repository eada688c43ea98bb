#include "app/DeviceTypeDefaults.h"
#include "tests/app/FakeAudioDevices.h"

#include <gtest/gtest.h>

// A sound card, and a server type whose server started only after the app had listed its devices
// (JACK started after the app): picking that type opens its default output in one pick.
TEST (DeviceTypeDefaults, PickingATypeOpensItsDefaultOutputThoughItsListWasMadeBeforeItsServerRan)
{
    juce::AudioDeviceManager manager;
    auto cardType = std::make_unique<apptest::FakeServerType> ("Card", juce::StringArray { "card" });
    auto serverType = std::make_unique<apptest::FakeServerType> ("Server", juce::StringArray { "system", "other" });
    auto* server = serverType.get();
    server->running = false;
    manager.addAudioDeviceType (std::move (cardType));
    manager.addAudioDeviceType (std::move (serverType));
    manager.initialise (0, 2, nullptr, true);
    ASSERT_NE (manager.getCurrentAudioDevice(), nullptr);
    ASSERT_EQ (manager.getCurrentAudioDeviceType(), "Card");

    app::DeviceTypeDefaults defaults (manager);
    server->running = true;

    // As the audio settings pick a type (the card closed first, sparing the framework's pause).
    manager.closeAudioDevice();
    manager.setCurrentAudioDeviceType ("Server", true);
    manager.dispatchPendingMessages();

    auto* device = manager.getCurrentAudioDevice();
    ASSERT_NE (device, nullptr) << "the output stays at none";
    EXPECT_EQ (device->getTypeName(), "Server");
    EXPECT_EQ (device->getName(), "system");
    EXPECT_EQ (device->getActiveOutputChannels().countNumberOfSetBits(), 2);
    // Taken as the musician's pick: it is what the settings file will hold.
    EXPECT_EQ (manager.createStateXml()->getStringAttribute ("audioOutputDeviceName"), "system");

    // Back to the card: its list was right, the framework opens it itself, nothing else happens.
    manager.closeAudioDevice();
    manager.setCurrentAudioDeviceType ("Card", true);
    manager.dispatchPendingMessages();
    ASSERT_NE (manager.getCurrentAudioDevice(), nullptr);
    EXPECT_EQ (manager.getCurrentAudioDevice()->getName(), "card");
}

#include "app/OutputDeviceWatch.h"
#include "tests/app/FakeAudioDevices.h"

#include <gtest/gtest.h>

namespace
{
using Status = app::OutputDeviceWatch::Status;

// A device manager whose one device type is a fake sound server, its device open and playing, and
// the watch on it. Time is the test's: every look at the device is given its moment.
struct OutputDeviceWatchTest : ::testing::Test
{
    apptest::FakeServerType* server = nullptr;
    juce::AudioDeviceManager manager;
    std::unique_ptr<app::OutputDeviceWatch> watch;
    double now = 1000.0;

    void SetUp() override
    {
        auto type = std::make_unique<apptest::FakeServerType> ("Fake server", juce::StringArray { "out" });
        server = type.get();
        // With a type of its own the manager makes none of the machine's.
        manager.addAudioDeviceType (std::move (type));
        manager.setCurrentAudioDeviceType ("Fake server", true);
        juce::AudioDeviceManager::AudioDeviceSetup setup;
        setup.outputDeviceName = "out";
        setup.sampleRate = 48000.0;
        setup.bufferSize = 2048;
        ASSERT_TRUE (manager.setAudioDeviceSetup (setup, true).isEmpty());
        watch = std::make_unique<app::OutputDeviceWatch> (manager);
        manager.dispatchPendingMessages();
    }

    apptest::FakeServerType::Device& device() { return *server->current(); }

    // Lets `ms` pass, the device playing its blocks meanwhile (or not), with a look every quarter second.
    void pass (double ms, bool playing)
    {
        for (double end = now + ms; now < end;)
        {
            now += app::OutputDeviceWatch::checkIntervalMs;
            if (playing && server->current() != nullptr)
                server->current()->pump (4);
            watch->check (now);
        }
    }

    // Looks at the device every 10 ms while the server stays down, until `count` attempts to open
    // it again were made: when it was taken for lost, and when each attempt came.
    std::pair<double, std::vector<double>> lossAndAttempts (int count)
    {
        double lostAt = -1.0;
        std::vector<double> attempts;
        for (int scans = server->scans; (int) attempts.size() < count;)
        {
            now += 10.0;
            watch->check (now);
            if (lostAt < 0.0 && watch->getStatus() == Status::lost)
                lostAt = now;
            if (server->scans != scans)
            {
                scans = server->scans;
                attempts.push_back (now);
            }
        }
        return { lostAt, attempts };
    }
};

TEST_F (OutputDeviceWatchTest, ADeviceThatStopsCallingBackIsReopenedOnceItsServerIsBack)
{
    pass (3000.0, true);
    EXPECT_EQ (watch->getStatus(), Status::open);

    // The server dies: the device's thread ends without a word. Not before it has been quiet a
    // while (a loaded machine may hold a block back) is it taken for gone; then it is closed and
    // opened again at growing intervals, never spinning: half a second, doubling to four.
    server->running = false;
    const double quietSince = now;
    const auto [lostAt, attempts] = lossAndAttempts (6);
    EXPECT_GE (lostAt - quietSince, app::OutputDeviceWatch::stallLimitMs (2048.0 / 48.0));
    EXPECT_LE (lostAt - quietSince, app::OutputDeviceWatch::stallLimitMs (2048.0 / 48.0) + 20.0);
    EXPECT_EQ (manager.getCurrentAudioDevice(), nullptr) << "the dead device is closed";
    const double expectedGaps[] = { 500.0, 1000.0, 2000.0, 4000.0, 4000.0, 4000.0 };
    double previous = lostAt;
    for (size_t i = 0; i < attempts.size(); ++i)
    {
        EXPECT_NEAR (attempts[i] - previous, expectedGaps[i], 10.0) << "attempt " << i;
        previous = attempts[i];
    }
    EXPECT_EQ (watch->getStatus(), Status::lost);

    // Back: the same device opens at the setup it had, and plays.
    server->running = true;
    pass (4500.0, true);
    ASSERT_NE (manager.getCurrentAudioDevice(), nullptr);
    EXPECT_EQ (manager.getCurrentAudioDevice()->getName(), "out");
    EXPECT_EQ (manager.getCurrentAudioDevice()->getCurrentSampleRate(), 48000.0);
    EXPECT_EQ (manager.getCurrentAudioDevice()->getCurrentBufferSizeSamples(), 2048);
    EXPECT_EQ (watch->getStatus(), Status::open);
    pass (5000.0, true);
    EXPECT_EQ (watch->getStatus(), Status::open) << "a playing device is left alone";
}

TEST_F (OutputDeviceWatchTest, ADeviceClosedUnderItsCallbackOrReportingAnErrorIsLost)
{
    // As JACK's device does when its server shuts down: the notice says so at once.
    pass (500.0, true);
    server->running = false;
    device().crash();
    EXPECT_EQ (watch->getStatus(), Status::lost);
    pass (250.0, false);
    EXPECT_EQ (manager.getCurrentAudioDevice(), nullptr);
    server->running = true;
    pass (1000.0, true);
    EXPECT_EQ (watch->getStatus(), Status::open);

    // An error the framework reports.
    device().reportError();
    pass (250.0, true);
    EXPECT_EQ (watch->getStatus(), Status::lost);
    pass (1000.0, true);
    EXPECT_EQ (watch->getStatus(), Status::open);
}

TEST_F (OutputDeviceWatchTest, TheMusiciansChoiceEndsTheWaitingAndQuietOutputsAreNoLoss)
{
    server->running = false;
    device().crash();
    pass (250.0, false);
    ASSERT_EQ (watch->getStatus(), Status::lost);

    // "<< none >>" picked in the audio settings while waiting: nothing is reopened behind it.
    juce::AudioDeviceManager::AudioDeviceSetup none;
    manager.setAudioDeviceSetup (none, true);
    pass (250.0, false);
    EXPECT_EQ (watch->getStatus(), Status::none);
    server->running = true;
    const int opens = server->opens;
    pass (10000.0, true);
    EXPECT_EQ (server->opens, opens);
    EXPECT_EQ (manager.getCurrentAudioDevice(), nullptr);

    // A device whose outputs lead nowhere (JACK ports unplugged) stops calling back by right.
    server->connectOutputs = false;
    juce::AudioDeviceManager::AudioDeviceSetup out;
    out.outputDeviceName = "out";
    ASSERT_TRUE (manager.setAudioDeviceSetup (out, true).isEmpty());
    pass (10000.0, false);
    EXPECT_EQ (watch->getStatus(), Status::none);
    EXPECT_NE (manager.getCurrentAudioDevice(), nullptr);
}
} // namespace

#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <atomic>

namespace app
{
// Notices when the audio device goes away on its own (its sound server restarted or crashed) and
// opens the same device again once it can. Gone is: the framework closed it, reported an error, or
// stopped calling back (a device thread that ended on a failed write) while outputs were
// connected. Then the device is closed and reopened with the setup it had, at growing intervals
// (half a second, doubling up to four seconds), until it opens; held notes go through that as
// through any device restart. A device the musician picks meanwhile, or "none", ends the waiting.
//
// The audio thread only counts its callbacks and marks starts, stops and errors; everything else
// is done on the message thread, a look every quarter of a second.
class OutputDeviceWatch : private juce::AudioIODeviceCallback,
                          private juce::Timer
{
public:
    explicit OutputDeviceWatch (juce::AudioDeviceManager&);
    ~OutputDeviceWatch() override;

    enum class Status
    {
        open,   // an output plays
        none,   // no device, or one with no output connected
        lost    // the device went away; waiting to open it again
    };
    // Message thread; cheap enough for every editor tick.
    Status getStatus() const;

    // One look at the device (the timer's), with the time in milliseconds on any steady clock.
    void check (double nowMs);

    static constexpr int checkIntervalMs = 250;
    static constexpr double firstRetryMs = 500.0, longestRetryMs = 4000.0;
    // How long a running device may go without calling back before it counts as gone: long
    // enough for a loaded machine, and for a few of the device's own blocks.
    static double stallLimitMs (double blockMs) { return juce::jmax (1500.0, 10.0 * blockMs); }

    // The wait before the retry after one that waited `previousMs` (0 for the first).
    static double nextRetryDelayMs (double previousMs);

private:
    void audioDeviceIOCallbackWithContext (const float* const* inputs, int numInputs, float* const* outputs, int numOutputs,
                                           int numSamples, const juce::AudioIODeviceCallbackContext&) override;
    void audioDeviceAboutToStart (juce::AudioIODevice*) override;
    void audioDeviceStopped() override;
    void audioDeviceError (const juce::String&) override;
    void timerCallback() override;

    void watchAnew (double nowMs);
    void lose (double nowMs);
    void retry (double nowMs);

    juce::AudioDeviceManager& manager;

    // Written by the device's threads, read by the message thread.
    std::atomic<juce::uint32> callbacks { 0 }, starts { 0 };
    std::atomic<bool> running { false }, errorReported { false };
    std::atomic<double> blockMs { 0.0 };

    // Message thread.
    juce::uint32 seenCallbacks = 0, seenStarts = 0;
    double progressMs = 0.0, stoppedSinceMs = -1.0;
    bool lost = false;
    juce::AudioDeviceManager::AudioDeviceSetup lostSetup;
    juce::String lostType, choiceWhenLost;
    double retryDelayMs = 0.0, retryAtMs = 0.0;

    JUCE_DECLARE_NON_COPYABLE (OutputDeviceWatch)
};
} // namespace app

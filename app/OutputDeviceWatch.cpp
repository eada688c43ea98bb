#include "app/OutputDeviceWatch.h"

#include "app/SavedDeviceChoice.h"

namespace app
{
namespace
{
// What the musician chose, as the device manager would store it: a pick in the audio settings
// changes it, opening the same device again does not.
juce::String chosenDevice (const juce::AudioDeviceManager& manager)
{
    const auto stored = manager.createStateXml();
    return SavedDeviceChoice::deviceSettings (stored.get());
}
} // namespace

OutputDeviceWatch::OutputDeviceWatch (juce::AudioDeviceManager& m) : manager (m)
{
    // Added after the player, so the device manager hands this one a buffer of its own to fill
    // (with silence) and mixes it in.
    manager.addAudioCallback (this);
    watchAnew (juce::Time::getMillisecondCounterHiRes());
    startTimer (checkIntervalMs);
}

OutputDeviceWatch::~OutputDeviceWatch()
{
    stopTimer();
    manager.removeAudioCallback (this);
}

double OutputDeviceWatch::nextRetryDelayMs (double previousMs)
{
    return previousMs <= 0.0 ? firstRetryMs : juce::jmin (longestRetryMs, previousMs * 2.0);
}

void OutputDeviceWatch::audioDeviceIOCallbackWithContext (const float* const*, int, float* const* outputs, int numOutputs,
                                                          int numSamples, const juce::AudioIODeviceCallbackContext&)
{
    for (int channel = 0; channel < numOutputs; ++channel)
        if (outputs[channel] != nullptr)
            juce::FloatVectorOperations::clear (outputs[channel], numSamples);
    callbacks.fetch_add (1, std::memory_order_relaxed);
}

void OutputDeviceWatch::audioDeviceAboutToStart (juce::AudioIODevice* device)
{
    const double rate = device->getCurrentSampleRate();
    blockMs.store (rate > 0.0 ? 1000.0 * device->getCurrentBufferSizeSamples() / rate : 0.0, std::memory_order_relaxed);
    starts.fetch_add (1, std::memory_order_relaxed);
    running.store (true, std::memory_order_relaxed);
}

void OutputDeviceWatch::audioDeviceStopped()
{
    running.store (false, std::memory_order_relaxed);
}

void OutputDeviceWatch::audioDeviceError (const juce::String&)
{
    errorReported.store (true, std::memory_order_relaxed);
}

void OutputDeviceWatch::timerCallback()
{
    check (juce::Time::getMillisecondCounterHiRes());
}

OutputDeviceWatch::Status OutputDeviceWatch::getStatus() const
{
    if (lost)
        return Status::lost;
    auto* device = manager.getCurrentAudioDevice();
    if (device == nullptr)
        return Status::none;
    // Closed by the framework on its own (a JACK server gone): the next look makes it official.
    if (! device->isOpen())
        return Status::lost;
    return device->getActiveOutputChannels().isZero() ? Status::none : Status::open;
}

void OutputDeviceWatch::watchAnew (double nowMs)
{
    seenCallbacks = callbacks.load (std::memory_order_relaxed);
    seenStarts = starts.load (std::memory_order_relaxed);
    progressMs = nowMs;
    stoppedSinceMs = -1.0;
    errorReported.store (false, std::memory_order_relaxed);
}

void OutputDeviceWatch::check (double nowMs)
{
    auto* device = manager.getCurrentAudioDevice();
    if (lost)
    {
        if (device != nullptr || chosenDevice (manager) != choiceWhenLost)
        {
            // Another device was picked (or none): that is the musician's to say.
            lost = false;
            watchAnew (nowMs);
            return;
        }
        if (nowMs >= retryAtMs)
            retry (nowMs);
        return;
    }
    if (device == nullptr)
    {
        watchAnew (nowMs);
        return;
    }

    const auto count = callbacks.load (std::memory_order_relaxed);
    const auto started = starts.load (std::memory_order_relaxed);
    if (count != seenCallbacks || started != seenStarts)
    {
        seenCallbacks = count;
        seenStarts = started;
        progressMs = nowMs;
    }

    bool gone = ! device->isOpen() || errorReported.exchange (false, std::memory_order_relaxed);
    if (running.load (std::memory_order_relaxed))
    {
        stoppedSinceMs = -1.0;
        // With no output connected a device may rightly stop calling back (JACK does).
        if (! device->getActiveOutputChannels().isZero()
            && nowMs - progressMs >= stallLimitMs (blockMs.load (std::memory_order_relaxed)))
            gone = true;
    }
    else
    {
        // The manager stops and starts a device within one call of its own; a device that stays
        // stopped over two looks stopped on its own.
        if (stoppedSinceMs < 0.0)
            stoppedSinceMs = nowMs;
        else
            gone = true;
    }
    if (gone)
        lose (nowMs);
}

void OutputDeviceWatch::lose (double nowMs)
{
    lostSetup = manager.getAudioDeviceSetup();
    lostType = manager.getCurrentAudioDeviceType();
    choiceWhenLost = chosenDevice (manager);
    manager.closeAudioDevice();
    lost = true;
    retryDelayMs = nextRetryDelayMs (0.0);
    retryAtMs = nowMs + retryDelayMs;
}

void OutputDeviceWatch::retry (double nowMs)
{
    // The type's list of devices was made while the device was there, or while it was gone: a
    // server that is back may offer it under the same name only in a new list.
    for (auto* type : manager.getAvailableDeviceTypes())
        if (type->getTypeName() == lostType)
            type->scanForDevices();

    auto setup = lostSetup;
    const auto error = manager.setAudioDeviceSetup (setup, false);
    if (error.isEmpty() && manager.getCurrentAudioDevice() != nullptr)
    {
        lost = false;
        watchAnew (nowMs);
        return;
    }
    retryDelayMs = nextRetryDelayMs (retryDelayMs);
    retryAtMs = nowMs + retryDelayMs;
}
} // namespace app

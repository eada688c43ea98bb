#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <algorithm>
#include <vector>

namespace apptest
{
// A device type standing for a sound server the test starts and stops: while it is down it lists
// no devices and opens none (as JACK's type does). Its devices are driven by hand: `pump` plays
// blocks on the calling thread, `crash` closes a device from under its callback as JACK's shutdown
// does.
class FakeServerType : public juce::AudioIODeviceType
{
public:
    class Device : public juce::AudioIODevice
    {
    public:
        Device (FakeServerType& t, const juce::String& name) : juce::AudioIODevice (name, t.getTypeName()), type (t) {}
        ~Device() override
        {
            close();
            type.forget (this);
        }

        juce::StringArray getOutputChannelNames() override { return { "left", "right" }; }
        juce::StringArray getInputChannelNames() override { return {}; }
        juce::Array<double> getAvailableSampleRates() override { return { 44100.0, 48000.0 }; }
        juce::Array<int> getAvailableBufferSizes() override { return { 512, 1024, 2048 }; }
        int getDefaultBufferSize() override { return 512; }

        juce::String open (const juce::BigInteger&, const juce::BigInteger& outputs, double rate, int size) override
        {
            ++type.opens;
            if (! type.running)
                return "server not running";
            sampleRate = rate > 0.0 ? rate : 44100.0;
            bufferSize = size > 0 ? size : 512;
            activeOutputs = type.connectOutputs ? outputs : juce::BigInteger();
            isOpenNow = true;
            return {};
        }
        void close() override
        {
            stop();
            isOpenNow = false;
        }
        bool isOpen() override { return isOpenNow; }
        void start (juce::AudioIODeviceCallback* newCallback) override
        {
            if (! isOpenNow || newCallback == callback)
                return;
            if (newCallback != nullptr)
                newCallback->audioDeviceAboutToStart (this);
            auto* old = callback;
            callback = newCallback;
            if (old != nullptr)
                old->audioDeviceStopped();
        }
        void stop() override { start (nullptr); }
        bool isPlaying() override { return callback != nullptr; }
        juce::String getLastError() override { return {}; }
        int getCurrentBufferSizeSamples() override { return bufferSize; }
        double getCurrentSampleRate() override { return sampleRate; }
        int getCurrentBitDepth() override { return 32; }
        juce::BigInteger getActiveOutputChannels() const override { return activeOutputs; }
        juce::BigInteger getActiveInputChannels() const override { return {}; }
        int getOutputLatencyInSamples() override { return 0; }
        int getInputLatencyInSamples() override { return 0; }

        // Plays `blocks` blocks through the callback, as the device's thread would.
        void pump (int blocks)
        {
            std::vector<float> left ((size_t) bufferSize), right ((size_t) bufferSize);
            float* outputs[] = { left.data(), right.data() };
            for (int i = 0; i < blocks && callback != nullptr; ++i)
                callback->audioDeviceIOCallbackWithContext (nullptr, 0, outputs, 2, bufferSize, {});
        }
        // The framework reports an error from the device's thread.
        void reportError()
        {
            if (callback != nullptr)
                callback->audioDeviceError ("the server hung up");
        }
        // The server went away and the device closed itself, telling its callback it stopped.
        void crash()
        {
            auto* old = callback;
            callback = nullptr;
            isOpenNow = false;
            if (old != nullptr)
                old->audioDeviceStopped();
        }

    private:
        FakeServerType& type;
        juce::AudioIODeviceCallback* callback = nullptr;
        bool isOpenNow = false;
        double sampleRate = 44100.0;
        int bufferSize = 512;
        juce::BigInteger activeOutputs;
    };

    FakeServerType (const juce::String& name, juce::StringArray outputNames)
        : juce::AudioIODeviceType (name), names (std::move (outputNames))
    {
    }

    void scanForDevices() override
    {
        ++scans;
        listed = running ? names : juce::StringArray();
    }
    juce::StringArray getDeviceNames (bool wantInputNames) const override { return wantInputNames ? juce::StringArray() : listed; }
    int getDefaultDeviceIndex (bool) const override { return 0; }
    int getIndexOfDevice (juce::AudioIODevice* device, bool asInput) const override
    {
        return device == nullptr || asInput ? -1 : listed.indexOf (device->getName());
    }
    bool hasSeparateInputsAndOutputs() const override { return true; }
    juce::AudioIODevice* createDevice (const juce::String& outputName, const juce::String&) override
    {
        if (! listed.contains (outputName))
            return nullptr;
        auto* device = new Device (*this, outputName);
        devices.push_back (device);
        return device;
    }

    // The newest device this type made that still exists.
    Device* current() const { return devices.empty() ? nullptr : devices.back(); }

    bool running = true;          // the server answers
    bool connectOutputs = true;   // a device opens with its outputs connected
    int opens = 0, scans = 0;

private:
    void forget (Device* device) { devices.erase (std::remove (devices.begin(), devices.end(), device), devices.end()); }

    juce::StringArray names, listed;
    std::vector<Device*> devices;
};
} // namespace apptest

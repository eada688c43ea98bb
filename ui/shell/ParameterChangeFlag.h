#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace ui
{
// Notes that some parameter of a processor changed, so a timer can act only when something did.
// Listens from construction to destruction.
class ParameterChangeFlag : private juce::AudioProcessorListener
{
public:
    explicit ParameterChangeFlag (juce::AudioProcessor& processor);
    ~ParameterChangeFlag() override;

    // True when a parameter changed since the last call; clears the flag.
    bool takeChange() noexcept { return changed.exchange (false, std::memory_order_relaxed); }

private:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override
    {
        changed.store (true, std::memory_order_relaxed);
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    juce::AudioProcessor& processor;
    std::atomic<bool> changed { false };
};
} // namespace ui

#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <memory>

namespace ui
{
// The raw values of the 32 modulation slots of one parameter tree, looked up by id once and
// shared by every knob of that tree: refreshing about 150 knobs 30 times a second reads them
// through these pointers instead of searching the tree by id.
class ModSlotValues
{
public:
    static constexpr int numSlots = 32;

    // The shared table of this tree, built on first use and kept while anyone holds it.
    static std::shared_ptr<const ModSlotValues> of (juce::AudioProcessorValueTreeState& tree);

    explicit ModSlotValues (juce::AudioProcessorValueTreeState& tree);

    // Source and destination as the integers every reader takes (truncated), amount raw.
    int source (int slot) const noexcept { return (int) sources[(size_t) slot]->load (std::memory_order_relaxed); }
    int destination (int slot) const noexcept { return (int) destinations[(size_t) slot]->load (std::memory_order_relaxed); }
    float amount (int slot) const noexcept { return amounts[(size_t) slot]->load (std::memory_order_relaxed); }

private:
    std::array<std::atomic<float>*, numSlots> sources {}, destinations {}, amounts {};
};
} // namespace ui

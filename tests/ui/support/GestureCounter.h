#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>
#include <vector>

namespace uitest
{
// Listens to every parameter of a processor and counts, per parameter index, the gestures begun
// and ended and the value changes sent to the host.
class GestureCounter : private juce::AudioProcessorParameter::Listener
{
public:
    struct Counts
    {
        int begins = 0, ends = 0, changes = 0;
    };

    explicit GestureCounter (juce::AudioProcessor& processor);
    ~GestureCounter() override;

    Counts at (int index) const;
    // Sums over every parameter.
    Counts total() const;
    // Indices that received anything, in index order.
    std::vector<int> touched() const;
    // Indices of the value changes in the order they arrived.
    const std::vector<int>& changeOrder() const noexcept { return order; }
    void reset()
    {
        counts.clear();
        order.clear();
    }

private:
    void parameterValueChanged (int index, float) override
    {
        ++counts[index].changes;
        order.push_back (index);
    }
    void parameterGestureChanged (int index, bool starting) override
    {
        ++(starting ? counts[index].begins : counts[index].ends);
    }

    juce::AudioProcessor& processor;
    std::map<int, Counts> counts;
    std::vector<int> order;
};
} // namespace uitest

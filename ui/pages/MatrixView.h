#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

namespace ui
{
class ModSlotValues;

// The modulation matrix page. Until its rows are built it shows its outline and name; it already
// tracks the slots so the main view repaints it only when a slot's routing changed.
class MatrixView : public juce::Component
{
public:
    static constexpr int numSlots = 32;

    explicit MatrixView (juce::AudioProcessorValueTreeState& tree);
    ~MatrixView() override;

    // Called by the main view's timer while the page shows: repaints when the source or the
    // destination of any slot differs from the last call. True when it repainted.
    bool refresh();

    void paint (juce::Graphics&) override;

private:
    std::shared_ptr<const ModSlotValues> slots;
    std::array<int, numSlots> sources {}, destinations {};
};
} // namespace ui

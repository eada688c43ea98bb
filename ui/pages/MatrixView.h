#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

namespace ui
{
class ModSlotValues;

// The modulation matrix page: the 32 slots in two columns of 16, each row a source box, a
// destination box, a bipolar amount slider and "CLR". The main view's timer calls `refresh`, which
// repaints the page (its row numbers) only when a slot's routing changed.
class MatrixView : public juce::Component
{
public:
    static constexpr int numSlots = 32;

    // One slot's controls; the attachments are declared last so they go first.
    struct Row
    {
        juce::ComboBox source, destination;
        juce::Slider amount;
        juce::TextButton clear;
        std::unique_ptr<juce::ComboBoxParameterAttachment> sourceAttachment, destinationAttachment;
        std::unique_ptr<juce::SliderParameterAttachment> amountAttachment;
    };

    explicit MatrixView (juce::AudioProcessorValueTreeState& tree);
    ~MatrixView() override;

    // "CLR": the slot's source, destination and amount to 0, in that order.
    void clearSlot (int slot);

    // Called by the main view's timer while the page shows: repaints when the source or the
    // destination of any slot differs from the last call. True when it repainted.
    bool refresh();

    Row& getRow (int slot) noexcept { return rows[(size_t) slot]; }
    // The area of slot `slot`'s row in view coordinates, as the layout places it.
    juce::Rectangle<int> rowBounds (int slot) const;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void buildRow (int slot);

    juce::AudioProcessorValueTreeState& tree;
    std::shared_ptr<const ModSlotValues> slots;
    std::array<int, numSlots> sources {}, destinations {};
    std::array<Row, numSlots> rows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MatrixView)
};
} // namespace ui

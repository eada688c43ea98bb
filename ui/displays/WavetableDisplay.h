#pragma once

#include "ui/kit/ModSlotValues.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <memory>

class SylvorProcessor;

namespace sv
{
struct Wavetable;
}

namespace ui
{
// The table one oscillator plays, as a stack of 22 frames in depth, coloured by how near each is
// to the oscillator's position. While the oscillator is on, the frame it plays glows over a fill
// that swells with the output level, a magenta frame shows where modulation takes the position,
// and a white playhead runs along the frame while a voice sounds, faster when louder. Takes dropped audio files and
// imports the first as the oscillator's user table; a failed import shows its error until the next
// drop. A double-click asks for the wavetable editor.
//
// The stack, the costly part, is rendered into an image kept until the table (any new install),
// the position, the on state, the modulation, the size or the pixel scale changes; each tick draws
// only the fill, glow and playhead over it. With no voice sounding nothing moves, and a tick
// repaints only on a change.
class WavetableDisplay : public juce::Component,
                         public juce::FileDragAndDropTarget,
                         public juce::SettableTooltipClient,
                         public juce::Timer
{
public:
    static constexpr int timerIntervalMs = 25;
    static constexpr int stackFrames = 22;

    WavetableDisplay (SylvorProcessor& processor, int oscillator);
    ~WavetableDisplay() override;

    // "<table name>  k/n": the frame nearest the position, counted from 1, of n frames.
    static juce::String captionText (const sv::Wavetable& table, float position);
    // The level 0..1 that brightens the fill and speeds the playhead: twice the output peak, a
    // peak that is negative or not finite counting as silence.
    static float levelFromPeak (float peak) noexcept;
    // The playhead phase one tick later, kept in [0, 1): a crawl when quiet, faster when loud.
    static double advancePlayhead (double phase, float peak) noexcept;
    // True for the audio files the importer takes, by extension in any case: wav, aif, aiff, flac.
    static bool isImportableFile (const juce::String& path);

    // The table the oscillator plays now (null when none).
    const sv::Wavetable* currentTable() const noexcept;
    bool isOn() const noexcept;

    // On with a voice sounding: advances the playhead and repaints. Else repaints only when what
    // it shows (or, while on, the output level) changed.
    void timerCallback() override;
    void paint (juce::Graphics&) override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray& files, int x, int y) override;
    void fileDragExit (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

    // How often the frame stack has been rendered into its image.
    int getStackRenders() const noexcept { return stackRenders; }

    std::function<void()> onDoubleClick;
    SylvorProcessor& processor;
    const int oscillator;
    double playheadPhase = 0.0;
    bool dropHover = false;
    juce::String status;   // the last import's error; empty after a success

private:
    // What the stack image depends on, besides size and scale.
    struct Shown
    {
        const sv::Wavetable* table = nullptr;
        float position = 0.0f;
        bool on = false;
        float modulation = 0.0f;
        int modulationSlots = 0;

        bool operator== (const Shown& o) const noexcept
        {
            return table == o.table && position == o.position && on == o.on && modulation == o.modulation
                   && modulationSlots == o.modulationSlots;
        }
        bool operator!= (const Shown& o) const noexcept { return ! (*this == o); }
    };

    Shown readShown() const;
    // Keeps the shown user table alive, so that a later install can never reuse its address.
    void holdTable (const sv::Wavetable* table);
    void renderStack (const Shown& shown, float scale);
    void paintLive (juce::Graphics& g, const Shown& shown);
    // Where the caption (top right) and the import error (bottom left) go.
    juce::Rectangle<float> captionArea() const;

    const std::atomic<float>& onValue;
    const std::atomic<float>& tableValue;
    const std::atomic<float>& positionValue;
    const int positionIndex;

    Shown shownInStack, shownAtTick;
    float levelAtTick = 0.0f;
    std::shared_ptr<const sv::Wavetable> heldTable;
    juce::Image stack;
    float stackScale = 0.0f;
    int stackRenders = 0;
    juce::Path framePath, fillPath;

    // Held so that the tree's shared slot table outlives every tick: the modulation sums a tick
    // reads never build it anew.
    std::shared_ptr<const ModSlotValues> slotValues;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WavetableDisplay)
};
} // namespace ui

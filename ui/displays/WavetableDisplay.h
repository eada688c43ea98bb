#pragma once

#include "ui/parameters/ModSlotValues.h"
#include "ui/render/FrameTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cmath>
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
// the position, the on state, the modulation, the size or the pixel scale changes. The fill, the
// glowing frame and the caption join it in a second image, rendered again only when the level
// that brightens them moves by a step of 1/32 (finer steps cannot be told apart); while the level
// holds within a step, a sounding tick repaints only the boxes the playhead leaves and reaches.
// With no voice sounding nothing moves, and a tick repaints only on a change.
class WavetableDisplay : public juce::Component,
                         public juce::FileDragAndDropTarget,
                         public juce::SettableTooltipClient,
                         public FrameTimer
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
    // Copies the stack and draws the fill, the glowing frame and the caption over it at a level.
    void renderLit (const Shown& shown, float shade, float scale);
    void paintLive (juce::Graphics& g, const Shown& shown, float shade);
    // The playhead dot over the frame at a phase and level, and the box its halo covers (empty
    // while nothing is drawn).
    void paintPlayhead (juce::Graphics& g, const Shown& shown, float level);
    juce::Rectangle<int> playheadArea (const Shown& shown, double phase, float level);
    juce::Point<float> playheadAt (const Shown& shown, double phase);
    static float shadeOf (float level) noexcept { return std::round (level * 32.0f) / 32.0f; }
    // Where the caption (top right) and the import error (bottom left) go.
    juce::Rectangle<float> captionArea() const;

    const std::atomic<float>& onValue;
    const std::atomic<float>& tableValue;
    const std::atomic<float>& positionValue;
    const int positionIndex;

    Shown shownInStack, shownAtTick, shownInLit;
    float levelAtTick = 0.0f;
    std::shared_ptr<const sv::Wavetable> heldTable;
    juce::Image stack, lit;
    float stackScale = 0.0f, litShade = -1.0f;
    int stackRenders = 0, stackInLit = -1;
    // Where the playhead was last asked to be drawn (empty: the whole view was).
    juce::Rectangle<int> playheadAtTick;
    juce::Path framePath, fillPath;

    // Held so that the tree's shared slot table outlives every tick: the modulation sums a tick
    // reads never build it anew.
    std::shared_ptr<const ModSlotValues> slotValues;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WavetableDisplay)
};
} // namespace ui

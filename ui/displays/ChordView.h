#pragma once

#include "core/MusicTables.h"
#include "ui/render/FrameTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>

class SylvorProcessor;

namespace ui
{
// A three-octave keyboard showing the chord that chord memory plays for every key, from its first
// C: the chord's keys lit (cyan white keys, magenta black keys) while chord memory is on, dim while
// it is off, with the chord's name and notes above and a hint below. Its 66 ms timer repaints only
// when "chord_on", the chord type or the spread changed.
class ChordView : public juce::Component, public FrameTimer
{
public:
    static constexpr int timerIntervalMs = 66;
    static constexpr int numKeys = 36;

    explicit ChordView (SylvorProcessor& processor);
    ~ChordView() override;

    // The chord's notes as semitones above the played key: the intervals of the type, those at
    // odd positions raised by spread octaves.
    static ChordShape chordNotes (int type, int spread);
    // "Minor   C  D#  G": the type's name (clamped to the list), three spaces, then the note names
    // of the chord played from middle C, two spaces apart; notes above 127 have no name.
    static juce::String headerText (int type, int spread);
    static juce::String hintText (bool on);

    void timerCallback() override;

    bool isChordOn() const noexcept { return on; }
    const juce::String& getHeader() const noexcept { return header; }
    // Whether key k (0..35 from the first C) belongs to the chord.
    bool isKeyLit (int key) const noexcept { return key >= 0 && key < numKeys && lit[(size_t) key]; }

    void paint (juce::Graphics&) override;

private:
    // Reads the three parameters; true when any differs from what is shown.
    bool readParameters();

    SylvorProcessor& processor;
    const std::atomic<float>& onValue;
    const std::atomic<float>& typeValue;
    const std::atomic<float>& spreadValue;
    bool on = false;
    int type = -1, spread = -1;
    juce::String header;
    std::array<bool, numKeys> lit {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChordView)
};
} // namespace ui

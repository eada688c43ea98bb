#pragma once

#include "ui/render/FrameTimer.h"
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <vector>

class SylvorProcessor;

namespace ui
{
// A scrolling piano roll of the notes the arpeggiator plays: each time the newest sounding note
// changes (or sounds again after a pause) it is appended, up to the last 32. Black-key rows are
// shaded, older notes fade from cyan towards magenta, and the newest glows while a note sounds.
// Its 16 ms timer repaints only when what it draws changed.
class ArpView : public juce::Component, public FrameTimer
{
public:
    static constexpr int maxHistory = 32;
    static constexpr int timerIntervalMs = 16;

    explicit ArpView (SylvorProcessor& processor);
    ~ArpView() override;

    // One timer step of the history with the newest sounding note (-1 when none sounds): a note
    // that differs from `lastNote` is appended (the oldest dropped beyond 32) and becomes
    // `lastNote`; silence resets `lastNote`, so the same key struck again is appended again.
    // True when the history changed.
    static bool advanceHistory (std::vector<int>& history, int& lastNote, int newestSounding);

    // The line shown while nothing has been played yet.
    static juce::String emptyText (bool arpOn);

    // Reads the sounding notes and repaints when the history, whether a note sounds or "arp_on" changed.
    void timerCallback() override;

    const std::vector<int>& getHistory() const noexcept { return history; }
    int getLastNote() const noexcept { return lastNote; }

    void paint (juce::Graphics&) override;

private:
    SylvorProcessor& processor;
    std::vector<int> history;
    int lastNote = -1;
    const std::atomic<float>& arpOnValue;
    bool sounding = false;
    bool arpOn = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ArpView)
};
} // namespace ui

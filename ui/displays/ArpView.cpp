/*
 * Keeps a bounded history of the newest sounding note, polled from the processor's atomics on a
 * timer, and paints it as a piano roll. Each tick reads the first entry of the processor's
 * sounding-note list and the arp-on parameter, feeds the note through advanceHistory, and repaints
 * only if the history, the sounding state or the arp flag moved. paint scales the rows to the span
 * of notes in the history, with two spare rows above and below, and the columns to maxHistory
 * slots, so the roll fills the screen whatever range was played.
 */
#include "ui/displays/ArpView.h"

#include "core/Parameters.h"
#include "processor/SylvorProcessor.h"
#include "ui/look/Fonts.h"
#include "ui/look/Glow.h"
#include "ui/look/KernedText.h"
#include "ui/look/Palette.h"
#include "ui/look/Surfaces.h"
#include "ui/parameters/NoteNames.h"

#include <algorithm>

namespace ui
{
namespace
{
// Tests bit (note mod 12) of a constant mask; the second modulo keeps negative notes in 0..11,
// e.g. note -1 gives (-1 + 12) % 12 = 11.
bool isBlackKey (int note) noexcept { return ((0x54A >> (((note % 12) + 12) % 12)) & 1) != 0; }
} // namespace

ArpView::ArpView (SylvorProcessor& p) : processor (p), arpOnValue (*p.rawValues[(size_t) ParamIndex::arpOn])
{
    // Room for the entry appended before the oldest is dropped: ticks never allocate.
    history.reserve (maxHistory + 1);
    // Seeded before the first tick so the empty-state text matches the parameter from the first
    // paint; the 0.5 threshold reads the float as a switch.
    arpOn = arpOnValue.load (std::memory_order_relaxed) > 0.5f;
    startTimer (timerIntervalMs);
}

ArpView::~ArpView() { stopTimer(); }

bool ArpView::advanceHistory (std::vector<int>& history, int& lastNote, int newestSounding)
{
    // Silence clears lastNote but leaves the history, so the roll keeps showing what played and
    // the next note, even the same one, is appended.
    if (newestSounding < 0)
    {
        lastNote = -1;
        return false;
    }
    if (newestSounding == lastNote)
        return false;
    history.push_back (newestSounding);
    // Pushing before erasing lets size reach maxHistory + 1 at most, which the reserved capacity
    // covers; e.g. the 33rd note arrives, then the first is dropped.
    if ((int) history.size() > maxHistory)
        history.erase (history.begin());
    lastNote = newestSounding;
    return true;
}

juce::String ArpView::emptyText (bool on)
{
    return on ? "Hold a chord to start the pattern" : "Turn the arp on and hold a chord";
}

void ArpView::timerCallback()
{
    // The count is the audio thread's; the list it describes never holds more than eight.
    const int count = juce::jlimit (0, SynthEngine::maxHeldNotes, processor.soundingNoteCount.load (std::memory_order_relaxed));
    // Only the list's first slot is read, as the newest note; a value outside the MIDI range
    // 0..127 counts as silence, the same as an empty list.
    int newest = -1;
    if (count > 0)
    {
        const int note = processor.soundingNotes[0].load (std::memory_order_relaxed);
        newest = note >= 0 && note <= 127 ? note : -1;
    }

    const bool changed = advanceHistory (history, lastNote, newest);
    const bool nowSounding = newest >= 0;
    const bool nowOn = arpOnValue.load (std::memory_order_relaxed) > 0.5f;
    // Each condition matters: a held repeat changes nothing, but sound starting or stopping
    // toggles the glow, and the arp flag changes the empty text.
    if (changed || nowSounding != sounding || nowOn != arpOn)
    {
        sounding = nowSounding;
        arpOn = nowOn;
        repaint();
    }
}

void ArpView::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    drawDisplayScreen (g, getLocalBounds().toFloat());

    if (history.empty())
    {
        g.setColour (Palette::textDim);
        drawKernedText (g, emptyText (arpOn), getLocalBounds().toFloat(), juce::Justification::centred, 11.0f, 0.2f, true);
        return;
    }

    const auto [lowest, highest] = std::minmax_element (history.begin(), history.end());
    const int lo = *lowest, hi = *highest;
    // Rows cover the history's span plus two spare notes on each side: lo 60 and hi 64 give bottom
    // 58 and 9 rows, notes 58..66.
    const int bottom = lo - 2;
    const int rows = hi - lo + 5;
    // Float sizes: whole-pixel rows and columns would leave an empty band at the top and right.
    const float rollH = std::max (0.0f, h - 32.0f), rowH = rollH / (float) rows;
    const float rollW = std::max (0.0f, w - 28.0f), colW = rollW / (float) maxHistory;
    // A note's row top, counted up from the roll's bottom edge at 16 + rollH, so note `bottom`
    // fills the lowest row.
    const auto rowTop = [&] (int note) { return 16.0f + rollH - (float) (note - bottom + 1) * rowH; };

    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x40));
    for (int n = bottom; n <= hi + 2; ++n)
        if (isBlackKey (n))
            g.fillRect (juce::Rectangle<float> (14.0f, rowTop (n), rollW, rowH));

    const int size = (int) history.size();
    for (int i = 0; i < size; ++i)
    {
        // Age 0 is the newest entry; hue follows the position i, opacity the age, e.g. age 0 gets
        // 0.85 and age 31 about 0.19.
        const int age = size - 1 - i;
        const auto colour = Palette::cyan.interpolatedWith (Palette::magenta, (float) i / (float) maxHistory);
        g.setColour (alpha (colour, 0.85f * (1.0f - 0.8f * (float) age / (float) maxHistory)));
        const juce::Rectangle<float> cell (14.0f + (float) i * colW, rowTop (history[(size_t) i]), colW - 2.0f, rowH - 1.0f);
        g.fillRoundedRectangle (cell, 2.0f);
        // The newest cell keeps its place after release but loses its glow until a note sounds
        // again.
        if (age == 0 && sounding)
            drawGlowDot (g, cell.getCentre(), juce::Colours::white, 3.0f);
    }

    g.setColour (Palette::textDim);
    g.setFont (makeMonoFont (10.0f));
    const juce::Rectangle<float> labels (6.0f, 4.0f, std::max (0.0f, w - 12.0f), std::max (0.0f, h - 8.0f));
    // The labels name the highest and lowest notes actually in the history, not the spare rows
    // around them.
    g.drawText (noteName (hi), labels, juce::Justification::topLeft, false);
    g.drawText (noteName (lo), labels, juce::Justification::bottomLeft, false);
}
} // namespace ui

/*
 * Shows the chord that chord memory plays as lit keys on a three-octave keyboard, from parameters
 * polled on a timer. readParameters compares the clamped on, type and spread values with those
 * shown; when the type or spread moved it rebuilds the header string and the lit-key table once,
 * so paint only reads cached state. paint draws the white keys first and the black keys over them,
 * placing each by the count of white keys to its left, then the header above and the hint below.
 */
#include "ui/displays/ChordView.h"

#include "core/Parameters.h"
#include "processor/SylvorProcessor.h"
#include "ui/look/KernedText.h"
#include "ui/look/Palette.h"
#include "ui/look/Surfaces.h"
#include "ui/parameters/NoteNames.h"

#include <algorithm>

namespace ui
{
namespace
{
constexpr int whiteKeys = 21;
const juce::Colour whiteKeyColour { 0xFF151A2E };
const juce::Colour blackKeyColour { 0xFF020308 };

// Position of each pitch class among the white keys of its octave; black keys take the number of
// white keys to their left.
constexpr int whitesLeftOf[12] = { 0, 1, 1, 2, 2, 3, 4, 4, 5, 5, 6, 6 };
constexpr bool blackKey[12] = { false, true, false, true, false, false, true, false, true, false, true, false };

// Keeps a chord type within the indices of the chord-type parameter's choices, so a stray value
// from the atomic cannot index past the list.
int clampedType (int type)
{
    const int count = (int) parameterTable()[(size_t) ParamIndex::chordType].choices.size();
    return juce::jlimit (0, count - 1, type);
}
} // namespace

ChordView::ChordView (SylvorProcessor& p)
    : processor (p),
      onValue (*p.rawValues[(size_t) ParamIndex::chordOn]),
      typeValue (*p.rawValues[(size_t) ParamIndex::chordType]),
      spreadValue (*p.rawValues[(size_t) ParamIndex::chordSpread])
{
    readParameters();
    startTimer (timerIntervalMs);
}

ChordView::~ChordView() { stopTimer(); }

ChordShape ChordView::chordNotes (int chordType, int chordSpread)
{
    auto notes = chordIntervals (chordType);
    // Odd positions (second, fourth and so on) are raised by whole octaves of spread; e.g. with
    // spread 1 an interval of 4 at index 1 becomes 16.
    for (int i = 1; i < notes.count; i += 2)
        notes.intervals[i] += chordSpread * 12;
    return notes;
}

juce::String ChordView::headerText (int chordType, int chordSpread)
{
    const int t = clampedType (chordType);
    juce::String text = parameterTable()[(size_t) ParamIndex::chordType].choices[(size_t) t].label + "   ";
    // Notes are named from middle C (60), so the header lists the chord's pitch classes as played
    // from C.
    for (const int offset : chordNotes (t, chordSpread))
        text << pitchClassName (offset + 60) << "  ";
    return text.trim();
}

juce::String ChordView::hintText (bool chordOn)
{
    return chordOn ? "Every key you press plays this chord" : "Turn chord memory on to play this with one finger";
}

bool ChordView::readParameters()
{
    const bool nowOn = onValue.load (std::memory_order_relaxed) > 0.5f;
    const int nowType = clampedType ((int) typeValue.load (std::memory_order_relaxed));
    const int nowSpread = juce::jlimit (0, 2, (int) spreadValue.load (std::memory_order_relaxed));
    // Nothing moved: no rebuild and no repaint.
    if (nowOn == on && nowType == type && nowSpread == spread)
        return false;

    on = nowOn;
    // Only type and spread decide the notes, so toggling chord_on alone just recolours; both start
    // at -1, so the constructor's first call always rebuilds.
    if (nowType != type || nowSpread != spread)
    {
        type = nowType;
        spread = nowSpread;
        header = headerText (type, spread);
        lit.fill (false);
        // Offsets outside the 36 drawn keys are skipped rather than written past the array.
        for (const int offset : chordNotes (type, spread))
            if (offset >= 0 && offset < numKeys)
                lit[(size_t) offset] = true;
    }
    return true;
}

void ChordView::timerCallback()
{
    if (readParameters())
        repaint();
}

void ChordView::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    drawDisplayScreen (g, getLocalBounds().toFloat());

    const float keysW = std::max (0.0f, w - 24.0f);
    const float kw = keysW / (float) whiteKeys;
    const float kh = std::max (0.0f, h - 60.0f);

    for (int key = 0; key < numKeys; ++key)
    {
        const int pc = key % 12;
        if (blackKey[pc])
            continue;
        // Octave times seven plus the white keys before this one in its octave; e.g. key 16
        // (octave 1, pitch class 4) sits 7 + 2 = 9 key widths right of the 12 px margin.
        const float x = 12.0f + (float) (key / 12 * 7 + whitesLeftOf[pc]) * kw;
        g.setColour (whiteKeyColour);
        g.fillRoundedRectangle (x, 30.0f, kw - 2.0f, kh, 3.0f);
        if (lit[(size_t) key])
        {
            g.setColour ((on ? Palette::cyan : Palette::textDim).withAlpha ((juce::uint8) 0xCC));
            g.fillRoundedRectangle (x, 30.0f + 0.65f * kh, kw - 2.0f, 0.35f * kh, 3.0f);
        }
    }

    const float bw = 0.62f * kw, bh = 0.6f * kh;
    for (int key = 0; key < numKeys; ++key)
    {
        const int pc = key % 12;
        if (! blackKey[pc])
            continue;
        // A black key takes the same white count as its right neighbour's left edge, shifted left
        // by 0.32 of a width; at 0.62 wide it sits nearly centred on that line.
        const float x = (float) (key / 12 * 7 + whitesLeftOf[pc]) * kw + 12.0f - 0.32f * kw;
        g.setColour (blackKeyColour);
        g.fillRoundedRectangle (x, 30.0f, bw, bh, 2.5f);
        if (lit[(size_t) key])
        {
            g.setColour ((on ? Palette::magenta : Palette::textDim).withAlpha ((juce::uint8) 0xE6));
            // The lit inset is 2 px on each side; the max keeps it from going negative in a very
            // small view.
            g.fillRoundedRectangle (x + 2.0f, 32.0f, std::max (0.0f, bw - 4.0f), std::max (0.0f, bh - 4.0f), 2.0f);
        }
    }

    g.setColour (on ? Palette::text : Palette::textDim);
    drawKernedText (g, header, { 12.0f, 6.0f, keysW, 18.0f }, juce::Justification::centredLeft, 10.0f, 0.15f, true);
    g.setColour (Palette::textDim);
    // The hint sits 24 px above the bottom and recolours nothing: it is always dim, only its
    // wording follows chord_on.
    drawKernedText (g, hintText (on), { 12.0f, h - 24.0f, keysW, 18.0f }, juce::Justification::centredLeft, 8.5f, 0.15f, false);
}
} // namespace ui

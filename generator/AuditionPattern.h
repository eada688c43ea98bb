#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace sv
{
// One note of an audition phrase, times in seconds from the phrase start.
struct AuditionNote
{
    int note = 60;
    double start = 0.0;
    double length = 0.0;
};

// The phrase that shows off a sound of a category or role ("Bass", "Pad", ...); exact,
// case-sensitive names, anything unknown gets the melodic phrase.
std::vector<AuditionNote> auditionPattern (const juce::String& name);

// Samples an offline render of the pattern takes: until its last note ends, plus one second of tail.
int patternRenderLength (const std::vector<AuditionNote>& pattern, double sampleRate);

// Plays a pattern offline in blocks as the levelling hears it: for each block, in the pattern's
// order, each note's on and then its off are sent at the start of the block that holds their
// sample position, then the whole block is rendered. noteOn (note), noteOff (note) and
// render (start, length) are the caller's.
template <typename NoteOn, typename NoteOff, typename Render>
void playPatternAtBlockStarts (const std::vector<AuditionNote>& pattern, double sampleRate, int total, int blockSize,
                               NoteOn&& noteOn, NoteOff&& noteOff, Render&& render)
{
    for (int b = 0; b < total; b += blockSize)
    {
        const int n = total - b < blockSize ? total - b : blockSize;
        for (const auto& note : pattern)
        {
            const int on = (int) (note.start * sampleRate);
            if (b <= on && on < b + n)
                noteOn (note.note);
            const int off = (int) ((note.start + note.length) * sampleRate);
            if (b <= off && off < b + n)
                noteOff (note.note);
        }
        render (b, n);
    }
}

// Plays a pattern offline in blocks, as the app plays notes: each note's on and off at its own
// sample (a block is split there), so the pattern keeps the same timing at every rate and block
// size. Where several events share a sample, they go in the pattern's order, each note's on before
// its off. noteOn (note), noteOff (note) and render (start, length) are the caller's.
template <typename NoteOn, typename NoteOff, typename Render>
void playPatternInBlocks (const std::vector<AuditionNote>& pattern, double sampleRate, int total, int blockSize,
                          NoteOn&& noteOn, NoteOff&& noteOff, Render&& render)
{
    for (int b = 0; b < total; b += blockSize)
    {
        const int end = total - b < blockSize ? total : b + blockSize;
        int at = b;
        while (at < end)
        {
            int next = end;
            for (const auto& note : pattern)
            {
                const int on = (int) (note.start * sampleRate);
                const int off = (int) ((note.start + note.length) * sampleRate);
                if (on == at)
                    noteOn (note.note);
                if (off == at)
                    noteOff (note.note);
                if (on > at && on < next)
                    next = on;
                if (off > at && off < next)
                    next = off;
            }
            render (at, next - at);
            at = next;
        }
    }
}
} // namespace sv

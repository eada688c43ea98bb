/*
 * Names MIDI notes from one sharps-only table indexed by note % 12. noteName adds the octave note
 * / 12 - 1, so 61 gives "C#4".
 */
#include "ui/parameters/NoteNames.h"

namespace ui
{
namespace
{
const char* const pitchClasses[12] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

bool isMidiNote (int note) noexcept { return note >= 0 && note <= 127; }
} // namespace

juce::String noteName (int note)
{
    if (! isMidiNote (note))
        return {};
    return pitchClasses[note % 12] + juce::String (note / 12 - 1);
}

juce::String pitchClassName (int note)
{
    if (! isMidiNote (note))
        return {};
    return pitchClasses[note % 12];
}
} // namespace ui

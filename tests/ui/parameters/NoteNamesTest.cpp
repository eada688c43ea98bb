/*
 * Tests noteName and pitchClassName, which use sharps and put MIDI note 60 in octave 4. For
 * example, note 69 gives 69 / 12 - 1 = 4 for the octave and 69 % 12 = 9, which is A. Notes outside
 * 0 to 127 give empty text.
 */
#include "ui/parameters/NoteNames.h"

#include <gtest/gtest.h>

TEST (NoteNames, SharpsAndTheOctaveOfMiddleCFour)
{
    struct Case
    {
        int note;
        const char* name;
        const char* pitchClass;
    };
    const Case cases[] = { { 60, "C4", "C" },  { 61, "C#4", "C#" }, { 71, "B4", "B" },    { 72, "C5", "C" },
                           { 0, "C-1", "C" },  { 11, "B-1", "B" },  { 12, "C0", "C" },    { 69, "A4", "A" },
                           { 127, "G9", "G" }, { 63, "D#4", "D#" }, { -1, "", "" },       { 128, "", "" } };
    for (const auto& c : cases)
    {
        EXPECT_EQ (ui::noteName (c.note), c.name) << c.note;
        EXPECT_EQ (ui::pitchClassName (c.note), c.pitchClass) << c.note;
    }
}

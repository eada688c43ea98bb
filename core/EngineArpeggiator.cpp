#include "core/SynthEngine.h"

// Arpeggiator clock. Stand-in until the arpeggiator lands.

void SynthEngine::runArpClock (double startBeat, int offset, int length, double beatsPerSample)
{
    juce::ignoreUnused (startBeat, offset, length, beatsPerSample);
}

void SynthEngine::releaseArpNotes()
{
    arpPlayingCount = 0;
    arpNoteOffTime = -1.0;
}

/*
 * Keeps the arpeggiator's hold list, turns it into a step pattern, and plays that pattern from a
 * beat clock. arpNoteEnter and arpNoteLeave edit the hold list and rebuild arpPattern through
 * buildArpPattern. runArpClock is given a beat range per block and fires the steps that fall in
 * it, releasing the previous step's notes before starting new ones. arpStep, arpLastStep and
 * arpNoteOffTime carry the clock's position from one block to the next.
 */
#include "core/MusicTables.h"
#include "core/engine/GlobalModulation.h"
#include "core/engine/SynthEngine.h"

#include <algorithm>
#include <cmath>

// The arpeggiator: the hold list with latch, the step pattern, and the clock that plays it on a
// tempo grid (the host's position while it plays, the engine's own beat clock otherwise).

namespace
{
constexpr int maxHoldList = 32;
constexpr int maxBuiltPattern = 128;   // before the up/down return leg is appended
constexpr int maxStepNotes = 8;
} // namespace

void SynthEngine::arpNoteEnter (int note, float velocity)
{
    // With latch on, the list is cleared only when the first key of a new chord arrives after
    // every key was let go; arpNoteLeave sets arpLatchPending at that moment.
    if (paramValues[ParamIndex::arpLatch] > 0.5f && arpKeysDown == 0 && arpLatchPending)
    {
        // A new chord after every key was let go replaces the latched one.
        arpHeldCount = 0;
        arpLatchPending = false;
    }

    // Counted before the duplicate and capacity checks, so a key that adds nothing still needs its
    // leave to balance the count.
    ++arpKeysDown;

    for (int i = 0; i < arpHeldCount; ++i)
        if (arpHeld[i] == note)
            return;

    if (arpHeldCount >= maxHoldList)
        return;

    const bool wasEmpty = arpHeldCount == 0;
    arpHeld[arpHeldCount] = note;
    arpHeldVelocity[arpHeldCount] = velocity;
    ++arpHeldCount;
    buildArpPattern();

    // The first note of a fresh list restarts the clock: arpStep -1 makes the next step index 0,
    // and arpLastStep -1 lets any step fire.
    if (wasEmpty)
    {
        arpStep = -1;
        beatClock = 0.0;
        arpLastStep = -1;
    }
}

void SynthEngine::arpNoteLeave (int note)
{
    arpKeysDown = std::max (0, arpKeysDown - 1);

    // With latch on, a release only marks the chord as replaceable once no key is down; its notes
    // stay in the list and keep playing.
    if (paramValues[ParamIndex::arpLatch] > 0.5f)
    {
        if (arpKeysDown == 0)
            arpLatchPending = true;
        return;
    }

    for (int i = 0; i < arpHeldCount; ++i)
        if (arpHeld[i] == note)
        {
            for (int j = i + 1; j < arpHeldCount; ++j)
            {
                arpHeld[j - 1] = arpHeld[j];
                arpHeldVelocity[j - 1] = arpHeldVelocity[j];
            }
            --arpHeldCount;
            break;
        }

    buildArpPattern();
    if (arpHeldCount == 0)
        releaseArpNotes();
}

void SynthEngine::buildArpPattern()
{
    const auto mode = choiceOf<ArpMode> (paramValues[ParamIndex::arpMode]);
    const int count = std::clamp (arpHeldCount, 0, maxHoldList);

    int notes[maxHoldList];
    std::copy (arpHeld, arpHeld + count, notes);
    if (mode != ArpMode::asPlayed)
        std::sort (notes, notes + count);

    arpPatternLength = 0;
    if (mode == ArpMode::chord)
    {
        std::copy (notes, notes + count, arpPattern);
        arpPatternLength = count;
        return;
    }

    // Each octave appends the whole list shifted up 12, capped at 127: notes 60 and 64 over two
    // octaves give 60 64 72 76.
    const int octaves = std::clamp ((int) paramValues[ParamIndex::arpOctaves], 1, 4);
    for (int o = 0; o < octaves; ++o)
        for (int i = 0; i < count && arpPatternLength < maxBuiltPattern; ++i)
            arpPattern[arpPatternLength++] = std::min (notes[i] + 12 * o, 127);

    if (mode == ArpMode::down)
    {
        std::reverse (arpPattern, arpPattern + arpPatternLength);
    }
    else if (mode == ArpMode::upDown && arpPatternLength > 2)
    {
        // a b c d becomes a b c d c b: the turning notes are not repeated.
        const int built = arpPatternLength;
        for (int i = built - 2; i >= 1 && arpPatternLength < arpPatternCapacity; --i)
            arpPattern[arpPatternLength++] = arpPattern[i];
    }
}

void SynthEngine::releaseArpNotes()
{
    for (int i = 0; i < arpPlayingCount; ++i)
        releaseNote (arpPlaying[i]);
    arpPlayingCount = 0;
    arpNoteOffTime = -1.0;
}

void SynthEngine::runArpClock (double startBeat, int offset, int length, double beatsPerSample)
{
    juce::ignoreUnused (offset);
    const double s = startBeat;
    const double e = s + length * beatsPerSample;
    const double stepBeats = (double) syncDivisionBars ((int) paramValues[ParamIndex::arpDiv]) * 4.0;

    // arpNoteOffTime is a beat position; -1 means nothing is waiting to be released.
    if (arpNoteOffTime >= 0.0 && arpNoteOffTime < e)
        releaseArpNotes();

    if (arpPatternLength <= 0 || ! (stepBeats > 0.0))
        return;

    const double swing = GlobalModulation::modulatedValue (*this, activeSlots, ParamIndex::arpSwing);
    const double gate = GlobalModulation::modulatedValue (*this, activeSlots, ParamIndex::arpGate);
    // Only the step the block starts in and the next one are checked. An odd step is pushed later
    // by swing times the step length, so with swing 0.5 and one-beat steps, step 3 sounds at beat
    // 3.5.
    const int64_t first = (int64_t) std::floor (s / stepBeats);

    for (int64_t i = first; i <= first + 1; ++i)
    {
        double t = (double) i * stepBeats;
        if ((i % 2) != 0)
            t += swing * stepBeats;
        if (! (s <= t && t < e) || i == arpLastStep)
            continue;

        arpLastStep = i;
        releaseArpNotes();

        const auto mode = choiceOf<ArpMode> (paramValues[ParamIndex::arpMode]);
        const float velocity = arpHeldCount > 0 ? arpHeldVelocity[0] : 1.0f;
        if (mode == ArpMode::chord)
        {
            const int octaves = std::clamp ((int) paramValues[ParamIndex::arpOctaves], 1, 4);
            // In chord mode arpStep counts octaves, so with 2 octaves the whole chord alternates
            // between its own pitch and 12 semitones up.
            arpStep = (arpStep + 1) % octaves;
            const int count = std::min (arpPatternLength, maxStepNotes);
            for (int j = 0; j < count; ++j)
                arpPlaying[arpPlayingCount++] = std::min (arpPattern[j] + 12 * arpStep, 127);
        }
        else
        {
            arpStep = (arpStep + 1) % arpPatternLength;
            int index = arpStep;
            if (mode == ArpMode::random)
                index = (int) (xorshiftNext (rngState) % (uint32_t) arpPatternLength);
            arpPlaying[arpPlayingCount++] = arpPattern[index];
        }

        for (int j = 0; j < arpPlayingCount; ++j)
            startNote (arpPlaying[j], velocity);
        // The note-off lies gate step-lengths after the step and is handled at the top of the call
        // whose range reaches it.
        arpNoteOffTime = t + gate * stepBeats;
    }
}

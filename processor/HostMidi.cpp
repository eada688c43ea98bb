/*
 * Passes the host's MIDI for one block into the merge buffer in two passes that share one
 * iterator. The first pass copies short messages until maxHostEventsPerBlock have been taken. The
 * second pass picks up where the first stopped and lets through only releases. Two stack bitsets
 * remember which releases have already passed, so the merge reserves nothing beyond the buffer's
 * own storage.
 */
#include "processor/HostMidi.h"

#include <bitset>

namespace
{
bool isShortMessage (const juce::MidiMessageMetadata& event) noexcept
{
    return event.numBytes >= 1 && event.numBytes <= 3;
}

bool isNoteOff (const juce::uint8* data, int size) noexcept
{
    const int kind = data[0] & 0xf0;
    // A note-on with velocity zero counts as a release, as MIDI allows.
    return size == 3 && (kind == 0x80 || (kind == 0x90 && data[2] == 0));
}

bool isAllNotesOff (const juce::uint8* data, int size) noexcept
{
    return size == 3 && (data[0] & 0xf0) == 0xb0 && (data[1] == 120 || data[1] == 123);
}
} // namespace

void copyHostMidi (const juce::MidiBuffer& host, juce::MidiBuffer& merged)
{
    auto it = host.cbegin();
    // `taken` counts only copied events, so skipped long messages do not use up the limit; `it` is
    // left where this loop stopped for the second loop to continue from.
    for (int taken = 0; it != host.cend() && taken < maxHostEventsPerBlock; ++it)
    {
        const auto event = *it;
        if (! isShortMessage (event))
            continue;
        merged.addEvent (event.data, event.numBytes, event.samplePosition);
        ++taken;
    }

    std::bitset<16 * 128> released;
    std::bitset<16> allReleased;
    for (; it != host.cend(); ++it)
    {
        const auto event = *it;
        if (! isShortMessage (event))
            continue;
        const int channel = event.data[0] & 0x0f;
        if (isNoteOff (event.data, event.numBytes))
        {
            // One bit per channel and key, e.g. channel 2, note 60 gives bit 2 * 128 + 60 = 316;
            // masking keeps the note below 128.
            const size_t key = (size_t) (channel * 128 + (event.data[1] & 0x7f));
            if (released[key])
                continue;
            released.set (key);
        }
        else if (isAllNotesOff (event.data, event.numBytes))
        {
            if (allReleased[(size_t) channel])
                continue;
            allReleased.set ((size_t) channel);
        }
        else
            continue;
        merged.addEvent (event.data, event.numBytes, event.samplePosition);
    }
}

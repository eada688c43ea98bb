/*
 * Orders audition events and turns a phrase of notes into note-on and note-off events at sample
 * positions, capped at a count without keeping half a note.
 */
#include "processor/AuditionEvent.h"
#include "generator/AuditionPattern.h"

#include <algorithm>

bool auditionEventBefore (const AuditionEvent& a, const AuditionEvent& b) noexcept
{
    if (a.samplePos != b.samplePos)
        return a.samplePos < b.samplePos;
    // True only for an off before an on at the same sample, so two offs or two ons there compare
    // equal and std::sort keeps no set order between them.
    return ! a.noteOn && b.noteOn;
}

void sortAuditionEvents (std::vector<AuditionEvent>& events)
{
    std::sort (events.begin(), events.end(), auditionEventBefore);
}

std::vector<AuditionEvent> buildAuditionEvents (const std::vector<sv::AuditionNote>& notes, double sampleRate,
                                                size_t maxEvents)
{
    struct Tagged
    {
        AuditionEvent event;
        size_t noteIndex;
    };
    std::vector<Tagged> tagged;
    for (size_t i = 0; i < notes.size(); ++i)
    {
        const auto& n = notes[i];
        // Both times are truncated to samples: start 0.5 and length 0.25 at 48000 give 24000 for
        // the on and 36000 for the off.
        tagged.push_back ({ { (int64_t) (sampleRate * n.start), n.note, true }, i });
        tagged.push_back ({ { (int64_t) ((n.start + n.length) * sampleRate), n.note, false }, i });
    }
    // stable_sort keeps equal events in note order, so which events fall inside the cap is the
    // same on every run.
    std::stable_sort (tagged.begin(), tagged.end(),
                      [] (const Tagged& a, const Tagged& b) { return auditionEventBefore (a.event, b.event); });

    const size_t kept = std::min (maxEvents, tagged.size());
    std::vector<int> eventsKeptPerNote (notes.size(), 0);
    for (size_t i = 0; i < kept; ++i)
        ++eventsKeptPerNote[tagged[i].noteIndex];

    std::vector<AuditionEvent> events;
    for (size_t i = 0; i < kept; ++i)
        if (eventsKeptPerNote[tagged[i].noteIndex] == 2)
            events.push_back (tagged[i].event);
    return events;
}

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sv { struct AuditionNote; }

// One note event of an audition phrase, at a sample position from the phrase start.
struct AuditionEvent
{
    int64_t samplePos = 0;
    int note = 0;
    bool noteOn = false;
};

// The order in which audition events play: earlier first; at the same sample a note-off before a
// note-on (so a note ending where the next one starts is released first); otherwise equal.
bool auditionEventBefore (const AuditionEvent& a, const AuditionEvent& b) noexcept;
void sortAuditionEvents (std::vector<AuditionEvent>& events);

// Turns a phrase into at most maxEvents sorted events at the sample rate. When the phrase is
// longer, whole notes are dropped from the end, so no note-on is kept without its note-off.
std::vector<AuditionEvent> buildAuditionEvents (const std::vector<sv::AuditionNote>& notes, double sampleRate,
                                                size_t maxEvents);

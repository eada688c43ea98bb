#pragma once

#include <cstdint>

// One note event of an audition sequence, at a sample position from the sequence start.
struct AuditionEvent
{
    int64_t samplePos = 0;
    int note = 0;
    bool noteOn = false;
};

/*
 * Weighs a sound's extras for the undo budget by the samples in their tables.
 */
#include "processor/SoundExtras.h"

int SoundExtras::sizeInUnits() const
{
    size_t samples = 0;
    for (const auto& table : tables)
        for (const auto& frame : table->frames)
            samples += frame.size();
    // E.g. 2048 samples are 8192 bytes, so 10 + 8 = 18 units.
    return 10 + (int) (samples * sizeof (float) / 1024);
}

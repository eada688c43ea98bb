#include "core/wavetable/UserTable.h"

#include <algorithm>

std::shared_ptr<sv::Wavetable> UserTable::toWavetable() const
{
    if (frames.empty())
        return {};
    // A document can ask for any number of frames; each costs about 90 KB and eleven transforms.
    if ((int) frames.size() <= maxFrames)
        return sv::wavetableFromFrames (name, frames);
    const std::vector<std::vector<float>> kept (frames.begin(), frames.begin() + maxFrames);
    return sv::wavetableFromFrames (name, kept);
}

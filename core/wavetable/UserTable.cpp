#include "core/wavetable/UserTable.h"

#include <algorithm>

std::shared_ptr<sv::Wavetable> UserTable::toWavetable() const
{
    sv::WavetableBuilder builder;
    return toWavetable (builder);
}

std::shared_ptr<sv::Wavetable> UserTable::toWavetable (sv::WavetableBuilder& builder) const
{
    // A document can ask for any number of frames; each costs about 90 KB and eleven transforms.
    if ((int) frames.size() <= maxFrames)
        return builder.build (name, frames);
    const std::vector<std::vector<float>> kept (frames.begin(), frames.begin() + maxFrames);
    return builder.build (name, kept);
}

#pragma once

#include "core/wavetable/Wavetable.h"
#include "core/wavetable/WavetableBuilder.h"

#include <memory>
#include <string>
#include <vector>

// An editable wavetable of one oscillator: a name and up to 256 frames of 2048 samples.
struct UserTable
{
    static constexpr int frameSize = 2048;
    static constexpr int maxFrames = 256;

    std::string name { "User" };
    std::vector<std::vector<float>> frames;

    // Message thread: the playable table of the first maxFrames frames, or an empty pointer when
    // there are no frames.
    std::shared_ptr<sv::Wavetable> toWavetable() const;
    // The same through a builder kept across commits of this table (the same result, at the cost
    // of what changed since the builder's last table).
    std::shared_ptr<sv::Wavetable> toWavetable (sv::WavetableBuilder& builder) const;
};

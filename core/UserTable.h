#pragma once

#include <string>
#include <vector>

// An editable wavetable of one oscillator: a name and up to 256 frames of 2048 samples.
struct UserTable
{
    static constexpr int frameSize = 2048;
    static constexpr int maxFrames = 256;

    std::string name { "User" };
    std::vector<std::vector<float>> frames;
};

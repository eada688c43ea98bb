#pragma once

#include <cstddef>
#include <vector>

// A circular history (the next sample is written at writeIndex, the newest sits just behind it)
// carried over to another sample rate, so that what a delay line or comb holds goes on sounding
// after the rate changes. The buffer becomes newLength samples and writeIndex 0; read back from
// there, the sample d steps behind holds what the old history held d x oldRate / newRate steps
// behind (linearly interpolated), and silence beyond what it held. Allocates: for a prepare,
// never for the audio thread.
void resampleHistory (std::vector<float>& buffer, int& writeIndex, size_t newLength, double oldRate, double newRate);

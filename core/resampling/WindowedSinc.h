#pragma once

#include <vector>

// The one designer of every resampling filter in the instrument: a linear-phase low-pass whose
// taps are a sinc with its 6 dB point at `cutoff` (cycles per sample), shaped by a window and
// normalised to unit gain at DC, in double precision.
//
// Windows: Blackman (fixed, about 58 dB of stop band, for short filters and analysis) or Kaiser,
// whose beta trades the transition width for the stop band (beta 8: about 80 dB, 10: 100 dB).
struct SincWindow
{
    enum class Shape { blackman, kaiser };
    Shape shape = Shape::blackman;
    double beta = 0.0;   // Kaiser only

    static SincWindow blackman() noexcept { return { Shape::blackman, 0.0 }; }
    static SincWindow kaiser (double beta) noexcept { return { Shape::kaiser, beta }; }
};

struct SincLowPass
{
    int numTaps = 1;
    double cutoff = 0.25;
    SincWindow window;
    // The sinc and its window are centred this many taps before the middle tap (numTaps - 1) / 2:
    // a filter that comes out a fraction of a sample sooner than its length alone would make it.
    double advance = 0.0;
    // A half-band filter (cutoff 0.25) has every tap at an even distance from the centre at zero;
    // with this the designed taps are exactly zero there rather than a rounding away from it.
    bool exactHalfBandZeros = false;
};

// The taps, oldest input first (tap k meets the input k samples after the first).
std::vector<double> designLowPass (const SincLowPass& spec);

// The same as float taps into out[0..numTaps).
void designLowPass (const SincLowPass& spec, float* out);

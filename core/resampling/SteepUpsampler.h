#pragma once

// Doubles the rate, as the first step up to twice the rate: through the steep low-pass of the
// SteepDownsampler (its pass band to 0.42 of the base rate, its stop band from the base rate's
// Nyquist frequency on), so that what the input holds just below that Nyquist frequency leaves no
// image just above it. A half-band filter is only 6 dB down there: a shaper would mix such an image
// with the wave into tones that fold back below, as inharmonic partials of a bright high note.
// What lies between 0.42 of the base rate and its Nyquist frequency fades on the way up (the way
// down would take it anyway). Run polyphase: each output of a pair takes every other tap.
struct SteepUpsampler
{
    static constexpr int numTaps = 144;
    // Its sinc is centred half a sample early at twice the rate: the filter delays by 71 samples
    // there, 35.5 at the base rate, a whole number of base-rate samples with the rest of a path
    // that comes to a half.
    static constexpr double advance = 0.5;
    static constexpr int phaseTaps = numTaps / 2;
    static constexpr int maxBlock = 64;   // inputs per call

    // phase[r][q]: twice the tap r + 2 q, met by the input q samples back (q = 0 the newest).
    float phase[2][phaseTaps] {};
    float history[phaseTaps - 1] {};   // the last inputs, oldest first

    // Kaiser-windowed sinc, unit gain at DC once the zeros between the inputs are counted; clears
    // the history.
    void design();
    void clear() noexcept;

    // n inputs (n <= maxBlock) to 2 n samples at twice the rate, in time order.
    void process (const float* in, int n, float* out) noexcept;
};

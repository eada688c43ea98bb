#pragma once

// Halves the rate, as the last step down from twice the rate: a steep linear-phase low-pass whose
// stop band begins at the base rate's Nyquist frequency, so that nothing a shaper made just above it folds back just
// below it (a half-band filter is only 6 dB down there). Its pass band reaches 0.42 of the base
// rate (20 kHz at 48 kHz). Only the kept samples, the first of each pair, are computed.
struct SteepDownsampler
{
    static constexpr int numTaps = 144;
    // The filter's delay is 71.5 samples at twice the rate less this: its sinc is centred a little
    // early, so that the whole oversampled path of the distortion (whose other stages add an eighth
    // of a base-rate sample and whose antiderivative shaping a sixteenth more) comes to a whole
    // number of base-rate samples to within a thirty-second, with or without that shaping.
    static constexpr double advance = 0.3125;
    static constexpr int maxBlock = 64;   // outputs per call

    float taps[numTaps] {};
    float history[numTaps] {};   // the last inputs at twice the rate, oldest first

    // Kaiser-windowed sinc, unit gain at DC; clears the history.
    void design();
    void clear() noexcept;

    // 2 n samples at twice the rate, in time order, to n.
    void process (const float* in, int n, float* out) noexcept;
};

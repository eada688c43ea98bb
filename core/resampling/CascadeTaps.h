#pragma once

// The filters a CascadeDownsampler and a CascadeUpsampler share: a half-band per octave above 2x
// (8x <-> 4x, 4x <-> 2x) and a long linear-phase low-pass at 2x whose band edge sits just below the
// output Nyquist (flat to 0.415 of the output rate, at least 85 dB down from 0.5 on). Each is stored
// time-reversed after leading zeros (a delay), so that a forward dot product over the newest
// samples applies it; lengths are padded to whole vectors of 8. Made once at start-up.
struct CascadeTaps
{
    static constexpr int halfBand8Length = 24, halfBand4Length = 32, finalLength = 136;
    static constexpr int halfBand8Taps = 19, halfBand4Taps = 27, finalTaps = 127;

    float halfBand8[halfBand8Length] {};
    float halfBand4[halfBand4Length] {};
    // Decimation: padded by 8, 2 and 0 samples at 2x for factors 2, 4 and 8, so that every factor
    // comes out the same whole number of output samples late.
    float final2[3][finalLength] {};

    // Interpolation by 2 splits each filter into its even and odd taps (times 2): phase r of the
    // output takes taps r, r + 2, ... over the input samples, newest first, reversed and padded.
    static constexpr int halfBand8PhaseLength = 16, halfBand4PhaseLength = 16, finalPhaseLength = 64;
    float halfBand8Phases[2][halfBand8PhaseLength] {};
    float halfBand4Phases[2][halfBand4PhaseLength] {};
    float finalPhases[2][finalPhaseLength] {};

    CascadeTaps();
};

const CascadeTaps& cascadeTaps() noexcept;

// Forward dot product of length (a multiple of 8) in eight running sums.
inline float cascadeDot (const float* h, const float* x, int length) noexcept
{
    float acc[8] {};
    for (int j = 0; j < length; j += 8)
        for (int l = 0; l < 8; ++l)
            acc[l] += h[j + l] * x[j + l];
    return ((acc[0] + acc[4]) + (acc[1] + acc[5])) + ((acc[2] + acc[6]) + (acc[3] + acc[7]));
}

#pragma once

// Second-order section in transposed direct form II; coefficients normalised by a0.
struct Biquad
{
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    float z1 = 0.0f, z2 = 0.0f;

    float process (float x) noexcept
    {
        const float y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }

    void resetState() noexcept { z1 = z2 = 0.0f; }
};

// RBJ cookbook shelf with slope 1.
void designShelfBiquad (Biquad& q, float sampleRate, float frequency, float gainDb, bool lowShelf);
// Second-order Butterworth section; two in series make a fourth-order Linkwitz-Riley crossover.
void designButterworth (Biquad& q, float sampleRate, float frequency, bool highPass);

#pragma once

#include <complex>
#include <vector>

// In-place radix-2 complex transform in double precision; data.size() must be a power of two.
// Forward (inverse == false): X[k] = sum x[n] e^(-i 2 pi k n / N), unscaled.
// Inverse: e^(+i 2 pi k n / N), every element divided by N.
//
// Spectrum convention used by every table and frame tool: a harmonic bin (a, b) stands for
// a cos(w n) - b sin(w n), so a sine of amplitude m is the bin (0, -m).
void fft (std::vector<std::complex<double>>& data, bool inverse);

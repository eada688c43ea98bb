#pragma once

#include <complex>
#include <cstddef>
#include <cstdint>
#include <vector>

// In-place radix-2 complex transform in double precision; data.size() must be a power of two.
// Forward (inverse == false): X[k] = sum x[n] e^(-i 2 pi k n / N), unscaled.
// Inverse: e^(+i 2 pi k n / N), every element divided by N.
//
// Spectrum convention used by every table and frame tool: a harmonic bin (a, b) stands for
// a cos(w n) - b sin(w n), so a sine of amplitude m is the bin (0, -m).
void fft (std::vector<std::complex<double>>& data, bool inverse);

// The same transform of data already in bit-reversed order (element i holds the input's element
// whose index is i with its bits reversed): callers that write the data anyway write it there and
// skip the reordering. The results are those of fft to the bit.
void fftOfBitReversed (std::vector<std::complex<double>>& data, bool inverse);

// For a power of two n up to 4096, each index 0..n-1 with its log2(n) bits reversed; otherwise
// null. Valid for the life of the program.
const uint16_t* bitReversedOrder (size_t n);

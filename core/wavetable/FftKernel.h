#pragma once

#include <cstddef>

// The butterflies of one radix-2 stage of the transform in Fft.cpp, on interleaved re, im pairs,
// several pairs per SIMD register. Every lane forms exactly the products and sums the scalar
// butterfly forms, in the same order and without fused multiply-adds, so the transform gives the
// same bits on every instruction set (chosen once, on the first call). Allocates nothing.
namespace fftkernel
{
// For every block of 2 * half pairs starting at a multiple of 2 * half, and for j in
// [first, first + count): v = x[start + half + j] * w[j - first], then x[start + j] += v and
// x[start + half + j] = old x[start + j] - v. twiddles holds the count factors' real parts, each
// twice (re_0, re_0, re_1, re_1, ...), then their imaginary parts likewise: the layout the SIMD
// lanes multiply by without rearranging. With scale other than 1, both results are multiplied by
// it as they are stored (the inverse's last stage).
void stage (double* x, size_t n, size_t half, size_t first, size_t count, const double* twiddles, double scale) noexcept;

// Two stages in one pass over the data: the stage of half `half` with twiddles first (half
// factors), then the stage of half 2 * half with twiddles second (2 * half factors), each butterfly
// exactly as stage forms it; only the second stage's results are multiplied by scale.
void stagePair (double* x, size_t n, size_t half, const double* first, const double* second, double scale) noexcept;

// The first stages (halves 1, 2, ...) of a transform of n values with n at least 8, as many as the
// instruction set does within its registers (none, one or two), none of them the last; first and
// second are the factors of the stages of halves 1 and 2. Returns the stages done.
size_t firstStages (double* x, size_t n, const double* first, const double* second) noexcept;

// The instruction set stage runs on, e.g. "AVX2".
const char* targetName() noexcept;
} // namespace fftkernel

#pragma once

#include <cstddef>

// The per-sample passes over a table's levels, several samples per SIMD register: each lane
// computes exactly what the scalar loop computes (an IEEE quotient, a conversion to float, a
// comparison), so the results are the same bits on every instruction set (chosen once, on the
// first call). Allocates nothing.
namespace levelkernel
{
// to[i] = from[i] / divisor. The stores may bypass the cache (the results are not read here
// again); call finishWrites before another thread may read them.
void divide (const float* from, float* to, size_t count, float divisor) noexcept;

// Completes the writes of divide, so another thread that is handed the memory afterwards (by an
// atomic) sees them.
void finishWrites() noexcept;

// The largest |x[i]|, starting from 0 and keeping the larger of each pair as std::max does (a NaN
// is passed over).
float largestMagnitude (const float* x, size_t count) noexcept;

// The real and imaginary parts of count complex values (re, im pairs), rounded to float; im may be
// null when only the real parts are wanted.
void splitToFloat (const double* pairs, float* re, float* im, size_t count) noexcept;
} // namespace levelkernel

#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace sv
{

// The preset generator's one random source. Every draw operation is written out by hand on top of
// the raw 32-bit Mersenne Twister outputs, because library distributions round differently between
// implementations and a generated preset must be the same everywhere for the same seed.
class Rand
{
public:
    // The seed is used by its 32-bit pattern, so a signed seed of -1 equals 4294967295.
    explicit Rand (std::uint32_t seed);

    // A source that hands out the given outputs first and then continues with an engine seeded
    // 5489. Lets tests decide exactly what each draw sees.
    static Rand scripted (std::vector<std::uint32_t> outputs);

    std::uint32_t next();

    // 53 random bits from two outputs, in [0, 1).
    double canonical();
    double uniform01();

    // One canonical value scaled to lo..hi; hi below lo is allowed.
    double range (double lo, double hi);

    // Uniform in [0, n) by multiply-shift with rejection; n must be at least 1.
    std::uint64_t index (std::uint64_t n);

    // Uniform in [lo, hi], inclusive.
    std::int64_t between (std::int64_t lo, std::int64_t hi);

    // How many 32-bit outputs have been consumed so far.
    std::uint64_t outputsUsed() const noexcept { return used; }

private:
    std::uint64_t next64();

    std::mt19937 engine;
    std::vector<std::uint32_t> script;
    std::size_t scriptPos = 0;
    std::uint64_t used = 0;
};

} // namespace sv

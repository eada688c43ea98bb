/*
 * Builds the generator's draws on raw 32-bit Mersenne Twister outputs, all taken through next,
 * which serves scripted outputs first and counts every output consumed. canonical uses two outputs
 * for 53 bits. index does multiply-shift with rejection: on one output for n up to 2^32, and on
 * two outputs through a hand-written 128-bit product above that. between builds on index. How many
 * outputs a draw takes depends only on the values drawn, so a seed fixes the whole sequence.
 */
#include "generator/Rand.h"

#include <cassert>

namespace sv
{

namespace
{
// The full 128-bit product of two 64-bit values as its high and low halves.
void multiply64 (std::uint64_t a, std::uint64_t b, std::uint64_t& high, std::uint64_t& low)
{
    // Each operand is split into 32-bit halves, so each of the four partial products fits in 64
    // bits.
    const std::uint64_t mask = 0xFFFFFFFFu;
    const std::uint64_t p0 = (a & mask) * (b & mask);
    const std::uint64_t p1 = (a & mask) * (b >> 32);
    const std::uint64_t p2 = (a >> 32) * (b & mask);
    const std::uint64_t p3 = (a >> 32) * (b >> 32);
    // middle adds three values, each below 2^32, so it cannot overflow; its upper half is the
    // carry into high.
    const std::uint64_t middle = (p0 >> 32) + (p1 & mask) + (p2 & mask);
    low = (middle << 32) | (p0 & mask);
    high = p3 + (p1 >> 32) + (p2 >> 32) + (middle >> 32);
}
} // namespace

Rand::Rand (std::uint32_t seed) : engine (seed) {}

Rand Rand::scripted (std::vector<std::uint32_t> outputs)
{
    // 5489 is std::mt19937's default seed, used once the script runs out.
    Rand r (5489u);
    r.script = std::move (outputs);
    return r;
}

std::uint32_t Rand::next()
{
    // The count is raised before the script check, so scripted outputs are counted in outputsUsed
    // as well.
    ++used;
    if (scriptPos < script.size())
        return script[scriptPos++];
    return static_cast<std::uint32_t> (engine());
}

std::uint64_t Rand::next64()
{
    const std::uint64_t first = next();
    const std::uint64_t second = next();
    // The first output becomes the high half.
    return (first << 32) | second;
}

double Rand::canonical()
{
    const std::uint32_t a = next();
    const std::uint32_t b = next();
    // These are the top 21 bits of a and all 32 bits of b, which makes 53 bits; scaled by 2^-53
    // they give a value in [0, 1) in steps of 2^-53.
    const std::uint64_t bits = (static_cast<std::uint64_t> (b) << 21) | (a >> 11);
    return static_cast<double> (bits) * 0x1.0p-53;
}

double Rand::uniform01()
{
    return canonical();
}

double Rand::range (double lo, double hi)
{
    const double c = canonical();
    const double span = hi - lo;
    const double scaled = c * span;
    return scaled + lo;
}

std::uint64_t Rand::index (std::uint64_t n)
{
    assert (n >= 1);
    if (n == 0)
        return 0;

    // n - 1 below 2^32 means n up to 2^32 inclusive takes the one-output path.
    if (n - 1 < (std::uint64_t (1) << 32))
    {
        // The high 32 bits of next() * n are the result; the low half l shows whether the draw
        // fell where some results would come up more often than others.
        std::uint64_t m = static_cast<std::uint64_t> (next()) * n;
        std::uint64_t l = m & 0xFFFFFFFFu;
        if (l < n)
        {
            // t is 2^32 mod n, and draws whose low half is below t are redrawn. For n = 3, t = 1,
            // so only l = 0 is redrawn. The l < n test skips this division on most draws, since t
            // is always below n.
            const std::uint64_t t = ((std::uint64_t (1) << 32) - n) % n;
            while (l < t)
            {
                m = static_cast<std::uint64_t> (next()) * n;
                l = m & 0xFFFFFFFFu;
            }
        }
        return m >> 32;
    }

    // Ranges wider than 32 bits: the same method on 64-bit values of two outputs.
    std::uint64_t high = 0, low = 0;
    multiply64 (next64(), n, high, low);
    if (low < n)
    {
        // 0 - n wraps to 2^64 - n, so t is 2^64 mod n, the same bound as on the 32-bit path.
        const std::uint64_t t = (0 - n) % n;
        while (low < t)
            multiply64 (next64(), n, high, low);
    }
    return high;
}

std::int64_t Rand::between (std::int64_t lo, std::int64_t hi)
{
    const std::uint64_t span = static_cast<std::uint64_t> (hi) - static_cast<std::uint64_t> (lo) + 1u;
    // A span of 0 means the span wrapped: lo is the lowest int64 and hi the highest, so every
    // 64-bit value is valid and a raw draw is used. The offset is added as unsigned, where
    // wrapping is defined.
    const std::uint64_t offset = span == 0 ? next64() : index (span);
    return static_cast<std::int64_t> (static_cast<std::uint64_t> (lo) + offset);
}

} // namespace sv

/*
 * Builds the seed text for one attempt and hashes it byte by byte. The same genre, category, k and
 * attempt always give the same seed.
 */
#include "generator/FactorySeed.h"

namespace sv
{

std::string factorySeedText (const std::string& genre, const std::string& category, int k, int attempt)
{
    return "factory/" + genre + "/" + category + "/" + std::to_string (k) + "/" + std::to_string (attempt);
}

std::int32_t factorySeed (const std::string& genre, const std::string& category, int k, int attempt)
{
    std::uint32_t h = 2166136261u;
    for (const char c : factorySeedText (genre, category, k, attempt))
    {
        // Casting through unsigned char keeps bytes of 0x80 and above from sign-extending before
        // the XOR.
        h ^= (std::uint32_t) (unsigned char) c;
        h *= 16777619u;
    }
    // Two's complement, spelled out so no conversion rule decides it.
    return h < 0x80000000u ? (std::int32_t) h : (std::int32_t) ((std::int64_t) h - 0x100000000LL);
}

} // namespace sv

#pragma once

#include <cstdint>
#include <string>

namespace sv
{

// The seed of one attempt at one preset of the factory set: the 32-bit FNV-1a hash (offset basis
// 2166136261, prime 16777619, each byte XORed in and then multiplied, wrapping at 32 bits) of the
// UTF-8 text "factory/<genre>/<category>/<k>/<attempt>", k and attempt in decimal, read as a
// two's-complement int32. The set depends on nothing else, so anyone can rebuild it.
std::int32_t factorySeed (const std::string& genre, const std::string& category, int k, int attempt);

// The hashed text itself, for messages: "factory/House/Bass/3/0".
std::string factorySeedText (const std::string& genre, const std::string& category, int k, int attempt);

} // namespace sv

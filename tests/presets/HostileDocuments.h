#pragma once

#include "presets/DocumentScan.h"

#include <string>
#include <vector>

// Documents as a user might find them in a download or after a disk error: each one once crashed,
// hung or misled the framework's JSON parser. Every one is a preset document at first sight.
struct HostileDocument
{
    const char* name;
    std::string bytes;
};

inline std::vector<HostileDocument> hostileDocuments()
{
    const std::string head = R"({"format": "sylvor-preset", "name": "Hostile", "genre": "Traps", )";
    std::string keys = head + R"("params": {)";
    for (int i = 0; i < 200000; ++i)
        keys += (i > 0 ? ", \"k" : "\"k") + std::to_string (i) + "\": 1";
    keys += "}}";

    return {
        { "quote_hides_nesting", head + R"("x": '"', "y": )" + std::string (100000, '[') + "}" },
        { "not_utf8", head + "\"macros\": [\"\xd5" },
        { "keys_200000", keys },
        { "integer_beyond_64_bits", head + R"("params": {"master": 99999999999999999999}})" },
        { "exponent_beyond_32_bits", head + R"("params": {"master": 1e4294967297}})" },
        { "lone_sign", head + R"("params": [-)" },
        { "oversized", std::string (documentLimits.maxBytes, ' ') + head + "}" },
    };
}

// Prints one generated "sylvor-preset" document to standard output:
//   orblith-generate --genre G --role R --seed N [--no-level]
// --no-level skips the offline levelling render and keeps the default master level.

#include "generator/GeneratedDocument.h"
#include "generator/GeneratorRoles.h"
#include "presets/PresetDocument.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>

namespace
{
// Returns 2, so main can hand any argument problem straight back as the exit status while success
// returns 0.
int usage (const std::string& problem)
{
    std::cerr << "orblith-generate: " << problem << "\n"
              << "usage: orblith-generate --genre G --role R --seed N [--no-level]\n";
    return 2;
}

// The whole text must be a decimal number that fits a 32-bit int.
std::optional<std::int32_t> parseSeed (const std::string& text)
{
    try
    {
        size_t used = 0;
        // stoll skips leading white space and throws on text with no digits or beyond long long;
        // used counts the characters it read, so "12x" stops at 2 of 3 and is refused.
        const long long value = std::stoll (text, &used);
        // A value such as 4294967296 parses but lies past INT32_MAX and is refused.
        if (used != text.size() || value < INT32_MIN || value > INT32_MAX)
            return std::nullopt;
        return (std::int32_t) value;
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
}
} // namespace

int main (int argc, char** argv)
{
    std::optional<std::string> genre, role, seedText;
    bool level = true;

    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        // --no-level is the one flag without a value, so it is handled before the value lookup.
        if (arg == "--no-level")
        {
            level = false;
            continue;
        }
        // The flag picks which optional receives the next argument; given twice, the later value
        // wins.
        std::optional<std::string>* target = arg == "--genre" ? &genre
                                            : arg == "--role"  ? &role
                                            : arg == "--seed"  ? &seedText
                                                               : nullptr;
        if (target == nullptr)
            return usage ("unknown argument \"" + arg + "\"");
        if (i + 1 >= argc)
            return usage (arg + " needs a value");
        *target = argv[++i];
    }

    if (! genre || ! role || ! seedText)
        return usage ("--genre, --role and --seed are required");

    // Only the role is checked against a known list; the genre goes to the generator as given.
    const auto& roles = sv::generatorRoles();
    if (std::find (roles.begin(), roles.end(), *role) == roles.end())
        return usage ("unknown role \"" + *role + "\"");

    const auto seed = parseSeed (*seedText);
    if (! seed)
        return usage ("the seed must be a 32-bit integer, not \"" + *seedText + "\"");

    const auto document = sv::makeGeneratedDocument (*genre, *role, *seed, "Generated", documentVersion, level);
    // false asks JUCE for multi-line JSON rather than one line.
    std::cout << juce::JSON::toString (document, false).toStdString() << std::endl;
    return 0;
}

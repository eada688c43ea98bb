/*
 * Computes the hash and the resource names used to find embedded preset files, following the
 * naming rules the header states.
 */
#include "presets/PresetResourceNames.h"

#include <map>

std::uint32_t presetResourceHash (const char* name)
{
    std::uint32_t h = 0;
    for (; *name != 0; ++name)
        h = h * 31u + (std::uint32_t) (int) (signed char) *name;
    return h;
}

std::vector<std::string> presetResourceNamesFor (const std::vector<std::string>& fileNamesInSetOrder)
{
    std::vector<std::string> names;
    std::map<std::string, int> given;
    for (const auto& fileName : fileNamesInSetOrder)
    {
        std::string base;
        for (const char c : fileName)
            if (c == '.' || c == ' ')
                base += '_';
            else if (c != '-')
                base += c;
        if (! base.empty() && base[0] >= '0' && base[0] <= '9')
            base = "_" + base;

        auto name = base;
        // given counts each base name, and the first use keeps it bare: "a.b" and "a b" both
        // become "a_b", giving "a_b" and then "a_b2".
        if (const int n = ++given[base]; n > 1)
            name += std::to_string (n);
        names.push_back (name);
    }
    return names;
}

#pragma once

#include "core/Parameters.h"
#include "generator/Patch.h"

#include <cmath>
#include <string>
#include <vector>

// Checks a generated patch against the parameter table: every id exists, texts only on choice
// parameters and only with one of their choice ids, numbers only on the other kinds and inside the
// range, whole numbers for integer and switch parameters, routings numbered without gaps with
// amounts on the 1e-4 grid. Returns one line per problem.
// The choice id a patch gives a parameter, or "<none>" when it gives none or a number.
inline std::string choiceTextOf (const sv::P& patch, const std::string& id)
{
    const auto it = patch.values.find (id);
    return it != patch.values.end() && it->second.isText ? it->second.text : std::string ("<none>");
}

inline std::vector<std::string> patchProblems (const sv::P& patch)
{
    std::vector<std::string> problems;
    const auto& table = parameterTable();
    for (const auto& [id, value] : patch.values)
    {
        const int index = parameterIndexOf (juce::String (id));
        if (index < 0)
        {
            problems.push_back ("unknown id " + id);
            continue;
        }
        const auto& info = table[(size_t) index];
        if (info.kind == ParamKind::Choice)
        {
            if (! value.isText)
            {
                problems.push_back (id + " holds a number on a choice parameter");
                continue;
            }
            bool found = false;
            for (const auto& c : info.choices)
                found = found || c.id.toStdString() == value.text;
            if (! found)
                problems.push_back (id + " holds unknown choice '" + value.text + "'");
            continue;
        }
        if (value.isText)
        {
            problems.push_back (id + " holds text on a numeric parameter");
            continue;
        }
        const double v = value.number;
        const double tolerance = 1.0e-6 * std::max (1.0, std::abs ((double) info.maxValue));
        if (! std::isfinite (v) || v < (double) info.minValue - tolerance || v > (double) info.maxValue + tolerance)
            problems.push_back (id + " = " + std::to_string (v) + " outside its range");
        if (info.kind != ParamKind::Float && v != std::floor (v))
            problems.push_back (id + " = " + std::to_string (v) + " is not a whole number");
    }

    if (patch.modCount < 0 || patch.modCount > sv::P::maxModSlots)
        problems.push_back ("modCount " + std::to_string (patch.modCount));
    for (int k = 1; k <= sv::P::maxModSlots; ++k)
    {
        const std::string prefix = "mod" + std::to_string (k);
        const bool used = k <= patch.modCount;
        for (const char* field : { "_src", "_dst", "_amt" })
            if ((patch.values.count (prefix + field) != 0) != used)
                problems.push_back (prefix + field + (used ? " missing" : " set beyond modCount"));
        if (used && patch.values.count (prefix + "_amt") != 0)
        {
            const double amount = patch.values.at (prefix + "_amt").number;
            if (std::round (amount * 10000.0) / 10000.0 != amount)
                problems.push_back (prefix + "_amt not on the 1e-4 grid");
        }
    }
    return problems;
}

inline std::string joinProblems (const std::vector<std::string>& problems)
{
    std::string s;
    for (const auto& p : problems)
        s += p + "\n";
    return s;
}

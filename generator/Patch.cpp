/*
 * Stores a generated patch's values by id and builds routings on top of set. mod claims numbered
 * slots, each written as three ids. macro labels a macro, sets its value and routes it through
 * mod, so all routings share the one slot counter and stop once 32 are used.
 */
#include "generator/Patch.h"

#include <cmath>

namespace sv
{

P& P::set (const std::string& id, PatchValue value)
{
    // insert_or_assign lets a second set of the same id replace the earlier value, so the last
    // writer wins.
    values.insert_or_assign (id, std::move (value));
    return *this;
}

double P::get (const std::string& id, double fallback) const
{
    const auto it = values.find (id);
    // Text values are choice ids with no number to give, so they read the same as an absent id.
    if (it == values.end() || it->second.isText)
        return fallback;
    return it->second.number;
}

bool P::isOn (const std::string& id) const
{
    const auto it = values.find (id);
    // A missing id or a text value counts as off.
    return it != values.end() && ! it->second.isText && it->second.number > 0.5;
}

P& P::mod (const std::string& source, const std::string& destination, double amount)
{
    if (modCount >= maxModSlots)
        return *this;

    // Slots count from 1, and the counter is raised before the name is built, so the first routing
    // writes mod1_src, mod1_dst and mod1_amt.
    ++modCount;
    const std::string prefix = "mod" + std::to_string (modCount);
    const double scaled = amount * 10000.0;
    // Example: 0.123456 becomes 1234.56, rounds to 1235 and is stored as 0.1235.
    const double rounded = std::round (scaled) / 10000.0;
    set (prefix + "_src", std::string (source));
    set (prefix + "_dst", std::string (destination));
    set (prefix + "_amt", rounded);
    return *this;
}

P& P::macro (int n, const std::string& label, double value, const MacroTargets& targets)
{
    if (n < 1 || n > 4)
        return *this;

    const std::string source = "macro" + std::to_string (n);
    // Label n is stored at n - 1, so macro 4 fills macroNames[3], the entry autoSpaceMacro tests.
    macroNames[static_cast<std::size_t> (n - 1)] = label;
    set (source, value);
    // Each target takes its own slot through mod, so three targets use three slots, and targets
    // past the cap are dropped without notice.
    for (const auto& [id, amount] : targets)
        mod (source, id, amount);
    return *this;
}

P& P::standardMacros (double brightAmount, const std::string& morphTarget, double morphAmount)
{
    // All three macros start at 0 and take slots in the order Bright, Morph, Width; macro 4 is
    // left free.
    macro (1, "Bright", 0.0, { { "flt_cutoff", brightAmount } });
    macro (2, "Morph", 0.0, { { morphTarget, morphAmount } });
    macro (3, "Width", 0.0, { { "osc_a_detune", 0.4 } });
    return *this;
}

P& P::autoSpaceMacro()
{
    // A macro 4 that already has a label is kept.
    if (! macroNames[3].empty())
        return *this;

    const bool reverbOn = isOn ("rev_on");
    const bool delayOn = isOn ("dly_on");
    // Reverb or delay wins over distortion: a patch with reverb and distortion gets "Space", and
    // "Dirt" comes only when neither reverb nor delay is on.
    if (reverbOn || delayOn)
    {
        MacroTargets targets;
        if (reverbOn)
            targets.emplace_back ("rev_mix", 0.35);
        if (delayOn)
            targets.emplace_back ("dly_mix", 0.3);
        return macro (4, "Space", 0.0, targets);
    }
    if (isOn ("dist_on"))
        return macro (4, "Dirt", 0.0, { { "dist_drive", 0.4 } });
    return *this;
}

} // namespace sv

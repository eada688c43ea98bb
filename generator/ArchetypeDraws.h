#pragma once

#include "generator/Rand.h"

#include <initializer_list>

// The two draw patterns every archetype uses. Each is exactly one draw; callers store the result
// in its own variable before use so that no argument evaluation order decides which draw goes where.

namespace sv
{

// One index draw over the list, used in the list's written order; repeated items weight the pick.
template <typename T>
T pick (Rand& rng, std::initializer_list<T> items)
{
    const auto i = rng.index (items.size());
    return *(items.begin() + i);
}

// One uniform draw, taken when strictly below the chance.
inline bool chance (Rand& rng, double probability)
{
    const double u = rng.uniform01();
    return u < probability;
}

} // namespace sv

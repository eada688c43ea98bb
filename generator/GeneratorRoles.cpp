/*
 * Returns one static list built on first call; its order is the menu's order.
 */
#include "generator/GeneratorRoles.h"

namespace sv
{

const std::vector<std::string>& generatorRoles()
{
    static const std::vector<std::string> roles { "Any", "Bass", "Lead", "Pad", "Pluck", "Keys",
                                                  "Chord", "Stab", "Arp", "Bell", "FX" };
    return roles;
}

} // namespace sv

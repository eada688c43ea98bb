/*
 * Maps each archetype key to its maker and its role in a function-local static built on the first
 * call; every call returns the same map by reference.
 */
#include "generator/ArchetypeRegistry.h"

#include "generator/Archetypes.h"

namespace sv
{

const std::map<std::string, Archetype>& archetypeRegistry()
{
    // std::map orders keys by string comparison, so the order written here does not matter. Roles
    // can differ between makers that share a builder: "pluck" is "Pluck" while "pluckbass" is
    // "Bass".
    static const std::map<std::string, Archetype> registry {
        { "808", { archetype808, "Bass" } },
        { "acid", { archetypeAcid, "Bass" } },
        { "arp", { archetypeArp, "Arp" } },
        { "bell", { archetypeBell, "Bell" } },
        { "brass", { archetypeBrass, "Lead" } },
        { "chord", { archetypeChord, "Chord" } },
        { "fx", { archetypeFx, "FX" } },
        { "growl", { archetypeGrowl, "Bass" } },
        { "hoover", { archetypeHoover, "Lead" } },
        { "keys", { archetypeKeys, "Keys" } },
        { "logdrum", { archetypeLogDrum, "Bass" } },
        { "monolead", { archetypeMonoLead, "Lead" } },
        { "organ", { archetypeOrgan, "Bass" } },
        { "pad", { archetypePad, "Pad" } },
        { "pluck", { archetypePluck, "Pluck" } },
        { "pluckbass", { archetypePluckBass, "Bass" } },
        { "reese", { archetypeReese, "Bass" } },
        { "screech", { archetypeScreech, "Lead" } },
        { "stab", { archetypeStab, "Stab" } },
        { "sub", { archetypeSub, "Bass" } },
        { "supersaw", { archetypeSupersaw, "Lead" } },
        { "vocal", { archetypeVocal, "Lead" } },
        { "wobble", { archetypeWobble, "Bass" } },
    };
    return registry;
}

} // namespace sv

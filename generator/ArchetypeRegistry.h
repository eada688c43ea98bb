#pragma once

#include "generator/Archetype.h"

#include <map>
#include <string>

namespace sv
{

// The 23 archetypes by key, in byte-wise key order ("808" first, "pluck" before "pluckbass").
const std::map<std::string, Archetype>& archetypeRegistry();

} // namespace sv

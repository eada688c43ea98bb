/*
 * Holds the word lists that generated preset names are built from: one table keyed by category,
 * the other by genre mood. Each table is a function-local static that is built on the first call
 * and returned by reference after that; C++ makes that first construction thread-safe. std::map
 * orders its keys, so iterating a table visits them alphabetically, whatever order they are
 * written in here.
 */
#include "generator/NameWords.h"

namespace sv
{

const std::map<std::string, std::vector<std::string>>& categoryWords()
{
    // The keys include every category the shown builders return: Pad, Chord, Stab, Keys, Bell,
    // Lead, Pluck and Arp. The first word under a key is not always the key itself; Chord, for
    // example, starts with Chords.
    static const std::map<std::string, std::vector<std::string>> words {
        { "Arp", { "Arp", "Sequence", "Runner", "Cycle", "Loop", "Pattern", "Motion", "Ladder" } },
        { "Bass", { "Bass", "Low End", "Rumble", "Bassline", "Thump", "Weight", "Pressure", "Groove" } },
        { "Bell", { "Bell", "Chime", "Mallet", "Glass", "Crystal", "Tone", "Ring", "Gong" } },
        { "Chord", { "Chords", "Progression", "Harmony", "Swell", "Voicing", "Changes", "Stack", "Wall" } },
        { "FX", { "Riser", "Sweep", "Impact", "Transition", "Whoosh", "Zap", "Downlifter", "Noise" } },
        { "Keys", { "Keys", "Piano", "Electric", "Ivory", "Tines", "Organ", "Clav", "Rhodes" } },
        { "Lead", { "Lead", "Hook", "Line", "Topline", "Anthem", "Cry", "Melody", "Call" } },
        { "Pad", { "Pad", "Atmosphere", "Haze", "Bed", "Drift", "Wash", "Cloud", "Space" } },
        { "Pluck", { "Pluck", "Pick", "Tick", "Drop", "Spark", "Ping", "Snap", "Flick" } },
        { "Stab", { "Stab", "Hit", "Chord Hit", "Jab", "Punch", "Shot", "Blast", "Strike" } },
    };
    return words;
}

const std::map<std::string, std::vector<std::string>>& moodWords()
{
    // Some words appear under more than one mood: Concrete under industrial and street, and Palm
    // under retro and tropical. Drift also appears in the organic list and among the Pad words, so
    // two lists can yield the same word.
    static const std::map<std::string, std::vector<std::string>> words {
        { "aggressive", { "Riot", "Venom", "Brute", "Havoc", "Feral", "Razor", "Rupture", "Savage", "Titan", "Wreck", "Fury", "Crusher", "Fang", "Onslaught" } },
        { "cosmic", { "Nebula", "Orbit", "Quasar", "Stellar", "Galaxy", "Pulsar", "Comet", "Lunar", "Vortex", "Ion", "Zenith", "Astral", "Photon", "Plasma" } },
        { "dark", { "Shadow", "Obsidian", "Noir", "Void", "Abyss", "Midnight", "Phantom", "Carbon", "Tunnel", "Basement", "Eclipse", "Hollow", "Grim", "Ash" } },
        { "euphoric", { "Skyline", "Aurora", "Halo", "Golden", "Radiant", "Elysium", "Horizon", "Ascend", "Bliss", "Daybreak", "Seraph", "Lumen", "Summit", "Glow" } },
        { "glitch", { "Glitch", "Shard", "Bitrot", "Fracture", "Static", "Corrupt", "Byte", "Splice", "Stutter", "Error", "Packet", "Scramble", "Crash", "Datamosh" } },
        { "industrial", { "Steel", "Rust", "Factory", "Piston", "Concrete", "Rivet", "Furnace", "Gear", "Smog", "Iron", "Foundry", "Chain", "Valve", "Grind" } },
        { "organic", { "Earth", "Clay", "Root", "Bamboo", "Drift", "Stone", "Moss", "Desert", "Sage", "River", "Fern", "Ritual", "Dune", "Tribe" } },
        { "rave", { "Warehouse", "Strobe", "Smiley", "Hands Up", "Rave", "Ecstatic", "Pill", "Lightstick", "Peak", "Mayday", "Dancefloor", "Pulse", "Rush", "Sunrise" } },
        { "retro", { "Neon", "Chrome", "VHS", "Cassette", "Arcade", "Miami", "Laser", "Turbo", "Pixel", "Cruise", "Vector", "Palm", "Synth", "Disco" } },
        { "street", { "Block", "Corner", "Concrete", "Hustle", "Alley", "Avenue", "Drip", "Late", "Night Bus", "Rooftop", "Estate", "Crew", "Bounce", "Flex" } },
        { "tropical", { "Coral", "Lagoon", "Mango", "Breeze", "Island", "Palm", "Sunset", "Tide", "Cabana", "Reef", "Papaya", "Bay", "Lime", "Tiki" } },
        { "warm", { "Velvet", "Amber", "Honey", "Sunday", "Soul", "Satin", "Cocoa", "Ember", "Cozy", "Mellow", "Smoky", "Silk", "Dusk", "Cedar" } },
    };
    return words;
}

} // namespace sv

/*
 * Holds the genre profiles, built once on first use, and a list of their names in the same order.
 */
#include "generator/GenreTable.h"

namespace sv
{

// The rows fill each Profile in column order. House comes first and is what findGenre falls back
// to. Recipe weights are shares among the tokens that pass the role filter, so Acid with role
// "Any" picks acid 8 times in 12. Stutter feeds fractureStep at 0.5 × stutter, so Stutter House's
// 0.6 adds Fracture 30% of the time. Grit feeds distortionStep at 0.6 × grit, and space feeds the
// reverb and delay scaling. Mood is the key generatePreset looks up in moodWords.
const std::vector<GenreEntry>& genreTable()
{
    // Columns: dark, grit, space, width, mood, recipe (archetype key:weight), stutter.
    static const std::vector<GenreEntry> table {
        { "House", { 0.4, 0.2, 0.4, 0.5, "warm", "organ:2 pluckbass:2 sub:1 stab:3 keys:2 pad:2 pluck:2 vocal:1 fx:1", 0 } },
        { "Deep House", { 0.6, 0.1, 0.5, 0.4, "warm", "sub:2 pluckbass:2 organ:1 keys:3 pad:3 stab:2 pluck:2 bell:1", 0 } },
        { "Tech House", { 0.5, 0.35, 0.3, 0.3, "street", "acid:2 pluckbass:3 sub:2 stab:2 arp:2 vocal:2 pluck:2 fx:1", 0 } },
        { "Progressive House", { 0.3, 0.1, 0.6, 0.8, "euphoric", "supersaw:3 pluck:3 pad:3 arp:2 reese:1 sub:1 bell:1 chord:1 fx:1", 0 } },
        { "Future House", { 0.3, 0.5, 0.4, 0.5, "retro", "growl:3 wobble:2 pluck:3 vocal:2 stab:2 chord:1 sub:1 fx:1", 0 } },
        { "Bass House", { 0.6, 0.7, 0.3, 0.4, "street", "growl:4 wobble:3 reese:2 organ:1 stab:2 sub:1 vocal:1 fx:1", 0 } },
        { "Big Room", { 0.2, 0.4, 0.6, 0.9, "rave", "supersaw:3 hoover:2 pluck:3 stab:2 sub:1 chord:1 fx:3", 0 } },
        { "Electro House", { 0.4, 0.65, 0.35, 0.6, "aggressive", "growl:3 monolead:2 reese:2 stab:2 screech:1 pluck:2 fx:2", 0 } },
        { "Afro House", { 0.45, 0.1, 0.5, 0.5, "organic", "sub:2 pluckbass:1 bell:3 pluck:3 pad:2 vocal:2 keys:1 logdrum:1", 0 } },
        { "Amapiano", { 0.4, 0.15, 0.45, 0.4, "warm", "logdrum:5 keys:3 pad:2 bell:2 sub:1 pluck:2", 0 } },
        { "Nu-Disco", { 0.3, 0.2, 0.4, 0.5, "retro", "pluckbass:3 brass:2 keys:2 pad:2 monolead:2 stab:2 arp:1 fx:1", 0 } },
        { "UK Garage", { 0.45, 0.25, 0.35, 0.45, "street", "organ:3 wobble:2 sub:2 stab:3 keys:2 bell:1 vocal:1", 0 } },
        { "Disco", { 0.25, 0.1, 0.45, 0.5, "retro", "pluckbass:3 brass:3 keys:2 pad:2 stab:2 bell:1 fx:1", 0 } },
        { "French House", { 0.35, 0.35, 0.35, 0.5, "retro", "pluckbass:2 brass:2 stab:3 keys:2 monolead:2 pad:1 arp:1 vocal:1", 0 } },
        { "Funky House", { 0.3, 0.2, 0.4, 0.5, "warm", "organ:2 pluckbass:2 brass:2 keys:3 stab:2 pad:1 vocal:1", 0 } },
        { "Chicago House", { 0.4, 0.25, 0.3, 0.3, "warm", "organ:3 pluckbass:2 sub:1 stab:3 keys:2 pad:1 acid:1", 0 } },
        { "Jackin House", { 0.4, 0.35, 0.3, 0.4, "street", "organ:2 pluckbass:3 stab:3 vocal:2 sub:1 keys:1 fx:1", 0 } },
        { "Acid House", { 0.45, 0.45, 0.35, 0.3, "rave", "acid:6 sub:1 stab:2 pad:1 arp:2 fx:1", 0 } },
        { "Organic House", { 0.5, 0.05, 0.6, 0.5, "organic", "sub:2 pluck:3 bell:3 pad:3 keys:1 arp:2 vocal:1", 0 } },
        { "Melodic House", { 0.4, 0.1, 0.65, 0.7, "cosmic", "reese:2 arp:3 pad:3 pluck:2 supersaw:2 bell:1 sub:1 fx:1", 0 } },
        { "Tropical House", { 0.2, 0.05, 0.5, 0.5, "tropical", "pluck:4 bell:3 pad:2 keys:2 sub:2 vocal:1", 0 } },
        { "Slap House", { 0.4, 0.55, 0.35, 0.5, "street", "growl:2 wobble:2 reese:2 pluck:3 sub:1 vocal:1 chord:1 fx:1", 0 } },
        { "Stutter House", { 0.4, 0.3, 0.55, 0.6, "glitch", "chord:3 pad:2 pluck:3 sub:2 vocal:2 arp:2", 0.6 } },
        { "Lo-Fi House", { 0.6, 0.3, 0.5, 0.4, "warm", "keys:3 pad:3 pluckbass:2 sub:1 stab:2 bell:1", 0.2 } },
        { "Indie Dance", { 0.45, 0.35, 0.45, 0.5, "retro", "pluckbass:2 monolead:3 arp:3 pad:2 stab:2 sub:1 fx:1", 0 } },
        { "Techno", { 0.75, 0.5, 0.4, 0.3, "industrial", "sub:3 acid:2 stab:3 arp:3 pad:2 bell:1 fx:2", 0.2 } },
        { "Melodic Techno", { 0.6, 0.2, 0.65, 0.6, "cosmic", "reese:3 arp:4 pad:3 supersaw:2 pluck:2 bell:1 fx:1", 0 } },
        { "Hard Techno", { 0.75, 0.85, 0.35, 0.4, "aggressive", "sub:3 hoover:2 acid:2 stab:3 screech:2 fx:2", 0 } },
        { "Minimal", { 0.6, 0.15, 0.3, 0.2, "dark", "sub:3 pluckbass:2 pluck:3 stab:2 bell:2 fx:1", 0.3 } },
        { "Acid", { 0.5, 0.5, 0.35, 0.3, "rave", "acid:8 sub:1 arp:2 fx:1", 0 } },
        { "Detroit Techno", { 0.55, 0.3, 0.45, 0.4, "cosmic", "stab:4 pad:3 pluckbass:2 arp:2 brass:1 sub:1", 0 } },
        { "Dub Techno", { 0.75, 0.15, 0.75, 0.5, "dark", "stab:5 pad:3 sub:2 pluck:2", 0.1 } },
        { "Industrial Techno", { 0.85, 0.9, 0.4, 0.3, "industrial", "sub:3 stab:3 screech:2 acid:2 fx:3", 0.35 } },
        { "Peak Time Techno", { 0.65, 0.55, 0.45, 0.5, "rave", "sub:2 hoover:2 stab:3 arp:3 acid:1 pad:1 fx:2", 0 } },
        { "Hypnotic Techno", { 0.75, 0.25, 0.55, 0.3, "dark", "arp:5 sub:2 pad:2 pluck:2 bell:1 fx:1", 0 } },
        { "Electro", { 0.5, 0.45, 0.3, 0.3, "retro", "pluckbass:3 808:2 arp:3 monolead:2 stab:1 fx:1", 0 } },
        { "Trance", { 0.25, 0.15, 0.65, 0.9, "euphoric", "supersaw:4 pluck:3 pad:3 arp:3 acid:1 sub:1 fx:2", 0 } },
        { "Progressive Trance", { 0.35, 0.15, 0.6, 0.7, "cosmic", "arp:4 pluck:3 pad:3 supersaw:2 reese:1 fx:2", 0 } },
        { "Tech Trance", { 0.5, 0.45, 0.5, 0.7, "rave", "acid:2 arp:3 supersaw:2 stab:3 sub:1 hoover:1 fx:2", 0 } },
        { "Psytrance", { 0.6, 0.45, 0.45, 0.5, "cosmic", "acid:3 pluckbass:3 growl:2 arp:2 fx:3 pad:1", 0.25 } },
        { "Goa", { 0.45, 0.35, 0.5, 0.5, "cosmic", "acid:4 arp:3 monolead:2 pad:2 fx:2", 0 } },
        { "Dark Psy", { 0.85, 0.6, 0.45, 0.4, "dark", "pluckbass:3 acid:3 growl:2 fx:3 pad:1", 0.35 } },
        { "Hardstyle", { 0.4, 0.8, 0.55, 0.8, "aggressive", "screech:4 supersaw:3 sub:2 hoover:2 pad:1 fx:2", 0 } },
        { "Hard Dance", { 0.4, 0.65, 0.5, 0.8, "rave", "hoover:3 supersaw:3 screech:2 sub:1 stab:2 fx:2", 0 } },
        { "Eurodance", { 0.25, 0.2, 0.5, 0.7, "retro", "supersaw:3 pluckbass:2 stab:3 pad:2 bell:1 pluck:2", 0 } },
        { "90s Rave", { 0.4, 0.5, 0.4, 0.6, "rave", "hoover:4 stab:4 reese:2 pad:1 acid:1 fx:1", 0 } },
        { "Happy Hardcore", { 0.2, 0.45, 0.5, 0.8, "euphoric", "supersaw:4 hoover:2 pluck:3 stab:2 bell:1 fx:1", 0 } },
        { "Gabber", { 0.6, 0.95, 0.3, 0.4, "aggressive", "screech:3 hoover:3 sub:2 stab:2 fx:1", 0 } },
        { "Dubstep", { 0.65, 0.8, 0.4, 0.5, "aggressive", "wobble:4 growl:4 sub:2 pad:1 screech:1 fx:2", 0 } },
        { "Riddim", { 0.6, 0.75, 0.3, 0.3, "glitch", "wobble:5 growl:3 sub:2 stab:1 fx:1", 0.4 } },
        { "Melodic Dubstep", { 0.3, 0.5, 0.65, 0.8, "euphoric", "chord:3 supersaw:2 growl:2 pad:2 pluck:2 sub:1 fx:2", 0 } },
        { "Color Bass", { 0.35, 0.65, 0.5, 0.7, "glitch", "growl:3 chord:3 wobble:2 bell:2 pluck:2 fx:1", 0.5 } },
        { "Midtempo", { 0.7, 0.6, 0.45, 0.5, "retro", "growl:3 reese:2 monolead:2 pad:2 stab:2 fx:1", 0 } },
        { "Future Bass", { 0.25, 0.35, 0.55, 0.9, "euphoric", "chord:4 vocal:2 pluck:3 bell:2 supersaw:1 sub:1 fx:1", 0.3 } },
        { "Trap", { 0.6, 0.45, 0.4, 0.4, "street", "808:5 bell:2 monolead:2 pad:2 pluck:1 fx:1", 0 } },
        { "Wave", { 0.6, 0.3, 0.7, 0.7, "dark", "808:2 reese:3 pad:3 supersaw:2 pluck:2 bell:1 fx:1", 0 } },
        { "Phonk", { 0.7, 0.7, 0.35, 0.4, "street", "808:4 bell:3 stab:2 monolead:1 fx:1", 0 } },
        { "Drum & Bass", { 0.5, 0.5, 0.4, 0.5, "rave", "reese:4 sub:2 stab:2 hoover:1 pad:1 growl:1 fx:2", 0 } },
        { "Liquid DnB", { 0.35, 0.1, 0.6, 0.6, "warm", "reese:2 sub:2 pad:3 keys:3 pluck:2 bell:1", 0 } },
        { "Neurofunk", { 0.75, 0.8, 0.35, 0.4, "industrial", "growl:4 reese:4 sub:2 stab:1 fx:2", 0.3 } },
        { "Jump Up", { 0.5, 0.6, 0.35, 0.4, "street", "wobble:3 growl:3 reese:2 hoover:1 sub:1 fx:1", 0 } },
        { "Jungle", { 0.5, 0.3, 0.5, 0.4, "street", "sub:3 reese:2 pad:2 stab:3 bell:1 keys:1", 0 } },
        { "Halftime", { 0.7, 0.6, 0.45, 0.4, "dark", "growl:3 reese:3 sub:2 pad:2 fx:2", 0.3 } },
        { "Breakbeat", { 0.45, 0.45, 0.4, 0.5, "rave", "reese:2 stab:3 monolead:2 pad:2 acid:1 fx:2", 0.25 } },
        { "Big Beat", { 0.4, 0.6, 0.35, 0.5, "rave", "acid:2 stab:3 reese:2 screech:1 sub:1 fx:2", 0.2 } },
        { "UK Hardcore", { 0.3, 0.55, 0.5, 0.8, "rave", "supersaw:3 hoover:3 stab:2 pluck:2 fx:2", 0 } },
        { "Footwork", { 0.55, 0.3, 0.35, 0.3, "street", "808:3 vocal:2 stab:2 pluck:2 pad:1", 0.35 } },
        { "Jersey Club", { 0.4, 0.35, 0.35, 0.4, "street", "808:3 vocal:3 stab:2 pluck:2 fx:2", 0.3 } },
        { "Baltimore Club", { 0.4, 0.35, 0.3, 0.4, "street", "808:3 stab:3 vocal:2 organ:1 fx:1", 0 } },
        { "Moombahton", { 0.4, 0.5, 0.4, 0.5, "tropical", "wobble:2 sub:2 pluck:3 bell:2 growl:1 fx:1", 0 } },
        { "Reggaeton", { 0.4, 0.3, 0.35, 0.4, "tropical", "808:3 pluck:3 bell:2 stab:2 pad:1", 0 } },
        { "Baile Funk", { 0.5, 0.6, 0.3, 0.4, "street", "808:4 stab:3 vocal:2 fx:2", 0.25 } },
        { "Gqom", { 0.75, 0.4, 0.45, 0.3, "dark", "sub:3 stab:3 pad:2 logdrum:1 fx:2", 0 } },
        { "Grime", { 0.6, 0.45, 0.3, 0.3, "street", "808:2 reese:2 stab:3 pluck:2 bell:2 fx:1", 0 } },
        { "UK Funky", { 0.4, 0.25, 0.4, 0.4, "warm", "sub:2 organ:2 stab:2 pluck:2 bell:2 keys:1", 0 } },
        { "Bassline", { 0.45, 0.55, 0.3, 0.4, "street", "wobble:3 organ:2 reese:2 stab:2 sub:1 vocal:1", 0 } },
        { "Synthwave", { 0.4, 0.2, 0.55, 0.6, "retro", "pluckbass:3 brass:3 pad:3 monolead:3 arp:2 fx:1", 0 } },
        { "Italo Disco", { 0.3, 0.15, 0.45, 0.6, "retro", "pluckbass:3 arp:3 brass:2 pad:2 monolead:2 bell:1", 0 } },
        { "Hyperpop Club", { 0.2, 0.6, 0.4, 0.8, "glitch", "supersaw:2 vocal:3 808:2 bell:2 chord:2 fx:2", 0.6 } },
    };
    // The function-local static is initialised exactly once, and C++ makes that first
    // initialisation thread-safe, so the factory maker's worker threads can read it concurrently.
    return table;
}

const std::vector<std::string>& genreNames()
{
    // Built once by an immediately invoked lambda, with the same thread-safe initialisation.
    static const std::vector<std::string> names = []
    {
        std::vector<std::string> list;
        // Copies the names in table order, so index i here names genreTable()[i].
        for (const auto& entry : genreTable())
            list.push_back (entry.name);
        return list;
    }();
    return names;
}

} // namespace sv

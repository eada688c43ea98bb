/*
 * Checks destinationAcceptsSource against one rule from three sides: a hand-picked table of
 * destinations and sources, ids that no parameter or source carries, and a sweep over the whole
 * destination table. A destination flagged global-only takes only global sources, any other
 * destination takes every source, and a parameter that is no destination takes none.
 */
#include "core/ModRouting.h"
#include "core/ModSource.h"
#include "core/Parameters.h"

#include <gtest/gtest.h>

TEST (ModRouting, GlobalOnlyDestinationsTakeOnlyGlobalSources)
{
    struct Case
    {
        const char* destination;
        int source;
        bool accepted;
    };
    // Each row names a parameter by id and expects a yes or no; modLfo8 on dist_drive and
    // modAftertouch on dly_mix are accepted as global sources, while note, velocity, note random
    // and the envelopes are refused on the global-only destinations.
    const Case cases[] = {
        // Voice parameters take every source.
        { "osc_a_pos", modEnv1, true },        { "osc_a_pos", modLfo1, true },      { "osc_a_pos", modVelocity, true },
        { "flt_cutoff", modNoteRandom, true }, { "fsh_mix", modMacro4, true },      { "lfo3_rate", modEnv2, true },
        // Effects, first and last of the block, and the arpeggiator's gate and swing: global only.
        { "dist_drive", modEnv1, false },      { "dist_drive", modLfo8, true },     { "dly_mix", modEnv1, false },
        { "dly_mix", modLfo1, true },          { "dly_mix", modMacro1, true },      { "dly_mix", modModWheel, true },
        { "dly_mix", modAftertouch, true },    { "fsh_mix", modNote, false },       { "fsh_mix", modVelocity, false },
        { "arp_gate", modEnv1, false },        { "arp_gate", modLfo1, true },       { "arp_gate", modMacro1, true },
        { "arp_swing", modNoteRandom, false }, { "arp_swing", modModWheel, true },
        // No destination at all.
        { "master", modLfo1, false },          { "macro1", modLfo1, false },        { "arp_octaves", modMacro1, false },
        { "dly_on", modLfo1, false },          { "mod1_amt", modLfo1, false },
    };
    // parameterIndexOf turns the id into the table index the routing works on; the message names
    // the pair that failed.
    for (const auto& c : cases)
        EXPECT_EQ (destinationAcceptsSource (parameterIndexOf (c.destination), c.source), c.accepted)
            << c.destination << " " << c.source;
}

TEST (ModRouting, NoSourceAndIdsOutsideTheListAreRefusedEverywhere)
{
    // -1 and numParameters lie just outside the table's indices, and numModSources and -3 lie
    // outside the source ids; with modNone, each is refused even on osc_a_pos, which takes every
    // source.
    for (const int index : { parameterIndexOf ("osc_a_pos"), parameterIndexOf ("dly_mix"), -1, numParameters })
        for (const int source : { (int) modNone, numModSources, -3 })
            EXPECT_FALSE (destinationAcceptsSource (index, source)) << index << " " << source;
}

TEST (ModRouting, EveryDestinationTakesEveryGlobalSourceAndVoiceSourcesOnlyOffTheGlobalOnes)
{
    const auto& destinations = modDestinationTable();
    int globalOnly = 0;
    // The sweep leaves entry 0 of the destination table out and counts the global-only
    // destinations it meets, for the total checked below.
    for (size_t d = 1; d < destinations.size(); ++d)
    {
        const int index = destinations[d];
        const bool onlyGlobal = isGlobalOnlyDestination (index);
        globalOnly += onlyGlobal ? 1 : 0;
        // Sources run from 1 to numModSources - 1; each global source must be accepted everywhere,
        // and any other only where the destination is not global-only.
        for (int source = 1; source < numModSources; ++source)
            EXPECT_EQ (destinationAcceptsSource (index, source), isGlobalModSource (source) || ! onlyGlobal)
                << parameterTable()[(size_t) index].id << " " << source;
    }
    // 47 effect destinations, arp gate and swing.
    EXPECT_EQ (globalOnly, 49);
}

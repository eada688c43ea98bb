/*
 * Ties the parameter table's choice lists to the enums and counts the engine switches on, from
 * voice mode and filter routing to warp modes, chord types and modulation sources. It also ties
 * the unison parameter's upper bound to maxUnison. A list that is one name short or long, or a
 * name that has moved, fails here.
 */
#include "core/ModSource.h"
#include "core/MusicTables.h"
#include "core/ParameterChoices.h"
#include "core/Parameters.h"
#include "core/dsp/Oscillator.h"
#include "core/dsp/VoiceFilter.h"

#include <gtest/gtest.h>

// Every named choice list has as many names as its parameter has choices, and a name that the
// code relies on stands at the choice with that id.
TEST (ParameterChoices, EachNamedListMatchesItsParameter)
{
    // count is the enum's number of values, named is one value of it, and namedId is the id the
    // list must hold at that position.
    struct Row { const char* parameter; int count; int named; const char* namedId; };
    // Parameters that share an enum are each checked through a different member, and several ids
    // differ from the enum's names, as LfoWave::drawn at "custom", ArpMode::asPlayed at "order"
    // and CompressorMode::multiband at "ott"; chord_type checks its last choice, "fifths".
    const Row rows[] = {
        { "voice_mode", (int) VoiceMode::count, (int) VoiceMode::legato, "legato" },
        { "flt_routing", (int) FilterRouting::count, (int) FilterRouting::parallel, "parallel" },
        { "osc_b_route", (int) SourceRoute::count, (int) SourceRoute::both, "both" },
        { "sub_route", (int) SourceRoute::count, (int) SourceRoute::direct, "direct" },
        { "noise_route", (int) SourceRoute::count, (int) SourceRoute::filter2, "f2" },
        { "osc_c_table", (int) OscTable::count, (int) OscTable::user, "user" },
        { "sub_shape", (int) SubShape::count, (int) SubShape::square, "square" },
        { "noise_type", (int) NoiseType::count, (int) NoiseType::crackle, "crackle" },
        { "lfo3_shape", (int) LfoWave::count, (int) LfoWave::drawn, "custom" },
        { "lfo8_shape", (int) LfoWave::count, (int) LfoWave::sampleHold, "sample_hold" },
        { "arp_mode", (int) ArpMode::count, (int) ArpMode::asPlayed, "order" },
        { "dist_mode", (int) DistortionMode::count, (int) DistortionMode::crush, "crush" },
        { "res_octave", (int) ResonatorOctave::count, (int) ResonatorOctave::up, "up" },
        { "cmp_mode", (int) CompressorMode::count, (int) CompressorMode::multiband, "ott" },
        { "flt2_type", (int) VoiceFilter::numTypes, (int) VoiceFilter::ladder12, "ladder_lp12" },
        { "osc_a_warp2", (int) numWarpModes, (int) warpFmNoise, "fm_noise" },
        { "chord_type", numChordTypes, numChordTypes - 1, "fifths" },
        { "mod7_src", numModSources, (int) modNoteRandom, "note_random" },
    };
    for (const auto& r : rows)
    {
        const auto& choices = parameterTable()[(size_t) parameterIndexOf (r.parameter)].choices;
        // ASSERT rather than EXPECT, so a list shorter than the enum stops the test before choices
        // is indexed at the named position.
        ASSERT_EQ ((int) choices.size(), r.count) << r.parameter;
        EXPECT_EQ (choices[(size_t) r.named].id, r.namedId) << r.parameter;
    }

    // The unison parameter's top value is cast to int before it is compared with maxUnison.
    const auto& unison = parameterTable()[(size_t) parameterIndexOf ("osc_b_unison")];
    EXPECT_EQ ((int) unison.maxValue, maxUnison);
}

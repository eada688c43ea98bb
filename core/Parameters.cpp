/*
 * Builds the synth's whole parameter table once, as an ordered vector of ParamInfo records, and
 * answers questions about it. The add* helpers append records section by section in a fixed order,
 * so a parameter's index is its position in that sequence. addModulationSlots must run last: it
 * collects every modulatable record already in the table as a destination. parameterTable,
 * parameterIndexOf, modDestinationTable and destinationChoice each keep a function-local static
 * built on first call, and each one after the first reads the ones before it. valueToNormalised
 * and normalisedToValue map between real values and 0..1, bending Float ranges so the centre value
 * lands at 0.5.
 */
#include "core/Parameters.h"
#include "core/MusicTables.h"

#include <cmath>
#include <unordered_map>

// Only Float records keep a centre and a unit; skewForCentre reads the centre, and modulatable
// decides whether the record is offered as a modulation destination.
ParamInfo makeParam (const juce::String& id, const juce::String& name, float minValue, float maxValue,
                     float defaultValue, float centre, const juce::String& unit, bool modulatable)
{
    ParamInfo p;
    p.id = id;
    p.name = name;
    p.kind = ParamKind::Float;
    p.minValue = minValue;
    p.maxValue = maxValue;
    p.defaultValue = defaultValue;
    p.centre = centre;
    p.unit = unit;
    p.modulatable = modulatable;
    return p;
}

// The integer range is stored as floats and no centre is set, so conversions stay linear and never
// bend the range.
ParamInfo makeIntParam (const juce::String& id, const juce::String& name, int minValue, int maxValue,
                        int defaultValue, bool modulatable)
{
    ParamInfo p;
    p.id = id;
    p.name = name;
    p.kind = ParamKind::Int;
    p.minValue = (float) minValue;
    p.maxValue = (float) maxValue;
    p.defaultValue = (float) defaultValue;
    p.modulatable = modulatable;
    return p;
}

// Stored as a 0..1 range whose default is exactly 0 or 1; the modulatable flag is not set here.
ParamInfo makeBoolParam (const juce::String& id, const juce::String& name, bool defaultOn)
{
    ParamInfo p;
    p.id = id;
    p.name = name;
    p.kind = ParamKind::Bool;
    p.minValue = 0.0f;
    p.maxValue = 1.0f;
    p.defaultValue = defaultOn ? 1.0f : 0.0f;
    return p;
}

// The value range is the choice index range, so four choices give 0..3; defaultIndex is an index
// into choices and is not checked against its size.
ParamInfo makeChoiceParam (const juce::String& id, const juce::String& name, std::vector<ParamChoice> choices,
                           int defaultIndex)
{
    ParamInfo p;
    p.id = id;
    p.name = name;
    p.kind = ParamKind::Choice;
    p.minValue = 0.0f;
    // An empty list gives a maximum of -1, below the minimum, and valueToNormalised then returns 0
    // for every value.
    p.maxValue = (float) choices.size() - 1.0f;
    p.defaultValue = (float) defaultIndex;
    p.choices = std::move (choices);
    return p;
}

namespace
{
// Reads a flat list as pairs of stable id then display name, so { "serial", "Serial", "parallel",
// "Parallel" } yields two choices; the list needs an even number of strings.
std::vector<ParamChoice> choiceList (std::initializer_list<const char*> pairs)
{
    std::vector<ParamChoice> list;
    for (auto it = pairs.begin(); it != pairs.end(); it += 2)
        list.push_back ({ it[0], it[1] });
    return list;
}

void addGlobals (std::vector<ParamInfo>& t)
{
    // With centre 0 dB inside -48..6, skewForCentre bends the range so that 0 dB sits at
    // normalised 0.5.
    t.push_back (makeParam ("master", "Master", -48.0f, 6.0f, -6.0f, 0.0f, "dB", false));
    t.push_back (makeIntParam ("bend_range", "Bend Range", 0, 24, 2, false));
    t.push_back (makeChoiceParam ("voice_mode", "Voice Mode",
                                  choiceList ({ "poly", "Poly", "mono", "Mono", "legato", "Legato" }), 0));
    t.push_back (makeParam ("glide", "Glide", 0.0f, 2.0f, 0.0f, 0.2f, "s", false));
    t.push_back (makeChoiceParam ("flt_routing", "Filter Routing",
                                  choiceList ({ "serial", "Serial", "parallel", "Parallel" }), 0));
    // Ids macro1 to macro4 are also used as modulation source ids in addModulationSlots.
    for (int n = 1; n <= 4; ++n)
        t.push_back (makeParam ("macro" + juce::String (n), "Macro " + juce::String (n), 0.0f, 1.0f, 0.0f, 0.0f, {}, false));
}

void addOscillators (std::vector<ParamInfo>& t)
{
    // The order of these six tables matches OscTable, since choiceOf turns the stored index
    // straight into that enum.
    const auto tables = choiceList ({ "basic", "Basic Shapes", "harmonic_sweep", "Harmonic Sweep", "pulse", "Pulse Width",
                                      "vowels", "Vowels", "sync", "Sync Sweep", "user", "User Table" });
    const auto warps = choiceList ({ "none", "No Warp", "sync", "Sync", "bend_plus", "Bend +", "bend_minus", "Bend -",
                                     "pwm", "PWM", "mirror", "Mirror", "quantize", "Quantize", "fold", "Fold",
                                     "asym", "Asym", "fm_a", "FM (A)", "fm_b", "FM (B)", "fm_c", "FM (C)",
                                     "fm_sub", "FM (Sub)", "fm_noise", "FM (Noise)", "am_a", "AM (A)", "am_b", "AM (B)",
                                     "am_c", "AM (C)", "am_sub", "AM (Sub)", "rm_a", "RM (A)", "rm_b", "RM (B)",
                                     "rm_c", "RM (C)", "rm_sub", "RM (Sub)" });
    // Letters are indexed by k, giving ids osc_a_ to osc_c_ and names "Osc A " to "Osc C ".
    const char* lower[] = { "a", "b", "c" };
    const char* upper[] = { "A", "B", "C" };

    for (int k = 0; k < 3; ++k)
    {
        const juce::String id = juce::String ("osc_") + lower[k] + "_";
        const juce::String name = juce::String ("Osc ") + upper[k] + " ";
        // Only oscillator A starts switched on.
        t.push_back (makeBoolParam (id + "on", name + "On", k == 0));
        t.push_back (makeChoiceParam (id + "table", name + "Table", tables, 0));
        t.push_back (makeParam (id + "pos", name + "Position", 0.0f, 1.0f, 0.0f, 0.0f, {}, true));
        t.push_back (makeIntParam (id + "oct", name + "Octave", -4, 4, 0, false));
        t.push_back (makeParam (id + "semi", name + "Semi", -12.0f, 12.0f, 0.0f, 0.0f, "st", true));
        t.push_back (makeParam (id + "fine", name + "Fine", -100.0f, 100.0f, 0.0f, 0.0f, "ct", true));
        t.push_back (makeParam (id + "level", name + "Level", 0.0f, 1.0f, 0.75f, 0.0f, {}, true));
        t.push_back (makeParam (id + "pan", name + "Pan", -1.0f, 1.0f, 0.0f, 0.0f, {}, true));
        t.push_back (makeIntParam (id + "unison", name + "Unison", 1, 16, 1, false));
        t.push_back (makeParam (id + "detune", name + "Detune", 0.0f, 1.0f, 0.25f, 0.0f, {}, true));
        t.push_back (makeParam (id + "width", name + "Width", 0.0f, 1.0f, 1.0f, 0.0f, {}, true));
        t.push_back (makeParam (id + "rand_phase", name + "Random Phase", 0.0f, 1.0f, 1.0f, 0.0f, {}, false));
        t.push_back (makeChoiceParam (id + "warp1", name + "Warp 1", warps, 0));
        t.push_back (makeParam (id + "warp1_amt", name + "Warp 1 Amount", 0.0f, 1.0f, 0.0f, 0.0f, {}, true));
        t.push_back (makeChoiceParam (id + "warp2", name + "Warp 2", warps, 0));
        t.push_back (makeParam (id + "warp2_amt", name + "Warp 2 Amount", 0.0f, 1.0f, 0.0f, 0.0f, {}, true));
        // The same routeChoices list serves the sub and noise routes, read through SourceRoute.
        t.push_back (makeChoiceParam (id + "route", name + "Route", routeChoices(), 0));
    }
}

void addSubAndNoise (std::vector<ParamInfo>& t)
{
    t.push_back (makeBoolParam ("sub_on", "Sub On", false));
    // Shape order matches SubShape.
    t.push_back (makeChoiceParam ("sub_shape", "Sub Shape",
                                  choiceList ({ "sine", "Sine", "triangle", "Triangle", "saw", "Saw", "square", "Square" }), 0));
    // The sub only goes down: -3..0 octaves, one below by default.
    t.push_back (makeIntParam ("sub_oct", "Sub Octave", -3, 0, -1, false));
    t.push_back (makeParam ("sub_level", "Sub Level", 0.0f, 1.0f, 0.6f, 0.0f, {}, true));
    t.push_back (makeParam ("sub_pan", "Sub Pan", -1.0f, 1.0f, 0.0f, 0.0f, {}, true));
    t.push_back (makeChoiceParam ("sub_route", "Sub Route", routeChoices(), 0));
    t.push_back (makeBoolParam ("noise_on", "Noise On", false));
    t.push_back (makeChoiceParam ("noise_type", "Noise Type",
                                  choiceList ({ "white", "White", "pink", "Pink", "brown", "Brown", "crackle", "Crackle" }), 0));
    t.push_back (makeParam ("noise_level", "Noise Level", 0.0f, 1.0f, 0.3f, 0.0f, {}, true));
    t.push_back (makeParam ("noise_pan", "Noise Pan", -1.0f, 1.0f, 0.0f, 0.0f, {}, true));
    t.push_back (makeChoiceParam ("noise_route", "Noise Route", routeChoices(), 0));
}

void addFilters (std::vector<ParamInfo>& t)
{
    // Eight filter types shared by both filters; the second filter's records reuse this list.
    const auto types = choiceList ({ "svf_lp", "SVF Low-pass", "svf_bp", "SVF Band-pass", "svf_hp", "SVF High-pass",
                                     "svf_notch", "SVF Notch", "ladder_lp24", "Ladder LP24", "ladder_lp12", "Ladder LP12",
                                     "comb", "Comb", "formant", "Formant" });
    for (int f = 0; f < 2; ++f)
    {
        const bool first = f == 0;
        // The first filter keeps the short "flt_" ids and names without a number, while the second
        // uses "flt2_" and a "Filter 2 " prefix.
        const juce::String id = first ? "flt_" : "flt2_";
        const juce::String onName = first ? "Filter On" : "Filter 2 On";
        const juce::String typeName = first ? "Filter Type" : "Filter 2 Type";
        const juce::String prefix = first ? "" : "Filter 2 ";
        // Filter 1 starts on and filter 2 off.
        t.push_back (makeBoolParam (id + "on", onName, first));
        t.push_back (makeChoiceParam (id + "type", typeName, types, 0));
        // Centre 1000 Hz in 20..20000 Hz makes skewForCentre return about 0.23, so normalised 0.5
        // reads back as 1000 Hz.
        t.push_back (makeParam (id + "cutoff", prefix + "Cutoff", 20.0f, 20000.0f, 20000.0f, 1000.0f, "Hz", true));
        t.push_back (makeParam (id + "reso", prefix + "Resonance", 0.0f, 1.0f, 0.1f, 0.0f, {}, true));
        t.push_back (makeParam (id + "drive", prefix + "Drive", 0.0f, 1.0f, 0.0f, 0.0f, {}, true));
        t.push_back (makeParam (id + "keytrack", prefix + "Key Track", 0.0f, 1.0f, 0.0f, 0.0f, {}, true));
        t.push_back (makeParam (id + "mix", first ? juce::String ("Filter Mix") : prefix + "Mix", 0.0f, 1.0f, 1.0f, 0.0f, {}, true));
    }
}

void addEnvelopes (std::vector<ParamInfo>& t)
{
    for (int n = 1; n <= 4; ++n)
    {
        const juce::String id = "env" + juce::String (n) + "_";
        const juce::String name = "Env " + juce::String (n) + " ";
        // None of the four envelopes' records is modulatable; env1 alone defaults to full sustain,
        // the rest to zero.
        t.push_back (makeParam (id + "attack", name + "Attack", 0.0f, 10.0f, 0.002f, 0.5f, "s", false));
        t.push_back (makeParam (id + "decay", name + "Decay", 0.001f, 10.0f, 1.0f, 0.5f, "s", false));
        t.push_back (makeParam (id + "sustain", name + "Sustain", 0.0f, 1.0f, n == 1 ? 1.0f : 0.0f, 0.0f, {}, false));
        t.push_back (makeParam (id + "release", name + "Release", 0.001f, 15.0f, 0.05f, 0.5f, "s", false));
        t.push_back (makeParam (id + "curve", name + "Curve", 0.0f, 1.0f, 0.6f, 0.0f, {}, false));
    }
}

void addLfos (std::vector<ParamInfo>& t)
{
    // Order matches LfoWave, so the "custom" entry is the drawn shape.
    const auto shapes = choiceList ({ "sine", "Sine", "triangle", "Triangle", "saw_up", "Saw Up", "saw_down", "Saw Down",
                                      "square", "Square", "sample_hold", "S&H", "custom", "Custom" });
    for (int n = 1; n <= 8; ++n)
    {
        const juce::String id = "lfo" + juce::String (n) + "_";
        const juce::String name = "LFO " + juce::String (n) + " ";
        t.push_back (makeChoiceParam (id + "shape", name + "Shape", shapes, 0));
        t.push_back (makeParam (id + "rate", name + "Rate", 0.01f, 40.0f, 2.0f, 2.0f, "Hz", true));
        t.push_back (makeBoolParam (id + "retrig", name + "Retrigger", true));
        t.push_back (makeBoolParam (id + "sync", name + "Sync", false));
        // The default is index 8 of the syncDivisions list, which is read from elsewhere.
        t.push_back (makeChoiceParam (id + "div", name + "Division", syncDivisions(), 8));
        t.push_back (makeBoolParam (id + "oneshot", name + "One-shot", false));
    }
}

void addArpAndChord (std::vector<ParamInfo>& t)
{
    t.push_back (makeBoolParam ("arp_on", "Arp On", false));
    // Order matches ArpMode, so "order" (As Played) is ArpMode::asPlayed.
    t.push_back (makeChoiceParam ("arp_mode", "Arp Mode",
                                  choiceList ({ "up", "Up", "down", "Down", "updown", "Up/Down", "random", "Random",
                                                "order", "As Played", "chord", "Chord" }), 0));
    // Default rate is index 14 of syncDivisions.
    t.push_back (makeChoiceParam ("arp_div", "Arp Rate", syncDivisions(), 14));
    t.push_back (makeIntParam ("arp_octaves", "Arp Octaves", 1, 4, 1, false));
    t.push_back (makeParam ("arp_gate", "Arp Gate", 0.05f, 1.0f, 0.6f, 0.0f, {}, true));
    t.push_back (makeParam ("arp_swing", "Arp Swing", 0.0f, 0.5f, 0.0f, 0.0f, {}, true));
    t.push_back (makeBoolParam ("arp_latch", "Arp Latch", false));
    t.push_back (makeBoolParam ("chord_on", "Chord On", false));
    // Default index 1 selects Minor.
    t.push_back (makeChoiceParam ("chord_type", "Chord Type",
                                  choiceList ({ "major", "Major", "minor", "Minor", "sus2", "Sus2", "sus4", "Sus4",
                                                "maj7", "Maj7", "min7", "Min7", "dom7", "Dom7", "maj9", "Maj9",
                                                "min9", "Min9", "add9", "Add9", "min11", "Min11", "power", "Power",
                                                "octave", "Octaves", "fifths", "Stacked 5ths" }), 1));
    t.push_back (makeIntParam ("chord_spread", "Chord Spread", 0, 2, 0, false));
}

void addEffects (std::vector<ParamInfo>& t)
{
    // Every Float effect parameter is modulatable.
    auto fx = [&t] (const char* id, const char* name, float mn, float mx, float def, float centre, const char* unit)
    { t.push_back (makeParam (id, name, mn, mx, def, centre, unit, true)); };
    // Every effect's on switch starts off.
    auto on = [&t] (const char* id, const char* name) { t.push_back (makeBoolParam (id, name, false)); };

    on ("dist_on", "Distortion On");
    // Order matches DistortionMode.
    t.push_back (makeChoiceParam ("dist_mode", "Distortion Mode",
                                  choiceList ({ "soft", "Soft Clip", "hard", "Hard Clip", "fold", "Wavefold", "tube", "Tube",
                                                "crush", "Bitcrush", "rectify", "Rectify" }), 0));
    fx ("dist_drive", "Dist Drive", 0.0f, 1.0f, 0.4f, 0.0f, "");
    fx ("dist_tone", "Dist Tone", 200.0f, 20000.0f, 12000.0f, 3000.0f, "Hz");
    fx ("dist_mix", "Dist Mix", 0.0f, 1.0f, 1.0f, 0.0f, "");

    on ("frc_on", "Fracture On");
    // Grid defaults to index 1 (1/8) and slice length to index 2 (1/32).
    t.push_back (makeChoiceParam ("frc_grid", "Fracture Grid", choiceList ({ "1_4", "1/4", "1_8", "1/8", "1_16", "1/16" }), 1));
    t.push_back (makeChoiceParam ("frc_repeat", "Fracture Slice",
                                  choiceList ({ "1_8", "1/8", "1_16", "1/16", "1_32", "1/32", "1_64", "1/64" }), 2));
    fx ("frc_chance", "Fracture Chance", 0.0f, 1.0f, 0.5f, 0.0f, "");
    fx ("frc_reverse", "Fracture Reverse", 0.0f, 1.0f, 0.3f, 0.0f, "");
    fx ("frc_pitch", "Fracture Pitch", 0.0f, 1.0f, 0.3f, 0.0f, "");
    fx ("frc_mix", "Fracture Mix", 0.0f, 1.0f, 1.0f, 0.0f, "");

    on ("cho_on", "Chorus On");
    fx ("cho_rate", "Chorus Rate", 0.05f, 5.0f, 0.6f, 0.8f, "Hz");
    fx ("cho_depth", "Chorus Depth", 0.0f, 1.0f, 0.5f, 0.0f, "");
    fx ("cho_mix", "Chorus Mix", 0.0f, 1.0f, 0.5f, 0.0f, "");

    on ("pha_on", "Phaser On");
    fx ("pha_rate", "Phaser Rate", 0.02f, 5.0f, 0.3f, 0.5f, "Hz");
    fx ("pha_depth", "Phaser Depth", 0.0f, 1.0f, 0.7f, 0.0f, "");
    fx ("pha_feedback", "Phaser Feedback", 0.0f, 0.95f, 0.4f, 0.0f, "");
    fx ("pha_mix", "Phaser Mix", 0.0f, 1.0f, 0.5f, 0.0f, "");

    on ("res_on", "Resonator On");
    // Order matches ResonatorOctave; the default index 1 is unison.
    t.push_back (makeChoiceParam ("res_octave", "Resonator Octave",
                                  choiceList ({ "down", "-1 Oct", "unison", "Unison", "up", "+1 Oct" }), 1));
    fx ("res_decay", "Resonator Decay", 0.0f, 1.0f, 0.7f, 0.0f, "");
    fx ("res_bright", "Resonator Bright", 0.0f, 1.0f, 0.6f, 0.0f, "");
    fx ("res_spread", "Resonator Spread", 0.0f, 1.0f, 0.3f, 0.0f, "");
    fx ("res_mix", "Resonator Mix", 0.0f, 1.0f, 0.5f, 0.0f, "");

    on ("dly_on", "Delay On");
    t.push_back (makeBoolParam ("dly_sync", "Delay Sync", true));
    // Ten divisions; default index 5 is 1/8 dotted.
    t.push_back (makeChoiceParam ("dly_div", "Delay Division",
                                  choiceList ({ "1_32", "1/32", "1_16", "1/16", "1_16d", "1/16 D", "1_8t", "1/8 T",
                                                "1_8", "1/8", "1_8d", "1/8 D", "1_4", "1/4", "1_4d", "1/4 D",
                                                "1_2", "1/2", "1_1", "1/1" }), 5));
    fx ("dly_time", "Delay Time", 1.0f, 2000.0f, 375.0f, 300.0f, "ms");
    fx ("dly_feedback", "Delay Feedback", 0.0f, 0.95f, 0.4f, 0.0f, "");
    t.push_back (makeBoolParam ("dly_pingpong", "Delay Ping-Pong", true));
    fx ("dly_tone", "Delay Tone", 500.0f, 20000.0f, 6000.0f, 4000.0f, "Hz");
    fx ("dly_mix", "Delay Mix", 0.0f, 1.0f, 0.25f, 0.0f, "");

    on ("rev_on", "Reverb On");
    fx ("rev_size", "Reverb Size", 0.0f, 1.0f, 0.6f, 0.0f, "");
    fx ("rev_decay", "Reverb Decay", 0.2f, 20.0f, 2.5f, 2.5f, "s");
    fx ("rev_damp", "Reverb Damping", 1000.0f, 20000.0f, 8000.0f, 6000.0f, "Hz");
    fx ("rev_predelay", "Reverb Pre-delay", 0.0f, 200.0f, 10.0f, 0.0f, "ms");
    fx ("rev_width", "Reverb Width", 0.0f, 1.0f, 1.0f, 0.0f, "");
    fx ("rev_mix", "Reverb Mix", 0.0f, 1.0f, 0.25f, 0.0f, "");

    on ("eq_on", "EQ On");
    fx ("eq_low", "EQ Low", -15.0f, 15.0f, 0.0f, 0.0f, "dB");
    fx ("eq_mid_freq", "EQ Mid Freq", 100.0f, 10000.0f, 1000.0f, 1000.0f, "Hz");
    fx ("eq_mid", "EQ Mid", -15.0f, 15.0f, 0.0f, 0.0f, "dB");
    fx ("eq_high", "EQ High", -15.0f, 15.0f, 0.0f, 0.0f, "dB");

    on ("cmp_on", "Compressor On");
    // Order matches CompressorMode, so "ott" is CompressorMode::multiband.
    t.push_back (makeChoiceParam ("cmp_mode", "Compressor Mode", choiceList ({ "clean", "Clean", "ott", "OTT Multiband" }), 0));
    fx ("cmp_amount", "Comp Amount", 0.0f, 1.0f, 0.5f, 0.0f, "");
    fx ("cmp_time", "Comp Time", 0.0f, 1.0f, 0.5f, 0.0f, "");
    fx ("cmp_gain", "Comp Gain", -12.0f, 18.0f, 0.0f, 0.0f, "dB");
    fx ("cmp_mix", "Comp Mix", 0.0f, 1.0f, 1.0f, 0.0f, "");

    on ("fla_on", "Flanger On");
    fx ("fla_rate", "Flanger Rate", 0.02f, 5.0f, 0.25f, 0.4f, "Hz");
    fx ("fla_depth", "Flanger Depth", 0.0f, 1.0f, 0.6f, 0.0f, "");
    // The flanger's feedback is bipolar, -0.95..0.95, unlike the other feedback ranges, which
    // start at 0.
    fx ("fla_feedback", "Flanger Feedback", -0.95f, 0.95f, 0.5f, 0.0f, "");
    fx ("fla_mix", "Flanger Mix", 0.0f, 1.0f, 0.5f, 0.0f, "");

    on ("hyp_on", "Hyper On");
    fx ("hyp_detune", "Hyper Detune", 0.0f, 1.0f, 0.4f, 0.0f, "");
    fx ("hyp_rate", "Hyper Rate", 0.05f, 4.0f, 0.6f, 0.8f, "Hz");
    fx ("hyp_size", "Dimension Size", 0.0f, 1.0f, 0.5f, 0.0f, "");
    fx ("hyp_mix", "Hyper Mix", 0.0f, 1.0f, 0.5f, 0.0f, "");

    on ("fsh_on", "Freq Shifter On");
    // Centre 0 is the exact middle of -2000..2000, so skewForCentre returns 1 and the range stays
    // linear.
    fx ("fsh_shift", "Freq Shift", -2000.0f, 2000.0f, 50.0f, 0.0f, "Hz");
    fx ("fsh_feedback", "Freq Shift Feedback", 0.0f, 0.9f, 0.0f, 0.0f, "");
    fx ("fsh_mix", "Freq Shift Mix", 0.0f, 1.0f, 0.5f, 0.0f, "");
}

void addModulationSlots (std::vector<ParamInfo>& t)
{
    // Twenty-two sources in fixed order, with "none" at index 0; a slot's stored source value is
    // an index into this list.
    std::vector<ParamChoice> sources { { "none", "None" } };
    for (int n = 1; n <= 4; ++n)
        sources.push_back ({ "env" + juce::String (n), "Env " + juce::String (n) });
    for (int n = 1; n <= 8; ++n)
        sources.push_back ({ "lfo" + juce::String (n), "LFO " + juce::String (n) });
    sources.push_back ({ "velocity", "Velocity" });
    sources.push_back ({ "note", "Note" });
    sources.push_back ({ "modwheel", "Mod Wheel" });
    sources.push_back ({ "aftertouch", "Aftertouch" });
    for (int n = 1; n <= 4; ++n)
        sources.push_back ({ "macro" + juce::String (n), "Macro " + juce::String (n) });
    sources.push_back ({ "note_random", "Note Random" });

    // Destinations are every record already in t whose modulatable flag is set, so this function
    // must be called after all other sections; records appended later never become destinations.
    std::vector<ParamChoice> destinations { { "none", "None" } };
    for (const auto& p : t)
        if (p.modulatable)
            destinations.push_back ({ p.id, p.name });

    // All 32 slots share the same source and destination lists, which modDestinationTable relies
    // on when it reads only mod1_dst.
    for (int n = 1; n <= 32; ++n)
    {
        const juce::String id = "mod" + juce::String (n) + "_";
        const juce::String name = "Mod " + juce::String (n) + " ";
        t.push_back (makeChoiceParam (id + "src", name + "Source", sources, 0));
        t.push_back (makeChoiceParam (id + "dst", name + "Destination", destinations, 0));
        // Amounts are bipolar and not modulatable, so slots cannot target one another.
        t.push_back (makeParam (id + "amt", name + "Amount", -1.0f, 1.0f, 0.0f, 0.0f, {}, false));
    }
}

std::vector<ParamInfo> buildParameterLayout()
{
    std::vector<ParamInfo> t;
    // numParameters must equal the final count; the jassert below checks this in debug builds
    // only.
    t.reserve (numParameters);
    addGlobals (t);
    addOscillators (t);
    addSubAndNoise (t);
    addFilters (t);
    addEnvelopes (t);
    addLfos (t);
    addArpAndChord (t);
    addEffects (t);
    addModulationSlots (t);
    jassert ((int) t.size() == numParameters);
    return t;
}
} // namespace

const std::vector<ParamInfo>& parameterTable()
{
    // Built on the first call and kept for the program's life; C++ makes this local static's
    // initialisation happen once even with concurrent callers.
    static const std::vector<ParamInfo> table = buildParameterLayout();
    return table;
}

int parameterIndexOf (const juce::String& id)
{
    // The map is built from the table on first use; if two records shared an id, the later index
    // would overwrite the earlier.
    static const std::unordered_map<std::string, int> map = []
    {
        std::unordered_map<std::string, int> m;
        const auto& table = parameterTable();
        for (int i = 0; i < (int) table.size(); ++i)
            m[table[(size_t) i].id.toStdString()] = i;
        return m;
    }();
    const auto it = map.find (id.toStdString());
    // Unknown ids give -1, which callers must check before indexing.
    return it == map.end() ? -1 : it->second;
}

float skewForCentre (const ParamInfo& info)
{
    // A centre at or outside either end, or NaN, fails this test and gives a linear exponent of 1,
    // which also keeps the logarithm below away from zero and from negative ratios.
    if (! (info.centre > info.minValue && info.centre < info.maxValue))
        return 1.0f;
    return std::log (0.5f) / std::log ((info.centre - info.minValue) / (info.maxValue - info.minValue));
}

float valueToNormalised (const ParamInfo& info, float value)
{
    if (info.minValue >= info.maxValue)
        return 0.0f;
    // The position along the range, then clamped to 0..1 so that out-of-range values stick to the
    // ends.
    float t = (value - info.minValue) / (info.maxValue - info.minValue);
    // Written so that NaN lands on the minimum instead of passing through.
    t = t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f;
    // Int, Bool and Choice records stay linear, so choice 2 of 0..3 maps to 0.667.
    const float k = info.kind == ParamKind::Float ? skewForCentre (info) : 1.0f;
    // With cutoff's k ≈ 0.23, 1000 Hz gives t ≈ 0.049 and 0.049^0.23 ≈ 0.5.
    return k != 1.0f ? std::pow (t, k) : t;
}

float normalisedToValue (const ParamInfo& info, float normalised)
{
    // Clamps to 0..1, sending NaN to 0 and so to the minimum.
    float x = normalised > 0.0f ? (normalised < 1.0f ? normalised : 1.0f) : 0.0f;
    const float k = info.kind == ParamKind::Float ? skewForCentre (info) : 1.0f;
    // Applies the inverse exponent: 0.5^(1/0.23) ≈ 0.049 of the cutoff range, which is back at
    // about 1000 Hz.
    if (k != 1.0f)
        x = std::pow (x, 1.0f / k);
    // The result is not rounded, so Int and Choice records can come back fractional; choiceOf
    // truncates toward zero.
    return info.minValue + (info.maxValue - info.minValue) * x;
}

// Maps a destination choice index to a parameter index, with entry 0 set to -1 for "none".
const std::vector<int>& modDestinationTable()
{
    static const std::vector<int> table = []
    {
        std::vector<int> t { -1 };
        // Every slot's destination list is the same, so the first slot's list stands for all 32.
        const auto& dst = parameterTable()[(size_t) parameterIndexOf ("mod1_dst")];
        for (const auto& c : dst.choices)
            if (c.id != "none")
                t.push_back (parameterIndexOf (c.id));
        return t;
    }();
    return table;
}

// The inverse of modDestinationTable: the destination choice that names a parameter, or -1 if the
// parameter is not a destination. If choice 3 names parameter 40, then table[3] is 40 and
// choices[40] is 3.
int destinationChoice (int parameterIndex)
{
    static const std::vector<int> choices = []
    {
        std::vector<int> c ((size_t) numParameters, -1);
        const auto& table = modDestinationTable();
        for (size_t i = 1; i < table.size(); ++i)
            if (table[i] >= 0 && table[i] < numParameters)
                c[(size_t) table[i]] = (int) i;
        return c;
    }();
    // Out-of-range indices return -1 rather than reading past the vector.
    return parameterIndex >= 0 && parameterIndex < numParameters ? choices[(size_t) parameterIndex] : -1;
}

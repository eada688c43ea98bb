#include "core/Parameters.h"
#include "ui/parameters/ParameterFormat.h"

#include <gtest/gtest.h>

namespace
{
const ParamInfo& record (const char* id)
{
    return parameterTable()[(size_t) parameterIndexOf (id)];
}

struct FormatCase
{
    const char* id;
    float value;
    const char* text;
};

// Real records of every kind and unit, at the edges where the text changes form.
const FormatCase formatCases[] = {
    // toggle: above one half only
    { "flt_on", 1.0f, "On" },
    { "flt_on", 0.5f, "Off" },
    { "flt_on", 0.0f, "Off" },
    // choice: truncated, out of range both ways takes the nearest end
    { "voice_mode", 1.0f, "Mono" },
    { "voice_mode", 1.9f, "Mono" },
    { "voice_mode", 7.0f, "Legato" },
    { "voice_mode", -3.0f, "Poly" },
    // integer: nearest, signed only when the range goes below zero
    { "osc_a_oct", 2.0f, "+2" },
    { "osc_a_oct", -3.0f, "-3" },
    { "osc_a_oct", 0.0f, "0" },
    { "osc_a_oct", 1.5f, "+2" },
    { "bend_range", 12.0f, "12" },
    { "sub_oct", -1.0f, "-1" },
    // Hz: two decimals below 10, whole numbers to 1000, kHz from 1000
    { "lfo1_rate", 9.994f, "9.99 Hz" },
    { "lfo1_rate", 0.5f, "0.50 Hz" },
    { "lfo1_rate", 10.0f, "10 Hz" },
    { "flt_cutoff", 440.7f, "441 Hz" },
    { "flt_cutoff", 440.5f, "441 Hz" },
    { "flt_cutoff", 999.0f, "999 Hz" },
    { "flt_cutoff", 1000.0f, "1.00 kHz" },
    { "flt_cutoff", 12345.0f, "12.35 kHz" },
    { "fsh_shift", -1500.0f, "-1.50 kHz" },
    { "fsh_shift", -50.0f, "-50 Hz" },
    // s: milliseconds below one second
    { "env1_attack", 0.002f, "2 ms" },
    { "env1_attack", 0.9994f, "999 ms" },
    { "env1_attack", 1.0f, "1.00 s" },
    { "env1_release", 12.345f, "12.35 s" },
    // dB, ms
    { "master", -6.0f, "-6.0 dB" },
    { "master", 3.25f, "3.3 dB" },
    { "master", 0.0f, "0.0 dB" },
    { "dly_time", 375.4f, "375 ms" },
    { "dly_time", 2.5f, "3 ms" },
    // st and ct: signed
    { "osc_a_semi", 7.0f, "+7.00 st" },
    { "osc_a_semi", -12.0f, "-12.00 st" },
    { "osc_a_semi", 0.0f, "0.00 st" },
    { "osc_a_fine", 12.4f, "+12 ct" },
    { "osc_a_fine", -0.5f, "-1 ct" },
    { "osc_a_fine", -0.2f, "0 ct" },
    // no unit: percent, signed when the range crosses zero
    { "osc_a_pan", 0.25f, "+25%" },
    { "osc_a_pan", -0.25f, "-25%" },
    { "osc_a_pan", 0.0f, "0%" },
    { "osc_a_level", 0.75f, "75%" },
    { "osc_a_level", 0.005f, "1%" },
    { "mod1_amt", 1.0f, "+100%" },
};

TEST (FormatParameterValue, RealRecordsOfEveryKindAndUnit)
{
    for (const auto& c : formatCases)
        EXPECT_EQ (ui::formatParameterValue (record (c.id), c.value), juce::String (c.text)) << c.id << " at " << c.value;
}

TEST (FormatParameterValue, NonFiniteValuesGiveTextNotGarbage)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ (ui::formatParameterValue (record ("voice_mode"), nan), "Poly");
    EXPECT_EQ (ui::formatParameterValue (record ("flt_on"), nan), "Off");
    EXPECT_EQ (ui::formatParameterValue (record ("osc_a_level"), nan), "0%");
}

TEST (FormatSignedPercent, RoundsHalvesAwayFromZeroAndNeverSignsZero)
{
    const std::pair<float, const char*> cases[] = {
        { 0.85f, "+85%" }, { -1.0f, "-100%" }, { 0.0f, "0%" }, { -0.004f, "0%" }, { 0.004f, "0%" },
        { 0.005f, "+1%" }, { -0.005f, "-1%" }, { 0.355f, "+36%" },
    };
    for (const auto& [amount, text] : cases)
        EXPECT_EQ (ui::formatSignedPercent (amount), juce::String (text)) << amount;
}
} // namespace

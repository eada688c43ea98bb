#include "presets/DocumentInput.h"

#include <gtest/gtest.h>

#include <limits>

TEST (DocumentInputTest, NestingIsLimitedOutsideStrings)
{
    auto nested = [] (int levels, const juce::String& inside = {})
    { return juce::String::repeatedString ("[", levels) + inside + juce::String::repeatedString ("]", levels); };

    EXPECT_TRUE (jsonNestingWithin (nested (64), 64));
    EXPECT_FALSE (jsonNestingWithin (nested (65), 64));
    EXPECT_TRUE (jsonNestingWithin ("{\"a\": [1, {\"b\": []}]}", 4));
    EXPECT_FALSE (jsonNestingWithin ("{\"a\": [1, {\"b\": []}]}", 3));
    // Brackets inside strings, escaped quotes included, do not count.
    EXPECT_TRUE (jsonNestingWithin ("[\"" + juce::String::repeatedString ("[{", 100) + "\\\"[[[\"]", 1));
    EXPECT_TRUE (parseDocument (nested (64, "1")).isArray());
    EXPECT_TRUE (parseDocument (nested (65, "1")).isVoid());
    EXPECT_TRUE (parseDocument (nested (100000)).isVoid());
    EXPECT_TRUE (parseDocument ("{ broken").isVoid());
}

TEST (DocumentInputTest, OnlyFiniteNumbersAreTaken)
{
    struct Case
    {
        juce::var value;
        bool taken;
        double expected;
    };
    const std::vector<Case> cases {
        { 3, true, 3.0 },
        { -2.5, true, -2.5 },
        { (juce::int64) 1 << 40, true, 1099511627776.0 },
        { true, true, 1.0 },
        { false, true, 0.0 },
        { "3", true, 3.0 },
        { " -0.25 ", true, -0.25 },
        { "1e3", true, 1000.0 },
        { "3 dB", false, 0.0 },
        { "", false, 0.0 },
        { "nan", false, 0.0 },
        { "inf", false, 0.0 },
        { "1e999", false, 0.0 },
        { std::numeric_limits<double>::quiet_NaN(), false, 0.0 },
        { std::numeric_limits<double>::infinity(), false, 0.0 },
        { juce::var(), false, 0.0 },
        { juce::Array<juce::var> { 1 }, false, 0.0 },
        { juce::var (new juce::DynamicObject()), false, 0.0 },
    };
    for (const auto& c : cases)
    {
        double result = 42.0;
        EXPECT_EQ (readFiniteNumber (c.value, result), c.taken) << c.value.toString();
        EXPECT_EQ (result, c.taken ? c.expected : 42.0) << c.value.toString();
    }
}

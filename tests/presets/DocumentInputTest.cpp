/*
 * Tests the guard in front of document parsing: a scan of the raw text against documentLimits
 * (depth, member and value counts, byte size, UTF-8 encoding, number and escape rules),
 * parseDocument returning a void var whenever the scan or the parse fails, readFiniteNumber's
 * conversion of loose values, and loadDocumentFile's refusal of oversized files. For texts the
 * scan passes, parseDocument must match juce::JSON::parse exactly, and each case must finish
 * within a bounded amount of thread CPU time.
 */
#include "presets/DocumentInput.h"
#include "presets/DocumentScan.h"
#include "tests/support/ThreadCpuTime.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
bool nestingWithin (const juce::String& text, int maxDepth)
{
    // Only maxDepth differs from the default limits, so a failure here comes from depth alone.
    auto limits = documentLimits;
    limits.maxDepth = maxDepth;
    return documentTextIsSafe (text, limits);
}

// An object of `count` distinct keys.
juce::String keys (int count)
{
    std::string text = "{";
    // For count 2 this builds {"k0": 1, "k1": 1}; count 0 gives {}.
    for (int i = 0; i < count; ++i)
        text += (i > 0 ? ", \"k" : "\"k") + std::to_string (i) + "\": 1";
    return juce::String (text + "}");
}

juce::String fromBytes (std::initializer_list<unsigned char> bytes)
{
    std::string raw (bytes.begin(), bytes.end());
    // Used for the encoding cases, whose byte sequences are not all valid UTF-8.
    return juce::String::fromUTF8 (raw.data(), (int) raw.size());
}
} // namespace

TEST (DocumentInputTest, NestingIsLimitedOutsideStrings)
{
    auto nested = [] (int levels, const juce::String& inside = {})
    { return juce::String::repeatedString ("[", levels) + inside + juce::String::repeatedString ("]", levels); };

    // The limit is inclusive: 64 levels pass and 65 do not.
    EXPECT_TRUE (nestingWithin (nested (64), 64));
    EXPECT_FALSE (nestingWithin (nested (65), 64));
    // The object, array, object and inner array make four levels, so a limit of 3 refuses it.
    EXPECT_TRUE (nestingWithin ("{\"a\": [1, {\"b\": []}]}", 4));
    EXPECT_FALSE (nestingWithin ("{\"a\": [1, {\"b\": []}]}", 3));
    // Brackets inside strings, escaped quotes included, do not count.
    EXPECT_TRUE (nestingWithin ("[\"" + juce::String::repeatedString ("[{", 100) + "\\\"[[[\"]", 1));
    // parseDocument uses the default limits, which these cases show admit 64 levels and refuse 65.
    EXPECT_TRUE (parseDocument (nested (64, "1")).isArray());
    EXPECT_TRUE (parseDocument (nested (65, "1")).isVoid());
    EXPECT_TRUE (parseDocument (nested (100000)).isVoid());
    // Malformed text also comes back void rather than partly parsed.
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
    // Strings are trimmed and read with exponents, but any trailing text, an empty string or an
    // overflow to infinity such as 1e999 is refused; booleans count as 1 and 0.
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
        // 42 marks a result that a refused value must leave untouched.
        double result = 42.0;
        EXPECT_EQ (readFiniteNumber (c.value, result), c.taken) << c.value.toString();
        EXPECT_EQ (result, c.taken ? c.expected : 42.0) << c.value.toString();
    }
}

TEST (DocumentInputTest, TheScanFollowsTheParsersOwnRules)
{
    struct Case
    {
        const char* what;
        juce::String text;
        bool safe;
    };
    // The deep run sits after a single-quoted string holding a double quote, so a scan that did
    // not treat single quotes as string delimiters would see an open string and miss the nesting.
    const juce::String deep = juce::String::repeatedString ("[", 100000);
    const std::vector<Case> cases {
        // Nesting hidden behind a single-quoted string holding a double quote.
        { "single quote hides nesting", "{\"x\": '\"', \"y\": " + deep + "}", false },
        { "escaped single quote", R"({"a": 'it\'s "quoted" [{', "b": "\"[["})", true },
        { "escapes of every kind", R"(["\a\b\f\n\r\t\/\\\x\u00e9\uD83D"])", true },
        { "zero character escape", R"(["a\u0000b"])", false },
        { "short unicode escape", R"(["\u12"])", false },
        { "escape at the end", "[\"\\", false },
        { "unterminated string", "[\"abc", false },
        // Numbers the parser would get wrong: integers beyond 64 bits, exponents beyond 32 bits.
        { "largest integer", "[9223372036854775807, -9223372036854775807]", true },
        { "integer beyond 64 bits", "[9223372036854775808]", false },
        { "integer part beyond 64 bits", "[99999999999999999999.5]", false },
        { "exponent of nine digits", "[1e999999999, 1e-000000000000123]", true },
        { "exponent beyond 32 bits", "[1e4294967297]", false },
        { "exponent without digits", "[1e]", false },
        { "fraction without digits", "[1., 1.e2, 007]", true },
        { "a lone sign", "[-]", false },
        { "sign then space", "[- 5]", true },
        { "two points", "[1.2.3]", false },
        // Structure as the parser takes it.
        { "trailing commas", R"({"a": [1, 2,], "b": {},})", true },
        { "text after the document", R"({"a": 1} and then anything [[[)", true },
        { "empty text", "  ", true },
        { "bare number", "5", false },
        { "empty name", R"({"": 1})", false },
        { "single-quoted name", "{'a': 1}", false },
        { "partial literal", "[tru]", false },
        { "literals", "[true, false, null]", true },
        { "missing comma", "[1 2]", false },
        { "missing colon", R"({"a" 1})", false },
        { "unclosed", "[[1]", false },
        // Encoding: checked before anything else.
        { "one byte of a pair", fromBytes ({ 0xd5 }), false },
        { "pair cut at the end", fromBytes ({ '[', '"', 0xd5 }), false },
        { "overlong", fromBytes ({ '[', '"', 0xc0, 0x80, '"', ']' }), false },
        { "surrogate", fromBytes ({ '[', '"', 0xed, 0xa0, 0x80, '"', ']' }), false },
        { "beyond U+10FFFF", fromBytes ({ '[', '"', 0xf4, 0x90, 0x80, 0x80, '"', ']' }), false },
        { "four-byte character", fromBytes ({ '[', '"', 0xf0, 0x9f, 0x8e, 0xb9, '"', ']' }), true },
        // Counts.
        { "members at the limit", keys (documentLimits.maxMembers), true },
        { "members beyond the limit", keys (documentLimits.maxMembers + 1), false },
        { "200 000 keys", keys (200000), false },
        { "values beyond the limit", "[" + juce::String::repeatedString ("0,", documentLimits.maxValues) + "0]", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Thread CPU time, not wall time, bounds the scan and the parse together, so a slow path
        // on cases such as 200 000 keys fails the test.
        const double start = threadCpuSeconds();
        EXPECT_EQ (documentTextIsSafe (c.text), c.safe);
        const auto parsed = parseDocument (c.text);
        EXPECT_LT (threadCpuSeconds() - start, oneSecondOfWork);
        if (! c.safe)
        {
            EXPECT_TRUE (parsed.isVoid());
            continue;
        }
        // What the scan lets through, the framework reads as it always did.
        juce::var direct;
        // Serialised forms are compared, so any difference in value or member order shows.
        EXPECT_TRUE (juce::JSON::parse (c.text, direct).wasOk());
        EXPECT_EQ (juce::JSON::toString (parsed, true), juce::JSON::toString (direct, true));
    }
    EXPECT_EQ ((juce::int64) parseDocument ("[9223372036854775807]")[0], std::numeric_limits<juce::int64>::max());
    EXPECT_EQ (parseDocument ("[- 5]")[0].toString(), "-5");
    EXPECT_EQ (parseDocument (R"({"a": 'it\'s "quoted" [{'})")["a"].toString(), "it's \"quoted\" [{");

    // A document larger than any document may be is refused before it is scanned.
    auto limits = documentLimits;
    // [1, 2, 3, 4, 5] is 15 characters and passes a 16-byte limit; adding , 6 makes 18 and is
    // refused.
    limits.maxBytes = 16;
    EXPECT_TRUE (documentTextIsSafe ("[1, 2, 3, 4, 5]", limits));
    EXPECT_FALSE (documentTextIsSafe ("[1, 2, 3, 4, 5, 6]", limits));
}

TEST (DocumentInputTest, FilesLargerThanAnyDocumentAreNotRead)
{
    juce::TemporaryFile temporary (".svpreset");
    const auto file = temporary.getFile();
    juce::String text;
    EXPECT_FALSE (loadDocumentFile (file, text));
    ASSERT_TRUE (file.replaceWithText ("[1]"));
    EXPECT_TRUE (loadDocumentFile (file, text));
    EXPECT_EQ (text, "[1]");
    {
        juce::FileOutputStream out (file);
        // The stream keeps the earlier contents, so writing starts from position 0; the inner
        // block closes the stream before the file is read back.
        out.setPosition (0);
        out.writeRepeatedByte (' ', documentLimits.maxBytes + 1);
    }
    EXPECT_FALSE (loadDocumentFile (file, text));
    // A refused file also empties text rather than leaving the earlier [1].
    EXPECT_TRUE (text.isEmpty());
}

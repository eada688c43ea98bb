/*
 * Tests the codec for user wavetables and for the preset's extra section. encodeTableData packs
 * each sample as a signed 16-bit little-endian value scaled by a given peak and returns base64;
 * decodeUserTable reverses it, keeping only whole frames of well-formed data and treating an
 * unusable scale as 1. readFxOrder turns a list of effect names into a full permutation, and the
 * processor's writeExtra and readExtra store only non-empty tables and changed LFO shapes, passing
 * shapes read back through a repair.
 */
#include "processor/SylvorProcessor.h"
#include "presets/ExtraCodec.h"
#include "tests/support/ScopedTestHome.h"

#include <gtest/gtest.h>

namespace
{
std::vector<uint8_t> decodedBytes (const juce::String& base64)
{
    juce::MemoryOutputStream out;
    EXPECT_TRUE (juce::Base64::convertFromBase64 (out, base64));
    const auto* p = static_cast<const uint8_t*> (out.getData());
    return { p, p + out.getDataSize() };
}

UserTable oneFrame (std::initializer_list<float> head)
{
    UserTable table;
    // One frame of frameSize zeros with head copied to its start.
    table.frames.emplace_back ((size_t) UserTable::frameSize, 0.0f);
    std::copy (head.begin(), head.end(), table.frames[0].begin());
    return table;
}

juce::String frameData (int frames, int extraBytes = 0)
{
    // 4096 bytes make one frame, as the first test's size check shows; extraBytes adds a partial
    // frame. All bytes are zero.
    juce::MemoryBlock bytes ((size_t) (frames * 4096 + extraBytes), true);
    return juce::Base64::toBase64 (bytes.getData(), bytes.getSize());
}

std::vector<int> orderOf (const juce::String& json)
{
    int order[numFxTypes] {};
    readFxOrder (juce::JSON::parse (json), order);
    return { std::begin (order), std::end (order) };
}
} // namespace

TEST (ExtraCodecTest, SamplesPackAsSixteenBitLittleEndianScaledToThePeak)
{
    const auto bytes = decodedBytes (encodeTableData (oneFrame ({ 0.5f, -0.5f, 1.0f, -1.0f, 2.0f }), 1.0f));
    ASSERT_EQ (bytes.size(), 4096u);
    // At scale 1: 0.5 gives 16384 (00 40), -0.5 gives -16384 (00 C0), 1 gives 32767 (FF 7F), -1
    // gives -32767 (01 80), and 2 is clamped to 32767; the rest of the frame is zero.
    const std::vector<uint8_t> expected { 0x00, 0x40, 0x00, 0xC0, 0xFF, 0x7F, 0x01, 0x80, 0xFF, 0x7F, 0x00, 0x00 };
    EXPECT_EQ (std::vector<uint8_t> (bytes.begin(), bytes.begin() + 12), expected);

    // The peak itself becomes 32767, its negative -32767; -32768 never occurs.
    const auto table = oneFrame ({ 0.25f, -0.25f, 0.1f });
    EXPECT_FLOAT_EQ (tablePeak (table), 0.25f);
    const auto scaled = decodedBytes (encodeTableData (table, tablePeak (table)));
    EXPECT_EQ (std::vector<uint8_t> (scaled.begin(), scaled.begin() + 4), (std::vector<uint8_t> { 0xFF, 0x7F, 0x01, 0x80 }));
}

TEST (ExtraCodecTest, TablesSurviveEncodingWithinOneStep)
{
    UserTable table;
    table.name = "Saw";
    for (int f = 0; f < 2; ++f)
    {
        std::vector<float> frame ((size_t) UserTable::frameSize);
        // Frame f is a ramp rising from -0.3 (f + 1), so the second frame reaches 0.6 in magnitude
        // and sets the peak; the allowed error is one 16-bit step at that scale.
        for (int s = 0; s < UserTable::frameSize; ++s)
            frame[(size_t) s] = 0.3f * (2.0f * (float) s / UserTable::frameSize - 1.0f) * (float) (f + 1);
        table.frames.push_back (frame);
    }
    const float scale = tablePeak (table);
    const auto copy = decodeUserTable ("Saw", encodeTableData (table, scale), 2, scale);
    EXPECT_EQ (copy.name, "Saw");
    ASSERT_EQ (copy.frames.size(), 2u);
    for (size_t f = 0; f < 2; ++f)
        for (size_t s = 0; s < (size_t) UserTable::frameSize; ++s)
            ASSERT_NEAR (copy.frames[f][s], table.frames[f][s], scale / 32767.0f);

    // Silence keeps the smallest scale and reads back as silence.
    const auto silent = oneFrame ({});
    // An all-zero table reports 0.000001 as its peak, keeping the scale above zero.
    EXPECT_EQ (tablePeak (silent), 0.000001f);
    const auto back = decodeUserTable ("S", encodeTableData (silent, tablePeak (silent)), 1, tablePeak (silent));
    ASSERT_EQ (back.frames.size(), 1u);
    for (float x : back.frames[0])
        ASSERT_EQ (x, 0.0f);
}

TEST (ExtraCodecTest, DecodingTakesOnlyWholeFramesOfValidData)
{
    struct Case
    {
        const char* what;
        juce::String data;
        int frames;
        float scale;
        size_t expectedFrames;
    };
    // Two frames of zero bytes, reused by the cases that corrupt or trim it.
    const auto valid = frameData (2);
    // 2048 extra bytes are half a frame and are dropped; any line break, missing padding or
    // character outside the base64 alphabet refuses the whole data; a request of 300 frames yields
    // at most 256; an infinite or negative scale still decodes.
    const std::vector<Case> cases {
        { "2.5 frames of data for 3", frameData (2, 2048), 3, 1.0f, 2 },
        { "fewer requested than present", frameData (3), 1, 1.0f, 1 },
        { "no frames requested", valid, 0, 1.0f, 0 },
        { "negative frames", valid, -4, 1.0f, 0 },
        { "line break inside", valid.substring (0, 40) + "\n" + valid.substring (40), 2, 1.0f, 0 },
        { "missing final padding", valid.dropLastCharacters (1), 2, 1.0f, 0 },
        { "character outside the alphabet", "*" + valid.substring (1), 2, 1.0f, 0 },
        { "empty data", {}, 2, 1.0f, 0 },
        { "more than the table limit", frameData (300), 300, 1.0f, 256 },
        { "infinite scale counts as 1", frameData (1), 1, std::numeric_limits<float>::infinity(), 1 },
        { "scale near the float limit", frameData (1), 1, 3.4e38f, 1 },
        { "negative scale counts as 1", frameData (1), 1, -2.0f, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto table = decodeUserTable ("T", c.data, c.frames, c.scale);
        EXPECT_EQ (table.name, "T");
        EXPECT_EQ (table.frames.size(), c.expectedFrames);
    }

    // A scale that is not usable is 1: a full-scale sample decodes to 1.
    const auto loud = encodeTableData (oneFrame ({ 1.0f }), 1.0f);
    // A NaN scale decodes the full-scale sample to 1, while a usable 0.5 scales it to 0.5.
    EXPECT_FLOAT_EQ (decodeUserTable ("T", loud, 1, std::nanf ("")).frames[0][0], 1.0f);
    EXPECT_FLOAT_EQ (decodeUserTable ("T", loud, 1, 0.5f).frames[0][0], 0.5f);
}

TEST (ExtraCodecTest, EffectOrderIsRepairedIntoAPermutation)
{
    const std::vector<int> typeOrder { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 };
    // Names take the first slots in order (reverb is type 9, delay type 8); the repeat and the
    // unknown name are skipped, and the unused types follow in ascending order.
    EXPECT_EQ (orderOf (R"(["reverb", "reverb", "bogus", "delay"])"),
               (std::vector<int> { 9, 8, 0, 1, 2, 3, 4, 5, 6, 7, 10, 11 }));
    // Anything but an array of names, including numbers, objects and capitalised names, leaves the
    // type order.
    EXPECT_EQ (orderOf ("null"), typeOrder);
    EXPECT_EQ (orderOf (R"("reverb")"), typeOrder);
    EXPECT_EQ (orderOf (R"([3, {"a": 1}, "Reverb"])"), typeOrder);
    // All twelve names in reverse type order, with repeats at the end ignored, give the reversed
    // permutation.
    EXPECT_EQ (orderOf (R"(["compressor", "eq", "reverb", "delay", "resonator", "freqshift", "hyper", "phaser",
                           "flanger", "chorus", "fracture", "distortion", "eq", "reverb"])"),
               (std::vector<int> { 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0 }));
}

TEST (ExtraCodecTest, PointsCompareAsFloats)
{
    // Equality is exact on x, y and curve, so a NaN field makes a point unequal even to itself.
    EXPECT_TRUE (lfoPointEqual ({ 0.5f, 1.0f, 0.0f }, { 0.5f, 1.0f, 0.0f }));
    EXPECT_FALSE (lfoPointEqual ({ 0.5f, 1.0f, 0.0f }, { 0.5f, 1.0f, 0.001f }));
    const float nan = std::nanf ("");
    EXPECT_FALSE (lfoPointEqual ({ nan, 1.0f, 0.0f }, { nan, 1.0f, 0.0f }));
}

TEST (ExtraCodecTest, ProcessorWritesOnlyTablesWithFramesAndShapesThatDiffer)
{
    ScopedTestHome home;
    SylvorProcessor processor;
    // Slots are keyed by letter, slot 2 as c and slot 0 as a; empty slots are not written.
    processor.userTables[2] = oneFrame ({ 0.5f });
    processor.userTables[2].name = "Third";
    std::vector<LfoPoint> nearlyDefault;
    defaultLfoShape (nearlyDefault);
    // LFO 0 keeps the default shape and is not written; LFO 6, differing only by one curve, is
    // written as lfo7.
    processor.setLfoShape (0, nearlyDefault);
    nearlyDefault[1].curve = 0.25f;
    processor.setLfoShape (6, nearlyDefault);

    const auto extra = processor.writeExtra();
    auto* tables = extra["tables"].getDynamicObject();
    ASSERT_NE (tables, nullptr);
    ASSERT_EQ (tables->getProperties().size(), 1);
    const auto c = extra["tables"]["c"];
    EXPECT_EQ (c["name"].toString(), "Third");
    EXPECT_EQ ((int) c["frames"], 1);
    EXPECT_DOUBLE_EQ ((double) c["scale"], 0.5);
    EXPECT_EQ (c["data"].toString(), encodeTableData (processor.userTables[2], 0.5f));

    auto* shapes = extra["lfoShapes"].getDynamicObject();
    ASSERT_NE (shapes, nullptr);
    ASSERT_EQ (shapes->getProperties().size(), 1);
    const auto lfo7 = extra["lfoShapes"]["lfo7"];
    ASSERT_EQ (lfo7.size(), 3);
    EXPECT_DOUBLE_EQ ((double) lfo7[1][2], 0.25);
    EXPECT_DOUBLE_EQ ((double) lfo7[2][1], -1.0);

    // Reading it back with no tables member clears every slot.
    processor.readExtra (juce::JSON::parse (R"({"lfoShapes": {"lfo7": [[0, -1, 0], [0.5, 1, 0.25], [1, -1, 0]]}})"));
    for (const auto& table : processor.userTables)
    {
        EXPECT_TRUE (table.frames.empty());
        EXPECT_EQ (table.name, "User");
    }
    EXPECT_EQ (processor.lfoShapes[6][1].curve, 0.25f);
    EXPECT_EQ (processor.lfoShapes[0].size(), 3u);
}

TEST (ExtraCodecTest, ReadShapesGoThroughTheShapeRepair)
{
    ScopedTestHome home;
    SylvorProcessor processor;
    // lfo3 has a point of two values and lfo5 is not a list, so both fall back to the default
    // triangle; lfo4's points are kept but moved to x 0 and 1, keeping their y and curve.
    processor.readExtra (juce::JSON::parse (R"({"lfoShapes": {"lfo3": [[0, 0, 0], [1, 1]],
                                                               "lfo4": [[0.2, 0.5, 0], [0.9, -0.5, 0.3]],
                                                               "lfo5": "not points"}})"));
    std::vector<LfoPoint> triangle;
    defaultLfoShape (triangle);
    for (int lfo : { 2, 4 })
    {
        ASSERT_EQ (processor.lfoShapes[lfo].size(), triangle.size());
        for (size_t k = 0; k < triangle.size(); ++k)
            EXPECT_TRUE (lfoPointEqual (processor.lfoShapes[lfo][k], triangle[k]));
    }
    const auto& repaired = processor.lfoShapes[3];
    ASSERT_EQ (repaired.size(), 2u);
    EXPECT_EQ (repaired[0].x, 0.0f);
    EXPECT_EQ (repaired[0].y, 0.5f);
    EXPECT_EQ (repaired[1].x, 1.0f);
    EXPECT_EQ (repaired[1].y, -0.5f);
    EXPECT_EQ (repaired[1].curve, 0.3f);
}

TEST (ExtraCodecTest, AnyFiniteScaleIsKeptAndPlaysFinite)
{
    ScopedTestHome home;
    SylvorProcessor processor;
    UserTable loud = oneFrame ({ 1.0f, -1.0f, 0.5f });
    const auto data = encodeTableData (loud, 1.0f);
    struct Case
    {
        const char* scale;
        float firstSample;   // the decoded full-scale sample
    };
    // Scales beyond float's range are no scale at all and count as 1.
    const Case cases[] { { "17", 17.0f }, { "46.7", 46.7f }, { "3e38", 3e38f }, { "3.4e38", 3.4e38f }, { "1e39", 1.0f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.scale);
        processor.readExtra (juce::JSON::parse (juce::String (R"({"tables": {"a": {"name": "Loud", "frames": 1, "scale": )") + c.scale
                                                + R"(, "data": ")" + data + "\"}}}"));
        ASSERT_EQ (processor.userTables[0].frames.size(), 1u);
        EXPECT_EQ (processor.userTables[0].name, "Loud");
        EXPECT_FLOAT_EQ (processor.userTables[0].frames[0][0], c.firstSample);

        // The playable table is normalised: finite, its first level peaking at 1 whatever the scale.
        const auto* table = processor.engine.userTablePtr[0].load();
        ASSERT_NE (table, nullptr);
        for (float x : table->data)
            ASSERT_TRUE (std::isfinite (x));
        float peak = 0.0f;
        for (int s = 0; s < sv::Wavetable::frameSize; ++s)
            peak = std::max (peak, std::abs (table->level (0, 0)[s]));
        EXPECT_FLOAT_EQ (peak, 1.0f);
    }
}

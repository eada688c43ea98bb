/*
 * Tests the JSON state document the processor writes and reads: its fixed structure, which
 * parameter values it writes and how, full round trips through getStateInformation and
 * setStateInformation, user wavetables stored as scaled 16-bit data, and how the reader treats
 * malformed, extreme or odd documents. Every test builds its own processors inside a
 * ScopedTestHome, so preset files they save land in a fresh home. The reader cases load each
 * document into a processor with known non-default state. A refused document must change nothing
 * and broadcast nothing, while an accepted one sends exactly one state change and one tables
 * change.
 */
#include "processor/SylvorProcessor.h"
#include "core/wavetable/FrameTools.h"
#include "presets/ExtraCodec.h"
#include "tests/support/DocumentHelpers.h"
#include "tests/support/ScopedTestHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

using namespace testdoc;

namespace
{
// Counts change callbacks from one broadcaster. It registers in the constructor and removes itself
// in the destructor, so the broadcaster never calls a listener that has been destroyed.
struct ChangeCounter : juce::ChangeListener
{
    explicit ChangeCounter (juce::ChangeBroadcaster& b) : broadcaster (b) { broadcaster.addChangeListener (this); }
    ~ChangeCounter() override { broadcaster.removeChangeListener (this); }
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
    // Delivers a pending message now instead of on a later turn of the message loop.
    int deliver()
    {
        broadcaster.dispatchPendingMessages();
        return count;
    }
    // Held by reference, so the broadcaster must outlive the counter.
    juce::ChangeBroadcaster& broadcaster;
    int count = 0;
};

// Builds a table of `frames` frames, each of frameSize random samples in -0.8..0.8. The same seed
// always gives the same samples, so the tests repeat exactly.
UserTable makeTable (const std::string& name, int frames, uint32_t seed)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> dist (-0.8f, 0.8f);
    UserTable table;
    table.name = name;
    for (int f = 0; f < frames; ++f)
    {
        std::vector<float> frame ((size_t) UserTable::frameSize);
        for (auto& x : frame)
            x = dist (rng);
        table.frames.push_back (frame);
    }
    return table;
}

class StateDocumentTest : public ::testing::Test
{
protected:
    ScopedTestHome home;
};
} // namespace

TEST_F (StateDocumentTest, InitialStateHasTheDocumentedStructure)
{
    SylvorProcessor processor;
    const auto text = processor.writeState();
    // The written state contains neither a carriage return nor a line feed, so the whole document
    // sits on one line.
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));

    const auto doc = parse (text);
    // keysOf keeps document order, so these checks fix the order of the keys as well as their
    // names.
    EXPECT_EQ (keysOf (doc), juce::StringArray ({ "format", "version", "params", "extra", "preset" }));
    EXPECT_EQ (doc["format"].toString(), "sylvor-state");
    EXPECT_TRUE (doc["version"].isInt());
    EXPECT_EQ ((int) doc["version"], 2);
    // A default sound writes an empty params object, because only values away from their defaults
    // are written.
    EXPECT_TRUE (keysOf (doc["params"]).isEmpty());
    EXPECT_TRUE (doc["params"].isObject());

    const auto extra = doc["extra"];
    EXPECT_EQ (keysOf (extra), juce::StringArray ({ "tables", "lfoShapes", "fxOrder" }));
    EXPECT_TRUE (extra["tables"].isObject() && keysOf (extra["tables"]).isEmpty());
    EXPECT_TRUE (extra["lfoShapes"].isObject() && keysOf (extra["lfoShapes"]).isEmpty());
    juce::StringArray order;
    for (const auto& id : *extra["fxOrder"].getArray())
        order.add (id.toString());
    // The default effect order, written as effect ids rather than as indices.
    EXPECT_EQ (order, juce::StringArray ({ "distortion", "fracture", "chorus", "flanger", "phaser", "hyper", "freqshift",
                                           "resonator", "delay", "reverb", "eq", "compressor" }));

    const auto preset = doc["preset"];
    EXPECT_EQ (keysOf (preset), juce::StringArray ({ "name", "genre", "category", "macros" }));
    EXPECT_EQ (preset["name"].toString(), "Init");
    EXPECT_EQ (preset["genre"].toString(), "");
    EXPECT_EQ (preset["category"].toString(), "");
    ASSERT_TRUE (preset["macros"].isArray());
    ASSERT_EQ (preset["macros"].size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (preset["macros"][i].toString(), "");
}

TEST_F (StateDocumentTest, OnlyValuesAwayFromTheDefaultAreWritten)
{
    SylvorProcessor processor;
    const int master = parameterIndexOf ("master");   // -48..6, default -6
    const float range = 54.0f;

    // An offset of 0.000009 of master's 54 dB range (about 0.00049 dB) stays unwritten, while
    // 0.00002 of the range (about 0.00108 dB) is written. The threshold lies between these two
    // fractions of the range.
    processor.rawValues[(size_t) master]->store (-6.0f + 0.000009f * range);
    EXPECT_FALSE (parse (processor.writeState())["params"].hasProperty ("master"));

    processor.rawValues[(size_t) master]->store (-6.0f + 0.00002f * range);
    const auto written = parse (processor.writeState())["params"]["master"];
    EXPECT_TRUE (written.isDouble());
    // The stored float is written as a double of equal value, so reading it back gives the same
    // float.
    EXPECT_EQ ((double) written, (double) (-6.0f + 0.00002f * range));

    // A NaN never reaches a document.
    processor.rawValues[(size_t) master]->store (std::nanf (""));
    EXPECT_FALSE (parse (processor.writeState())["params"].hasProperty ("master"));
}

TEST_F (StateDocumentTest, ChoicesAreWrittenByIdOfTheTruncatedClampedIndex)
{
    SylvorProcessor processor;
    const int table = parameterIndexOf ("osc_a_table");
    // 2.7 truncates to index 2, written as pulse. 40 clamps to the last index, written as user.
    processor.rawValues[(size_t) table]->store (2.7f);
    EXPECT_EQ (parse (processor.writeState())["params"]["osc_a_table"].toString(), "pulse");
    processor.rawValues[(size_t) table]->store (40.0f);
    EXPECT_EQ (parse (processor.writeState())["params"]["osc_a_table"].toString(), "user");
}

TEST_F (StateDocumentTest, FullRoundTripReproducesTheSound)
{
    SylvorProcessor source;
    // Sets the name, genre, category and four macro labels that the restored processor must
    // report.
    loadPresetInfo (source, "Round", "Trip", "Lead", juce::StringArray ({ "", "", "Bright", "" }));
    std::mt19937 rng (1234);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f);
    // Each parameter goes through the tree with a random normalised value from a fixed seed, so
    // most values leave their defaults and the test repeats.
    for (auto* parameter : source.parameterObjects)
        parameter->setValueNotifyingHost (unit (rng));

    // Assigned directly rather than through setUserTable. Only slot 1 holds a table, so slots 0
    // and 2 must come back empty and the engine's pointer for slot 0 must stay null.
    source.userTables[1] = makeTable ("Grit", 3, 7);
    std::vector<LfoPoint> shape { { 0.0f, 0.0f, 0.0f }, { 0.25f, 1.0f, 0.3f }, { 0.75f, -1.0f, -0.2f }, { 1.0f, 0.0f, 0.0f } };
    source.setLfoShape (4, shape);
    const int shuffled[12] = { 9, 3, 0, 11, 5, 1, 8, 2, 10, 4, 7, 6 };
    // Copied straight into the processor's array, bypassing setFxOrder. The state is written from
    // this array, and reading it back must also set the rack's order.
    std::copy (std::begin (shuffled), std::end (shuffled), source.fxOrder);

    juce::MemoryBlock block;
    source.getStateInformation (block);
    SylvorProcessor restored;
    restored.setStateInformation (block.getData(), (int) block.getSize());

    const auto& table = parameterTable();
    // Each parameter must come back within 0.00001 of its own range.
    for (size_t i = 0; i < table.size(); ++i)
        EXPECT_NEAR (restored.rawValues[i]->load(), source.rawValues[i]->load(),
                     (table[i].maxValue - table[i].minValue) * 0.00001f)
            << table[i].id;

    EXPECT_TRUE (restored.userTables[0].frames.empty());
    EXPECT_TRUE (restored.userTables[2].frames.empty());
    EXPECT_EQ (restored.engine.userTablePtr[0].load(), nullptr);
    ASSERT_NE (restored.engine.userTablePtr[1].load(), nullptr);
    EXPECT_EQ (restored.engine.userTablePtr[1].load()->frameCount, 3);
    const auto& original = source.userTables[1];
    const auto& copy = restored.userTables[1];
    EXPECT_EQ (copy.name, "Grit");
    ASSERT_EQ (copy.frames.size(), original.frames.size());
    // Samples are stored as 16-bit codes scaled by the table's peak. This tolerance of one code
    // step assumes a scale no larger than 0.8, the bound of the random samples.
    const float step = 0.8f / 32767.0f;
    for (size_t f = 0; f < copy.frames.size(); ++f)
        for (size_t s = 0; s < copy.frames[f].size(); ++s)
            ASSERT_NEAR (copy.frames[f][s], original.frames[f][s], step);

    ASSERT_EQ (restored.lfoShapes[4].size(), shape.size());
    for (size_t k = 0; k < shape.size(); ++k)
        EXPECT_TRUE (restored.lfoShapes[4][k].x == shape[k].x && restored.lfoShapes[4][k].y == shape[k].y
                     && restored.lfoShapes[4][k].curve == shape[k].curve);
    EXPECT_TRUE (std::equal (std::begin (shuffled), std::end (shuffled), restored.fxOrder));
    int rackOrder[12] {};
    restored.engine.fx.getOrder (rackOrder);
    EXPECT_TRUE (std::equal (std::begin (shuffled), std::end (shuffled), rackOrder));

    const auto info = restored.getPresetInfo();
    EXPECT_EQ (info.name, "Round");
    EXPECT_EQ (info.genre, "Trip");
    EXPECT_EQ (info.category, "Lead");
    EXPECT_EQ (info.macros, juce::StringArray ({ "", "", "Bright", "" }));
    // Writing the restored state gives text identical to the source's, so a further trip changes
    // nothing.
    EXPECT_EQ (restored.writeState(), source.writeState());
}

// Raising harmonic bars on a sine frame makes tables far louder than 1: 22 bars peak at about
// 16.3, 64 bars at about 46.7. Every way a sound travels brings them back whole.
TEST_F (StateDocumentTest, LoudTablesSurviveStateABAndSavedPresets)
{
    UserTable loud;
    loud.name = "Bars";
    for (int bars : { 22, 64 })
        loud.frames.push_back (harmonicsToFrame (std::vector<float> ((size_t) bars, 1.0f)));
    // The table's peak, the scale at which it is encoded.
    const float scale = tablePeak (loud);
    ASSERT_GT (scale, 46.0f);

    // What the document holds: every sample within one step of its 16-bit code, and the same
    // frames again after any number of further trips.
    SylvorProcessor source;
    source.setUserTable (0, UserTable (loud));
    // A single encode and decode at this scale gives the frames every route below must reproduce
    // exactly, not merely within a step.
    const auto expected = decodeUserTable (loud.name, encodeTableData (loud, scale), 2, scale);
    ASSERT_EQ (expected.frames.size(), 2u);
    for (size_t f = 0; f < 2; ++f)
        for (size_t s = 0; s < loud.frames[f].size(); ++s)
            ASSERT_NEAR (expected.frames[f][s], loud.frames[f][s], scale / 32767.0f);

    // Checks that slot 0 holds both frames, equal sample for sample to the expected ones, that the
    // engine holds a two-frame table, and that oscillator A's table parameter reads as the user
    // choice.
    auto checkTable = [&] (const SylvorProcessor& p, const char* way)
    {
        SCOPED_TRACE (way);
        ASSERT_EQ (p.userTables[0].frames.size(), 2u);
        EXPECT_EQ (p.userTables[0].name, "Bars");
        for (size_t f = 0; f < 2; ++f)
            EXPECT_EQ (p.userTables[0].frames[f], expected.frames[f]) << "frame " << f;
        const auto* table = p.engine.userTablePtr[0].load();
        ASSERT_NE (table, nullptr);
        EXPECT_EQ (table->frameCount, 2);
        EXPECT_EQ ((int) p.rawValues[ParamIndex::oscA + ParamIndex::oscTable]->load(), (int) OscTable::user);
    };

    // Through the stored state, twice: a restart, then another.
    SylvorProcessor restarted;
    // Reads through loadJson on the written text rather than through setStateInformation.
    restarted.loadJson (source.writeState());
    checkTable (restarted, "state");
    SylvorProcessor restartedAgain;
    restartedAgain.loadJson (restarted.writeState());
    checkTable (restartedAgain, "state again");

    // A/B: a copy in B, switched to and back.
    restarted.copyToOtherAB();
    ASSERT_TRUE (restarted.toggleAB());
    checkTable (restarted, "A/B to B");
    ASSERT_TRUE (restarted.toggleAB());
    checkTable (restarted, "A/B back to A");

    // A saved user preset, loaded by another processor.
    ASSERT_NE (restarted.savePreset ("Loud Bars", "House", "Lead"), juce::File());
    SylvorProcessor other;
    // A processor created after the save finds the new preset in its library by genre and name.
    const int index = other.presetLibrary.indexOf ("House", "Loud Bars");
    ASSERT_GE (index, 0);
    ASSERT_TRUE (other.loadLibraryPreset (index));
    checkTable (other, "saved preset");
}

TEST_F (StateDocumentTest, ReaderCases)
{
    struct Case
    {
        const char* what;
        juce::String json;
        bool accepted;
        std::function<void (const SylvorProcessor&)> check;
    };

    auto masterIs = [] (float expected)
    { return [expected] (const SylvorProcessor& p) { EXPECT_NEAR (raw (p, "master"), expected, 0.001f); }; };
    auto tableIs = [] (float expected)
    { return [expected] (const SylvorProcessor& p) { EXPECT_FLOAT_EQ (raw (p, "osc_a_table"), expected); }; };
    auto nothing = [] (const SylvorProcessor&) {};

    // Builds 100 nested arrays inside a preset document. This exceeds the reader's nesting limit,
    // so the document is refused as nested too deeply.
    juce::String deep;
    for (int i = 0; i < 100; ++i)
        deep << "[";
    deep = "{\"format\": \"sylvor-preset\", \"x\": " + deep + juce::String::repeatedString ("]", 100) + "}";

    // 300 frames of data: only 256 are taken.
    juce::MemoryBlock zeros ((size_t) 300 * 4096, true);
    // 300 zeroed frames of 4096 bytes each, or 2048 16-bit samples per frame.
    const auto bigData = juce::Base64::toBase64 (zeros.getData(), zeros.getSize());

    // A full-scale square frame.
    juce::MemoryOutputStream square;
    // One frame of 2048 samples: the first half at +32767 and the second half at -32767.
    for (int i = 0; i < 2048; ++i)
        square.writeShort (i < 1024 ? 32767 : -32767);
    const auto squareData = juce::Base64::toBase64 (square.getData(), square.getDataSize());
    // Wraps the square frame as table a of a state document. The scale is spliced in as raw JSON
    // text, so numbers beyond float's range can be written.
    auto loudTable = [&squareData] (const juce::String& scale)
    {
        return R"({"format": "sylvor-state", "extra": {"tables": {"a": {"name": "Loud", "frames": 1, "scale": )" + scale
               + R"(, "data": ")" + squareData + "\"}}}}";
    };
    auto tableFrames = [] (size_t frames)
    { return [frames] (const SylvorProcessor& p) { EXPECT_EQ (p.userTables[0].frames.size(), frames); EXPECT_EQ (p.userTables[0].name, "Loud"); }; };

    const std::vector<Case> cases {
        // Nesting behind a single-quoted string, numbers the framework would misread, bytes that
        // are not UTF-8: refused at once, nothing changes.
        { "single quote hides nesting", "{\"format\": \"sylvor-preset\", \"x\": '\"', \"y\": " + juce::String::repeatedString ("[", 100000) + "}",
          false, nothing },
        { "integer beyond 64 bits", R"({"format": "sylvor-preset", "params": {"master": 99999999999999999999}})", false, nothing },
        { "exponent beyond 32 bits", R"({"format": "sylvor-preset", "params": {"master": 1e4294967297}})", false, nothing },
        { "not UTF-8", juce::String::fromUTF8 ("{\"format\": \"sylvor-preset\", \"name\": \"\xd5", 38), false, nothing },
        // A table at any finite scale loads whole (the playable table is normalised anyway); a
        // scale beyond float's range counts as 1.
        { "table beyond float range", loudTable ("1e39"), true, tableFrames (1) },
        { "table near the float limit", loudTable ("3.4e38"), true, tableFrames (1) },
        { "table made loud by harmonic bars", loudTable ("46.7"), true, tableFrames (1) },
        { "wrong format case", R"({"format": "Sylvor-Preset", "params": {"master": -20}})", false, nothing },
        { "not JSON", "this is not a document", false, nothing },
        { "empty", "", false, nothing },
        { "no format", R"({"params": {"master": -20}})", false, nothing },
        { "array root", R"(["sylvor-preset"])", false, nothing },
        { "nested too deeply", deep, false, nothing },
        { "bare preset", R"({"format": "sylvor-preset"})", true,
          [] (const SylvorProcessor& p)
          {
              // A preset document replaces the whole sound. The name returns to Init, every
              // parameter to its default, table slot a is empty and named User, and the swapped
              // effect order returns to identity.
              EXPECT_EQ (p.getPresetInfo().name, "Init");
              for (size_t i = 0; i < parameterTable().size(); ++i)
              {
                  const auto& info = parameterTable()[i];
                  EXPECT_NEAR (p.rawValues[i]->load(), info.defaultValue, (info.maxValue - info.minValue) * 0.00001f) << info.id;
              }
              EXPECT_TRUE (p.userTables[0].frames.empty());
              EXPECT_EQ (p.userTables[0].name, "User");
              for (int k = 0; k < 12; ++k)
                  EXPECT_EQ (p.fxOrder[k], k);
          } },
        { "six macros", R"({"format": "sylvor-preset", "macros": ["a", "b", "c", "d", "e", "f"]})", true,
          [] (const SylvorProcessor& p) { EXPECT_EQ (p.getPresetInfo().macros, juce::StringArray ({ "a", "b", "c", "d" })); } },
        { "two macros", R"({"format": "sylvor-preset", "name": "Two", "macros": ["a", "b"]})", true,
          [] (const SylvorProcessor& p)
          {
              // Macro labels are padded with empty strings to four, just as six labels are cut to
              // the first four.
              EXPECT_EQ (p.getPresetInfo().macros, juce::StringArray ({ "a", "b", "", "" }));
              EXPECT_EQ (p.getPresetInfo().name, "Two");
          } },
        { "macros not an array", R"({"format": "sylvor-preset", "macros": "abc"})", true,
          [] (const SylvorProcessor& p) { EXPECT_EQ (p.getPresetInfo().macros, juce::StringArray ({ "", "", "", "" })); } },
        { "choice by id", R"({"format": "sylvor-preset", "params": {"osc_a_table": "vowels"}})", true, tableIs (3.0f) },
        { "choice by index", R"({"format": "sylvor-preset", "params": {"osc_a_table": 3}})", true, tableIs (3.0f) },
        { "choice by unknown id", R"({"format": "sylvor-preset", "params": {"osc_a_table": "Vowels"}})", true, tableIs (0.0f) },
        { "numeric string", R"({"format": "sylvor-preset", "params": {"master": "3"}})", true, masterIs (3.0f) },
        { "partly numeric string", R"({"format": "sylvor-preset", "params": {"master": "3 dB"}})", true, masterIs (-6.0f) },
        { "true reads as 1", R"({"format": "sylvor-preset", "params": {"master": true}})", true, masterIs (1.0f) },
        { "out of range clamps", R"({"format": "sylvor-preset", "params": {"master": 100}})", true, masterIs (6.0f) },
        { "unknown ids ignored", R"({"format": "sylvor-preset", "params": {"nope": 1, "master": -12}, "zz": 4})", true,
          masterIs (-12.0f) },
        { "later version", R"({"format": "sylvor-preset", "version": 7, "params": {"master": -12}})", true, masterIs (-12.0f) },
        { "nan string", R"({"format": "sylvor-preset", "params": {"master": "nan"}})", true, masterIs (-6.0f) },
        { "inf string", R"({"format": "sylvor-preset", "params": {"master": "-inf"}})", true, masterIs (-6.0f) },
        { "huge number", R"({"format": "sylvor-preset", "params": {"master": 1e999, "glide": -1e999}})", true,
          [] (const SylvorProcessor& p)
          {
              // A number too large for a double is handled like the nan and inf strings: master
              // keeps its default of -6 and is not clamped to 6 as 100 is.
              EXPECT_NEAR (raw (p, "master"), -6.0f, 0.001f);
              EXPECT_NEAR (raw (p, "glide"), 0.0f, 0.0001f);
          } },
        { "300 frames", R"({"format": "sylvor-state", "extra": {"tables": {"b": {"name": "Big", "frames": 300, "scale": 1, "data": ")"
                             + bigData + "\"}}}}",
          true, [] (const SylvorProcessor& p) { EXPECT_EQ (p.userTables[1].frames.size(), 256u); } },
        { "scale inf", R"({"format": "sylvor-state", "extra": {"tables": {"a": {"frames": 1, "scale": "inf", "data": ")"
                           + juce::Base64::toBase64 (juce::MemoryBlock (4096, true).getData(), 4096) + "\"}}}}",
          true,
          [] (const SylvorProcessor& p)
          {
              // An infinite scale still loads the frame, and a table without a name is called
              // User.
              ASSERT_EQ (p.userTables[0].frames.size(), 1u);
              EXPECT_EQ (p.userTables[0].name, "User");
          } },
        { "nan point", R"({"format": "sylvor-state", "extra": {"lfoShapes": {"lfo2": [[0, -1, 0], ["nan", 0, 0], [0.5, 1, 1e999], [1, -1, 0], [0.7, 0.2, 0]]}}})",
          true,
          [] (const SylvorProcessor& p)
          {
              // Only three of the five points remain, and every one of them is finite.
              for (const auto& point : p.lfoShapes[1])
                  EXPECT_TRUE (std::isfinite (point.x) && std::isfinite (point.y) && std::isfinite (point.curve));
              EXPECT_EQ (p.lfoShapes[1].size(), 3u);
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        SylvorProcessor processor;
        // Known state away from the defaults, so a refused load shows as no change and an accepted
        // load shows as a reset.
        loadPresetInfo (processor, "Before");
        setRaw (processor, "master", -20.0f);
        setRaw (processor, "osc_a_table", 2.0f);
        processor.userTables[2] = makeTable ("Keep", 1, 3);
        processor.fxOrder[0] = 5;
        processor.fxOrder[5] = 0;
        const auto before = processor.writeState();
        ChangeCounter states (processor.stateBroadcaster), tables (processor.tablesBroadcaster);

        // loadJson returns whether the document was accepted. A broadcaster coalesces its
        // messages, so one load gives at most one callback from each.
        EXPECT_EQ (processor.loadJson (c.json), c.accepted);
        EXPECT_EQ (states.deliver(), c.accepted ? 1 : 0);
        EXPECT_EQ (tables.deliver(), c.accepted ? 1 : 0);
        if (! c.accepted)
            EXPECT_EQ (processor.writeState(), before);
        c.check (processor);
        // Whatever the document holds, every raw value stays finite.
        for (auto* value : processor.rawValues)
            EXPECT_TRUE (std::isfinite (value->load()));
    }
}

TEST_F (StateDocumentTest, StoredStateThatIsNotUtf8ChangesNothing)
{
    SylvorProcessor processor;
    setRaw (processor, "master", -20.0f);
    const auto before = processor.writeState();
    // A lone 0xd5 opens a two-byte UTF-8 sequence that never completes. The second document is cut
    // off the same way inside the preset name.
    const char lone[] = { (char) 0xd5 };
    processor.setStateInformation (lone, 1);
    const std::string cut = "{\"format\": \"sylvor-state\", \"params\": {\"master\": 3}, \"preset\": {\"name\": \"\xd5";
    processor.setStateInformation (cut.data(), (int) cut.size());
    // Neither document applies anything, not even the master value that comes before the bad byte.
    EXPECT_EQ (processor.writeState(), before);
}

TEST_F (StateDocumentTest, OutputStaysFiniteAfterAnyDocument)
{
    juce::MemoryOutputStream square;
    for (int i = 0; i < 2048; ++i)
        square.writeShort (i < 1024 ? 32767 : -32767);
    const auto data = juce::Base64::toBase64 (square.getData(), square.getDataSize());
    // A patch with extreme values: huge levels, unison at 16 on both oscillators, distortion on,
    // and filter resonance and drive at full.
    const juce::String loudPatch = R"("params": {"osc_a_table": "user", "osc_b_table": "user", "osc_a_level": 1e300, "osc_a_unison": 16,
        "osc_b_level": 1, "osc_b_unison": 16, "master": 1e999999999, "dist_on": true, "dist_drive": 1, "flt_reso": 1, "flt_drive": 1})";
    // Four documents: loud user tables at scales of 16 and near float's limit, the same patch as a
    // preset document, a custom LFO1 shape with extreme y and curve values that modulates the
    // cutoff, and a master exponent beyond 32 bits.
    const juce::String documents[] = {
        R"({"format": "sylvor-state", )" + loudPatch + R"(, "extra": {"tables": {"a": {"frames": 1, "scale": 16, "data": ")" + data
            + R"("}, "b": {"frames": 1, "scale": 3.4e38, "data": ")" + data + R"("}}}})",
        R"({"format": "sylvor-preset", )" + loudPatch + "}",
        R"({"format": "sylvor-state", "extra": {"lfoShapes": {"lfo1": [[0, 1e38, 1e38], [1, -1e38, -1e38]]}}, "params": {"lfo1_shape": "custom", "mod1_src": "lfo1", "mod1_dst": "cutoff", "mod1_amt": 1}})",
        R"({"format": "sylvor-preset", "params": {"master": 1e4294967297}})",
    };
    for (const auto& document : documents)
    {
        SylvorProcessor processor;
        processor.setPlayConfigDetails (0, 2, 48000.0, 256);
        processor.prepareToPlay (48000.0, 256);
        processor.loadJson (document);
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        // Six notes at velocity 127, all in the first block only.
        for (int note : { 36, 48, 60, 72, 84, 96 })
            midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 127), 0);
        for (int block = 0; block < 200; ++block)
        {
            processor.processBlock (buffer, midi);
            midi.clear();
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 256; ++i)
                    ASSERT_TRUE (std::isfinite (buffer.getSample (c, i))) << document.substring (0, 60) << " block " << block;
        }
    }
}

TEST_F (StateDocumentTest, StateDocumentFindsItsLibraryEntry)
{
    SylvorProcessor processor;
    ASSERT_GT (processor.presetLibrary.presets.size(), 0u);
    const auto& entry = processor.presetLibrary.presets.back();
    // A state document that carries only the name and genre of the library's last entry.
    const auto doc = R"({"format": "sylvor-state", "preset": {"name": ")" + entry.name + R"(", "genre": ")" + entry.genre + "\"}}";
    ASSERT_TRUE (processor.loadJson (doc));
    // A state document selects the library entry that matches its genre and name. A document that
    // matches no entry sets the index to -1.
    EXPECT_EQ (processor.currentPresetIndex, processor.presetLibrary.indexOf (entry.genre, entry.name));
    EXPECT_GE (processor.currentPresetIndex, 0);

    ASSERT_TRUE (processor.loadJson (R"({"format": "sylvor-state", "preset": {"name": "Nowhere", "genre": "None"}})"));
    EXPECT_EQ (processor.currentPresetIndex, -1);

    // A preset document leaves the index to its caller.
    processor.currentPresetIndex = 3;
    ASSERT_TRUE (processor.loadJson (entry.json));
    EXPECT_EQ (processor.currentPresetIndex, 3);
}

TEST_F (StateDocumentTest, UndoOfALoadRestoresParametersOnly)
{
    SylvorProcessor processor;
    setRaw (processor, "master", -20.0f);
    setRaw (processor, "flt_cutoff", 500.0f);
    // Passes the tree's pending changes to the undo manager, so the two values set above become
    // the point an undo returns to.
    processor.apvts.copyState();

    // The caller opens the transaction, and loadJson's parameter changes are recorded inside it.
    processor.undoManager.beginNewTransaction ("Load preset");
    const auto doc = juce::String (R"({"format": "sylvor-preset", "name": "Loaded", "params": {"master": -3},)")
                     + R"("extra": {"fxOrder": ["reverb"], "lfoShapes": {"lfo1": [[0, 0, 0], [1, 1, 0]]}}})";
    ASSERT_TRUE (processor.loadJson (doc));
    EXPECT_FLOAT_EQ (raw (processor, "master"), -3.0f);
    // The preset does not mention the cutoff, so it returns to its default of 20000.
    EXPECT_FLOAT_EQ (raw (processor, "flt_cutoff"), 20000.0f);
    EXPECT_EQ (processor.undoManager.getUndoDescription(), "Load preset");

    // Undo restores only the parameters. The name stays Loaded, the document's order keeps reverb
    // (index 9 in the default order) first, and LFO1 keeps its two points.
    ASSERT_TRUE (processor.undoManager.undo());
    EXPECT_FLOAT_EQ (raw (processor, "master"), -20.0f);
    EXPECT_FLOAT_EQ (raw (processor, "flt_cutoff"), 500.0f);
    EXPECT_EQ (processor.getPresetInfo().name, "Loaded");
    EXPECT_EQ (processor.fxOrder[0], 9);
    EXPECT_EQ (processor.lfoShapes[0].size(), 2u);
}

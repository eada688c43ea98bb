/*
 * Tests the step that turns a GeneratedPreset into a JSON document: a fixed top-level key order,
 * params in the preset's own order with master appended last, and text that parses back with the
 * same keys and values. makeGeneratedDocument is checked to combine generation with that step and
 * to give identical output for identical inputs. Its last argument chooses between a levelled
 * master and the parameter table's default.
 */
#include "core/Parameters.h"
#include "generator/GeneratedDocument.h"
#include "tests/support/DocumentHelpers.h"

#include <gtest/gtest.h>

using namespace sv;
using namespace testdoc;

TEST (GeneratedDocument, KeysInOrderWithMasterLast)
{
    GeneratedPreset preset;
    preset.name = "Amber Thump";
    preset.genre = "Deep House";
    preset.category = "Bass";
    preset.macroNames = { "Snap", "", "Body", "" };
    // The params are already in id order; they are written in this order, and master follows them.
    preset.params = { { "flt_cutoff", 272.0281 }, { "flt_type", "ladder_lp24" }, { "osc_a_oct", -1 } };

    // -3.25 becomes params.master, Generated becomes the author, and 2 becomes the version, which
    // must be stored as an integer.
    const auto document = generatedPresetDocument (preset, -3.25, "Generated", 2);
    EXPECT_EQ (keysOf (document),
               juce::StringArray ({ "format", "version", "name", "genre", "category", "author", "macros", "params" }));
    EXPECT_EQ (document["format"].toString(), "sylvor-preset");
    EXPECT_TRUE (document["version"].isInt());
    EXPECT_EQ ((int) document["version"], 2);
    EXPECT_EQ (document["name"].toString(), "Amber Thump");
    EXPECT_EQ (document["genre"].toString(), "Deep House");
    EXPECT_EQ (document["category"].toString(), "Bass");
    EXPECT_EQ (document["author"].toString(), "Generated");

    const auto& macros = document["macros"];
    ASSERT_TRUE (macros.isArray());
    ASSERT_EQ (macros.size(), 4);
    EXPECT_EQ (macros[0].toString(), "Snap");
    EXPECT_EQ (macros[1].toString(), "");
    EXPECT_EQ (macros[2].toString(), "Body");

    const auto& params = document["params"];
    EXPECT_EQ (keysOf (params), juce::StringArray ({ "flt_cutoff", "flt_type", "osc_a_oct", "master" }));
    EXPECT_TRUE (params["flt_type"].isString());
    EXPECT_EQ (params["flt_type"].toString(), "ladder_lp24");
    EXPECT_EQ ((double) params["flt_cutoff"], 272.0281) << "numbers keep double precision";
    EXPECT_EQ ((double) params["osc_a_oct"], -1.0);
    EXPECT_EQ ((double) params["master"], -3.25);

    // The multi-line text parses back to the same document.
    const auto text = juce::JSON::toString (document, false);
    // Non-compact output puts line breaks in the text, and the test requires them to be CRLF.
    EXPECT_TRUE (text.contains ("\r\n"));
    const auto parsed = juce::JSON::parse (text);
    EXPECT_EQ (keysOf (parsed["params"]), keysOf (params));
    EXPECT_EQ ((double) parsed["params"]["flt_cutoff"], 272.0281);
}

TEST (GeneratedDocument, WholePipelineIsDeterministicAndUnlevelledKeepsTheDefaultMaster)
{
    const auto preset = generatePreset ("Future Bass", "Chord", 31337);
    const auto plain = makeGeneratedDocument ("Future Bass", "Chord", 31337, "Sylvor Factory", 1, false);
    // With levelling off, the document equals one built directly from generatePreset with a master
    // of -6 and the same author and version.
    EXPECT_EQ (juce::JSON::toString (plain), juce::JSON::toString (generatedPresetDocument (preset, -6.0, "Sylvor Factory", 1)));
    // Taken with the line above, this pins the default of the first parameter-table entry at -6.
    EXPECT_EQ ((double) plain["params"]["master"], (double) parameterTable()[0].defaultValue);
    EXPECT_EQ ((int) plain["version"], 1);

    const auto levelled = makeGeneratedDocument ("Future Bass", "Chord", 31337, "Generated", 2);
    const auto again = makeGeneratedDocument ("Future Bass", "Chord", 31337, "Generated", 2);
    EXPECT_EQ (juce::JSON::toString (levelled), juce::JSON::toString (again));
    const double master = levelled["params"]["master"];
    // A levelled master must lie between -24 and 6 and must still be the last key.
    EXPECT_GE (master, -24.0);
    EXPECT_LE (master, 6.0);
    EXPECT_EQ (keysOf (levelled["params"]).strings.getLast(), "master");
}

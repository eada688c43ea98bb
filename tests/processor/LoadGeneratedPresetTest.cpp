/*
 * Checks loadGeneratedPreset against sv::makeGeneratedDocument built from a predicted seed. A
 * generator seeded with the shared generator's current seed yields the same next values the
 * processor will draw. The first test compares the returned name, the preset info, the macros and
 * every parameter's raw value with the document, then undoes the single "Generate" step. The
 * second checks that two calls use two consecutive draws.
 */
#include "processor/SylvorProcessor.h"
#include "generator/GeneratedDocument.h"
#include "tests/support/DocumentHelpers.h"
#include "tests/support/ScopedTestHome.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace testdoc;

namespace
{
// A copy of the framework's shared generator as it stands: it predicts the seeds that
// loadGeneratedPreset draws next (the shared generator itself cannot be reseeded).
juce::Random sharedRandomCopy()
{
    // Only the seed is copied, so the prediction holds as long as nothing else draws from the
    // shared generator before the load.
    return juce::Random (juce::Random::getSystemRandom().getSeed());
}
} // namespace

TEST (LoadGeneratedPreset, AppliesTheLevelledDocumentAsOneUndoStep)
{
    ScopedTestHome home;
    SylvorProcessor processor;
    // A non-default index and cutoff, committed with copyState, give the later undo something to
    // restore.
    processor.currentPresetIndex = 4;
    auto* cutoff = processor.parameterObjects[(size_t) parameterIndexOf ("flt_cutoff")];
    cutoff->setValueNotifyingHost (cutoff->convertTo0to1 (1234.0f));
    processor.apvts.copyState();

    const int seed = sharedRandomCopy().nextInt();
    const auto name = processor.loadGeneratedPreset ("Trance", "Pad");
    const auto expected = sv::makeGeneratedDocument ("Trance", "Pad", seed, "Generated", 2);

    EXPECT_EQ (name, expected["name"].toString());
    EXPECT_FALSE (name.isEmpty());
    EXPECT_EQ (processor.currentPresetIndex, -1);

    const auto info = processor.getPresetInfo();
    EXPECT_EQ (info.name, name);
    EXPECT_EQ (info.genre, "Trance");
    EXPECT_EQ (info.category, "Pad");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (info.macros[i], expected["macros"][i].toString());

    // Every generated value reads back; everything the preset leaves out is at its default.
    const auto& params = expected["params"];
    EXPECT_EQ (keysOf (params).strings.getLast(), "master");
    const auto& table = parameterTable();
    for (int index = 0; index < numParameters; ++index)
    {
        const auto& info = table[(size_t) index];
        const auto& value = params[juce::Identifier (info.id)];
        float want = info.defaultValue;
        // Choice parameters hold a choice id. The expected value is that id's position in choices,
        // or -1 when no id matches, which makes the check fail.
        if (value.isString())
        {
            want = -1.0f;
            for (size_t c = 0; c < info.choices.size(); ++c)
                if (info.choices[c].id == value.toString())
                    want = (float) c;
        }
        else if (! value.isVoid())
        {
            // A number is compared as a raw value. An absent key keeps the default set above.
            want = (float) (double) value;
        }
        // The tolerance scales with the parameter's range, so a range of 20000 allows 0.2.
        EXPECT_NEAR (raw (processor, index), want, 1e-5f * (info.maxValue - info.minValue)) << info.id;
    }

    processor.apvts.copyState();
    EXPECT_EQ (processor.undoManager.getUndoDescription(), "Generate");
    ASSERT_TRUE (processor.undoManager.undo());
    EXPECT_FLOAT_EQ (raw (processor, parameterIndexOf ("flt_cutoff")), 1234.0f);
}

TEST (LoadGeneratedPreset, EachCallDrawsANewSeed)
{
    ScopedTestHome home;
    SylvorProcessor processor;
    auto copy = sharedRandomCopy();
    // Two consecutive draws, in order, predict the seeds of the two calls below.
    const int first = copy.nextInt();
    const int second = copy.nextInt();

    const auto a = processor.loadGeneratedPreset ("Dubstep", "Any");
    const auto b = processor.loadGeneratedPreset ("Dubstep", "Any");
    EXPECT_EQ (a, sv::makeGeneratedDocument ("Dubstep", "Any", first, "Generated", 2, false)["name"].toString());
    EXPECT_EQ (b, sv::makeGeneratedDocument ("Dubstep", "Any", second, "Generated", 2, false)["name"].toString());
}

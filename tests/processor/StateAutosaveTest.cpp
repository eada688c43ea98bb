#include "processor/SettingsFileWrite.h"
#include "processor/StateAutosave.h"
#include "processor/SylvorProcessor.h"
#include "tests/support/MessageLoopWait.h"
#include "tests/support/ScopedFileSizeLimit.h"
#include "tests/support/ScopedTestHome.h"
#include "tests/support/WrapperSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The stored state follows the sound a little behind it, so a crash loses seconds, not a session.
// When exactly a save falls due is SettleDeadline's rule, tested on given time; here the autosave
// is wired to every way the sound changes and saves on the framework's clock, so these tests only
// wait for what must come (bounded far beyond what a busy machine needs) and never time it.

namespace
{
constexpr int delayMs = 100;

void runFor (int milliseconds) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }

struct AutosaveFixture : ::testing::Test
{
    ScopedTestHome home;
    SylvorProcessor processor;
    int saves = 0;
    juce::String saved;

    void SetUp() override
    {
        processor.saveStateWhenSettled ([this]
        {
            ++saves;
            saved = processor.writeState();
            return juce::Result::ok();
        }, delayMs);
    }

    void setParameter (const char* id, float normalised)
    {
        processor.parameterObjects[(size_t) parameterIndexOf (id)]->setValueNotifyingHost (normalised);
    }
};
} // namespace

TEST_F (AutosaveFixture, AChangeIsSavedOnceTheSoundHasSettled)
{
    runFor (3 * delayMs);
    EXPECT_EQ (saves, 0) << "nothing changed, nothing is written";

    // A gesture of many small steps is one save, holding its last step.
    for (int step = 1; step <= 5; ++step)
        setParameter ("master", 0.5f - 0.05f * (float) step);
    EXPECT_EQ (saves, 0) << "never at once";
    ASSERT_TRUE (runMessagesUntil ([&] { return saves > 0; }));
    runFor (3 * delayMs);
    EXPECT_EQ (saves, 1);
    EXPECT_EQ (saved, processor.writeState());

    // Changes that never stop are still written.
    saves = 0;
    int step = 0;
    EXPECT_TRUE (runMessagesUntil ([&]
    {
        setParameter ("glide", (float) (++step % 10) / 10.0f);
        runFor (delayMs / 5);
        return saves > 0;
    }));
}

TEST_F (AutosaveFixture, EveryWayTheSoundChangesIsSaved)
{
    processor.copyToOtherAB();
    struct Change
    {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Change> changes {
        { "a parameter", [&] { setParameter ("flt_cutoff", 0.2f); } },
        { "undo", [&] {
              processor.apvts.copyState();   // hands the tree's pending changes to the undo manager
              processor.undoManager.undo();
          } },
        { "a preset document", [&] { processor.loadJson (R"({"format": "sylvor-preset", "name": "Doc", "params": {"master": -3}})"); } },
        { "a user table", [&] {
              UserTable table;
              table.frames.push_back (std::vector<float> ((size_t) UserTable::frameSize, 0.25f));
              processor.setUserTable (1, std::move (table));
          } },
        { "a drawn LFO shape", [&] { processor.setLfoShape (2, { { 0.0f, 0.0f, 0.0f }, { 0.5f, 1.0f, 0.5f }, { 1.0f, 0.0f, 0.0f } }); } },
        { "the effect order", [&] {
              const int order[numFxTypes] { 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0 };
              processor.setFxOrder (order);
          } },
        { "A/B", [&] { processor.toggleAB(); } },
        { "a saved user preset", [&] { processor.savePreset ("Kept", "House", "Bass"); } },
    };
    for (const auto& change : changes)
    {
        SCOPED_TRACE (change.what);
        runFor (2 * delayMs);
        saves = 0;
        const auto before = processor.writeState();
        change.make();
        EXPECT_TRUE (runMessagesUntil ([&] { return saves > 0; }));
        EXPECT_EQ (saved, processor.writeState());
        EXPECT_NE (saved, before);
    }
}

// What the app does with it: the wrapper's settings file holds the new state while the app still
// runs, so a kill at this point keeps the change.
TEST_F (AutosaveFixture, TheSettingsFileHoldsAChangeWithoutAQuit)
{
    const auto options = wrapperSettingsOptions();
    juce::PropertiesFile settings (options);
    processor.saveStateWhenSettled ([&]
    {
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        settings.setValue ("filterState", state.toBase64Encoding());
        return settings.saveIfNeeded() ? juce::Result::ok() : juce::Result::fail ("Could not write to " + settings.getFile().getFullPathName());
    }, delayMs);

    setParameter ("master", 0.2f);
    const float master = processor.rawValues[0]->load();
    const auto file = options.getDefaultFile();
    ASSERT_TRUE (runMessagesUntil ([&] { return file.existsAsFile(); }));

    // Read back from disk as the next start reads it.
    juce::PropertiesFile reread (options);
    juce::MemoryBlock state;
    ASSERT_TRUE (state.fromBase64Encoding (reread.getValue ("filterState")));
    SylvorProcessor restarted;
    restarted.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_FLOAT_EQ (restarted.rawValues[0]->load(), master);
    EXPECT_NE (master, parameterTable()[0].defaultValue);
}

// On a full disk (every write cut short here), with the settings file written as the app writes it,
// the file keeps what it held, the failure is there to be told once however often the save fails,
// and saving resumes by itself, with no further change, once there is room; a later run of
// failures is told again.
TEST_F (AutosaveFixture, AFailedSaveIsToldOnceAndTriedAgainUntilThereIsRoom)
{
    const auto options = wrapperSettingsOptions();
    juce::PropertiesFile settings (options);
    const auto file = options.getDefaultFile();
    int attempts = 0;
    processor.saveStateWhenSettled ([&]
    {
        ++attempts;
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        settings.setValue ("filterState", state.toBase64Encoding());
        return writeSettingsFileWhole (settings) ? juce::Result::ok() : juce::Result::fail ("Could not write to " + file.getFullPathName());
    }, delayMs);
    const auto storedMaster = [&]
    {
        juce::PropertiesFile reread (options);
        juce::MemoryBlock state;
        if (! state.fromBase64Encoding (reread.getValue ("filterState")))
            return -1.0f;
        SylvorProcessor restarted;
        restarted.setStateInformation (state.getData(), (int) state.getSize());
        return restarted.rawValues[0]->load();
    };

    setParameter ("master", 0.2f);
    ASSERT_TRUE (runMessagesUntil ([&] { return file.existsAsFile(); }));
    const auto intact = file.loadFileAsString();
    EXPECT_TRUE (processor.takeStateSaveFailure().isEmpty());

    auto full = std::make_unique<ScopedFileSizeLimit> ((rlim_t) 256);
    ASSERT_TRUE (full->isActive());
    setParameter ("master", 0.6f);
    juce::String told;
    ASSERT_TRUE (runMessagesUntil ([&] { return (told = processor.takeStateSaveFailure()).isNotEmpty(); }));
    EXPECT_EQ (told, "Could not write to " + file.getFullPathName());

    // It goes on failing, by itself and after more changes, and says nothing more.
    const int failedSoFar = attempts;
    ASSERT_TRUE (runMessagesUntil ([&] { return attempts >= failedSoFar + 2; }));
    setParameter ("master", 0.7f);
    ASSERT_TRUE (runMessagesUntil ([&] { return attempts >= failedSoFar + 3; }));
    EXPECT_TRUE (processor.takeStateSaveFailure().isEmpty());
    EXPECT_EQ (file.loadFileAsString(), intact) << "the file keeps the last state written";
    EXPECT_EQ (file.getParentDirectory().getNumberOfChildFiles (juce::File::findFiles, "*"), 1) << "no temporary file is left";

    // Room again: the next retry writes the sound as it is now.
    full.reset();
    const float master = processor.rawValues[0]->load();
    ASSERT_TRUE (runMessagesUntil ([&] { return file.loadFileAsString() != intact; }));
    EXPECT_FLOAT_EQ (storedMaster(), master);
    EXPECT_TRUE (processor.takeStateSaveFailure().isEmpty());

    // A new run of failures is told again.
    full = std::make_unique<ScopedFileSizeLimit> ((rlim_t) 256);
    setParameter ("master", 0.3f);
    ASSERT_TRUE (runMessagesUntil ([&] { return processor.takeStateSaveFailure().isNotEmpty(); }));
}

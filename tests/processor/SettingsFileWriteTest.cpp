#include "processor/SettingsFileWrite.h"
#include "tests/support/ScopedFileSizeLimit.h"
#include "tests/support/ScopedTestHome.h"
#include "tests/support/WrapperSettings.h"

#include <gtest/gtest.h>

namespace
{
// Settings as the standalone wrapper keeps them: the device setup as XML, the state as a long text.
void fill (juce::PropertiesFile& settings, char stateLetter)
{
    settings.setValue ("audioSetup", "<DEVICESETUP deviceType=\"ALSA\" audioOutputDeviceName=\"default\" bufferSize=\"512\"/>");
    settings.setValue ("filterState", juce::String::repeatedString (juce::String::charToString (stateLetter), 4000));
    settings.setValue ("windowX", 12);
}

// The wrapper's settings file in a fresh home, holding settings of state 'a'.
struct SettingsFileWrite : ::testing::Test
{
    ScopedTestHome home;
    juce::PropertiesFile::Options options = wrapperSettingsOptions();
    juce::File file = options.getDefaultFile();
    juce::PropertiesFile settings { options };

    void SetUp() override { fill (settings, 'a'); }
};

// With room on the disk the file is what the framework's own save writes, byte for byte.
TEST_F (SettingsFileWrite, WritesWhatTheFrameworkWrites)
{
    ASSERT_TRUE (settings.save());
    const auto framework = file.loadFileAsString();

    ASSERT_TRUE (file.deleteFile());
    ASSERT_TRUE (writeSettingsFileWhole (settings));
    EXPECT_EQ (file.loadFileAsString(), framework);
    EXPECT_FALSE (settings.needsToBeSaved());
    juce::PropertiesFile reread (options);
    EXPECT_EQ (reread.getValue ("filterState"), settings.getValue ("filterState"));
    EXPECT_EQ (reread.getValue ("audioSetup"), settings.getValue ("audioSetup"));
}

// On a disk that fills part way the framework's own save takes the short write for a whole one and
// leaves only the part that fit; this one keeps the file as it was, and the next write with room
// writes the change.
TEST_F (SettingsFileWrite, AShortWriteLeavesTheFileAsItWas)
{
    ASSERT_TRUE (writeSettingsFileWhole (settings));
    const auto intact = file.loadFileAsString();

    fill (settings, 'b');
    {
        const ScopedFileSizeLimit full (1024);
        ASSERT_TRUE (full.isActive());
        EXPECT_FALSE (writeSettingsFileWhole (settings));
        EXPECT_EQ (file.loadFileAsString(), intact);
        EXPECT_FALSE (settings.needsToBeSaved()) << "the framework's own writer is kept away from the change";

        // What the framework's own writer makes of the same moment.
        settings.setNeedsToBeSaved (true);
        settings.saveIfNeeded();
        EXPECT_LT (file.getSize(), (juce::int64) intact.length()) << "the framework's save kept the file whole: this copy may go";
        ASSERT_TRUE (file.replaceWithText (intact, false, false, nullptr));
    }
    EXPECT_EQ (file.getParentDirectory().getNumberOfChildFiles (juce::File::findFiles), 1) << "no temporary file is left";

    ASSERT_TRUE (writeSettingsFileWhole (settings));
    EXPECT_EQ (juce::PropertiesFile (options).getValue ("filterState"), settings.getValue ("filterState"));
}
} // namespace

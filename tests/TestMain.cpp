#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

// Every test process runs with a private home so no test reads or writes the user's files.
int main (int argc, char** argv)
{
    char pattern[] = "/tmp/orblith-test-home-XXXXXX";
    if (const char* home = ::mkdtemp (pattern))
    {
        ::setenv ("HOME", home, 1);
        ::setenv ("XDG_CONFIG_HOME", (std::string (home) + "/.config").c_str(), 1);
        ::unsetenv ("XDG_MUSIC_DIR");
    }

    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    const int result = RUN_ALL_TESTS();
    juce::File (juce::String (pattern)).deleteRecursively();
    return result;
}

#pragma once

#include "app/MainWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace app
{
// The application object: the settings file where the framework's standalone wrapper keeps it
// (~/.config/Orblith.settings), the main window, and quitting as the wrapper quits (the state
// handed to the settings first, open dialogs closed).
class OrblithApplication : public juce::JUCEApplication
{
public:
    OrblithApplication();

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override { return true; }
    void anotherInstanceStarted (const juce::String&) override {}

    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void systemRequestedQuit() override;

private:
    juce::ApplicationProperties properties;
    std::unique_ptr<MainWindow> window;
};
} // namespace app

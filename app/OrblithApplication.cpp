#include "app/OrblithApplication.h"

#include "processor/SettingsFileWrite.h"

namespace app
{
OrblithApplication::OrblithApplication()
{
    juce::PropertiesFile::Options options;
    options.applicationName = getApplicationName();
    options.filenameSuffix = ".settings";
    options.osxLibrarySubFolder = "Application Support";
    options.folderName = "~/.config";
    properties.setStorageParameters (options);
}

const juce::String OrblithApplication::getApplicationName()
{
    return JucePlugin_Name;
}

const juce::String OrblithApplication::getApplicationVersion()
{
    return ORBLITH_VERSION;
}

void OrblithApplication::initialise (const juce::String&)
{
    window = std::make_unique<MainWindow> (*properties.getUserSettings());
    window->setVisible (true);
}

void OrblithApplication::shutdown()
{
    window = nullptr;
    // Whole or not at all: on a full disk the file keeps what the last good write left in it.
    if (auto* settings = properties.getUserSettings(); settings != nullptr && settings->needsToBeSaved())
        writeSettingsFileWhole (*settings);
}

void OrblithApplication::systemRequestedQuit()
{
    if (window != nullptr)
        window->savePluginState();

    // Open dialogs go first; the quit is asked again once they have.
    if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
    {
        juce::Timer::callAfterDelay (100, []
        {
            if (auto* app = juce::JUCEApplicationBase::getInstance())
                app->systemRequestedQuit();
        });
        return;
    }
    quit();
}
} // namespace app

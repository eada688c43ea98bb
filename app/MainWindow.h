#pragma once

#include "app/OutputDeviceWatch.h"
#include "app/SavedDeviceChoice.h"
#include "app/ScaleAnchor.h"
#include "app/WindowLimits.h"

#include <juce_audio_utils/juce_audio_utils.h>

#include <memory>

namespace juce
{
class StandalonePluginHolder;
}

namespace app
{
class DeviceTypeDefaults;

// The app's one window, built from the framework's standalone wrapper's pieces: its plug-in holder
// (the processor, the audio device, the settings file) and, as the wrapper has it, the editor
// under a title bar with the Options menu (audio settings, save and load the state, reset). Around
// that the app keeps what the wrapper does not:
// - the window's size limits (the editor's, within the work area of its screen), published to the
//   window manager and held against outside resizes; a restored window fits the screen it is on;
// - the audio device looked after (OutputDeviceWatch, DeviceTypeDefaults, SavedDeviceChoice);
// - the Options menu, the audio settings, the choosers and their messages at the editor's scale;
// - the state saved a few seconds after every change, and the no-output notice fed.
class MainWindow : public juce::DocumentWindow
{
public:
    explicit MainWindow (juce::PropertiesFile& settings);
    ~MainWindow() override;

    // The state handed to the settings (on quit and on the way out of the window).
    void savePluginState();

    void closeButtonPressed() override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void moved() override;
    void childBoundsChanged (juce::Component*) override;

    // The window's limits as they stand, and the work area of the screen a rectangle is on.
    WindowLimits limits();
    static juce::Rectangle<int> workAreaFor (juce::Rectangle<int> bounds);

    void showOptionsMenu();
    void showAudioSettings();

private:
    class Constrainer : public juce::ComponentBoundsConstrainer
    {
    public:
        explicit Constrainer (MainWindow&);
        void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previous, const juce::Rectangle<int>& limits,
                          bool top, bool left, bool bottom, bool right) override;

    private:
        MainWindow& window;
    };

    void connectProcessor();
    void showEditor();
    void closeEditor();
    void resetToDefaultState();
    void place();
    // Gives the window the nearest allowed bounds (its size alone, or its place too); true when
    // that changed them.
    bool fitToScreen (bool sizeOnly);
    void publishLimits();
    float editorScale() const;
    juce::Component& anchorAtEditorScale();
    void warn (const juce::String& title, const juce::String& message);
    void askToSaveState();
    void askToLoadState();
    juce::File lastStateFile() const;

    juce::PropertiesFile& settings;
    SavedDeviceChoice savedDeviceChoice;
    std::unique_ptr<juce::StandalonePluginHolder> holder;
    std::unique_ptr<OutputDeviceWatch> deviceWatch;
    std::unique_ptr<DeviceTypeDefaults> typeDefaults;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    juce::TextButton optionsButton { "Options" };
    ScaleAnchor scaleAnchor;
    Constrainer constrainer { *this };
    // The open state chooser, if any: closed with the window or a reset.
    std::unique_ptr<juce::Component> stateChooser;
    bool fitting = false, paintedOnce = false;

    JUCE_DECLARE_NON_COPYABLE (MainWindow)
};
} // namespace app

#include "app/MainWindow.h"

#include "app/AudioSettingsPanel.h"
#include "app/DeviceTypeDefaults.h"
#include "app/StateFiles.h"
#include "app/WrapperSettings.h"
#include "app/X11Desktop.h"
#include "presets/SafeTextFile.h"
#include "processor/SettingsFileWrite.h"
#include "processor/SylvorProcessor.h"
#include "ui/shell/SylvorEditor.h"
#include "ui/windows/Dialogs.h"

#include <juce_audio_plugin_client/juce_audio_plugin_client.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

namespace app
{
namespace
{
enum MenuItem
{
    audioSettingsItem = 1,
    saveStateItem,
    loadStateItem,
    resetItem
};

// The colour the wrapper's window has behind its editor: the framework's, read before the editor
// installs its own look.
juce::Colour windowColour()
{
    return juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId);
}
} // namespace

MainWindow::Constrainer::Constrainer (MainWindow& w) : window (w)
{
    // Moved by its title bar, the window keeps its title bar on some screen.
    setMinimumOnscreenAmounts (0x10000, 16, 24, 16);
}

void MainWindow::Constrainer::checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previous,
                                           const juce::Rectangle<int>& limits, bool top, bool left, bool bottom, bool right)
{
    if (top || left || bottom || right)
        bounds = window.limits().fitDrag (bounds, previous, workAreaFor (previous), top, left, bottom, right);
    else if (bounds.getWidth() != previous.getWidth() || bounds.getHeight() != previous.getHeight())
        bounds = window.limits().fit (bounds, workAreaFor (bounds));
    else
        juce::ComponentBoundsConstrainer::checkBounds (bounds, previous, limits, false, false, false, false);
}

MainWindow::MainWindow (juce::PropertiesFile& s)
    : juce::DocumentWindow (JucePlugin_Name, windowColour(), juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton),
      settings (s),
      savedDeviceChoice (s.getXmlValue (settingsKey::audioSetup))
{
    setTitleBarButtonsRequired (juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, false);
    // In the title bar, beside the window's content rather than in it.
    juce::Component::addAndMakeVisible (optionsButton);
    optionsButton.setTriggeredOnMouseDown (true);
    optionsButton.onClick = [this] { showOptionsMenu(); };
    juce::Component::addChildComponent (scaleAnchor);

    // The holder creates the processor, restores its state from the settings and opens the
    // stored audio device (or falls back to another).
    holder = std::make_unique<juce::StandalonePluginHolder> (&settings, false);
    savedDeviceChoice.afterStart (holder->deviceManager);
    deviceWatch = std::make_unique<OutputDeviceWatch> (holder->deviceManager);
    typeDefaults = std::make_unique<DeviceTypeDefaults> (holder->deviceManager);

    connectProcessor();
    showEditor();
    setConstrainer (&constrainer);
    place();
}

MainWindow::~MainWindow()
{
    settings.setValue (settingsKey::windowX, getX());
    settings.setValue (settingsKey::windowY, getY());

    stateChooser.reset();
    holder->stopPlaying();
    closeEditor();
    setConstrainer (nullptr);
    typeDefaults.reset();
    deviceWatch.reset();
    // The holder stores the device setup as the device manager has it; a run that fell back to
    // another device keeps the musician's choice instead.
    holder.reset();
    if (auto kept = savedDeviceChoice.toStore (settings.getXmlValue (settingsKey::audioSetup).get()))
        settings.setValue (settingsKey::audioSetup, kept.get());
}

void MainWindow::savePluginState()
{
    if (holder != nullptr)
        holder->savePluginState();
}

void MainWindow::closeButtonPressed()
{
    savePluginState();
    juce::JUCEApplicationBase::quit();
}

void MainWindow::connectProcessor()
{
    auto* sylvor = dynamic_cast<SylvorProcessor*> (holder->processor.get());
    if (sylvor == nullptr)
        return;
    // The wrapper writes the state only when the window closes; a crash or a kill would lose the
    // session. So it is also written a few seconds after every change, through the holder's own
    // save, whole or not at all: a full disk leaves the file as it was, and the change to write
    // again (the processor tells the musician and asks again).
    sylvor->saveStateWhenSettled ([this]
    {
        savePluginState();
        if (! writeSettingsFileWhole (settings))
            return juce::Result::fail ("Could not write to " + settings.getFile().getFullPathName());
        return juce::Result::ok();
    });
    sylvor->outputDeviceOpen = [this] { return deviceWatch->getStatus() == OutputDeviceWatch::Status::open; };
    sylvor->outputDeviceLost = [this] { return deviceWatch->getStatus() == OutputDeviceWatch::Status::lost; };
    sylvor->openAudioSettings = [this] { showAudioSettings(); };
}

void MainWindow::showEditor()
{
    auto* processor = holder->processor.get();
    editor.reset (processor->hasEditor() ? processor->createEditorIfNeeded() : new juce::GenericAudioProcessorEditor (*processor));
    // Resizable from its borders when the editor is; the frame is then what it stays.
    setResizable (editor->isResizable(), false);
    setContentNonOwned (editor.get(), true);
}

void MainWindow::closeEditor()
{
    if (editor == nullptr)
        return;
    clearContentComponent();
    if (auto* processor = holder->processor.get())
        processor->editorBeingDeleted (editor.get());
    editor.reset();
}

void MainWindow::resetToDefaultState()
{
    stateChooser.reset();
    holder->stopPlaying();
    closeEditor();
    holder->deletePlugin();
    settings.removeValue (settingsKey::processorState);
    holder->createPlugin();
    connectProcessor();
    showEditor();
    holder->startPlaying();
}

WindowLimits MainWindow::limits()
{
    WindowLimits::Editor editorLimits;
    if (editor != nullptr)
    {
        if (editor->isResizable() && editor->getConstrainer() != nullptr)
            editorLimits = WindowLimits::of (*editor->getConstrainer());
        else
            editorLimits = { editor->getWidth(), editor->getHeight(), editor->getWidth(), editor->getHeight(), 0.0 };
    }
    return { editorLimits, getContentComponentBorder() };
}

juce::Rectangle<int> MainWindow::workAreaFor (juce::Rectangle<int> bounds)
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const auto* display = displays.getDisplayForRect (bounds);
    if (display == nullptr)
        display = displays.getPrimaryDisplay();
    if (display == nullptr)
        return {};
    // The framework's user area on Linux is the whole screen; the window manager knows its panels.
    auto area = display->userArea;
    if (const auto desktop = x11::desktopWorkArea())
    {
        const auto inside = area.getIntersection (*desktop);
        if (! inside.isEmpty())
            area = inside;
    }
    return area;
}

void MainWindow::place()
{
    // Where the window was (the wrapper's keys), else the middle of the main screen; in either case
    // at a size and position that fit the screen it is shown on.
    constexpr int unset = -100;
    const int x = settings.getIntValue (settingsKey::windowX, unset);
    const int y = settings.getIntValue (settingsKey::windowY, unset);
    auto wanted = getBounds();
    if (x != unset && y != unset)
        wanted.setPosition (x, y);
    else if (const auto* main = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        wanted.setCentre (workAreaFor (main->userArea).getCentre());

    const juce::ScopedValueSetter<bool> scope (fitting, true);
    setBounds (limits().fit (wanted, workAreaFor (wanted)));
    publishLimits();
}

bool MainWindow::fitToScreen (bool sizeOnly)
{
    const auto allowed = limits().fit (getBounds(), workAreaFor (getBounds()));
    const bool sizeAllowed = allowed.getWidth() == getWidth() && allowed.getHeight() == getHeight();
    if (sizeAllowed && (sizeOnly || allowed == getBounds()))
        return false;
    const juce::ScopedValueSetter<bool> scope (fitting, true);
    setBounds (allowed);
    return true;
}

void MainWindow::paint (juce::Graphics& g)
{
    juce::DocumentWindow::paint (g);
    // The framework writes its own size hints over these once more just before the first paint.
    if (! paintedOnce)
    {
        paintedOnce = true;
        publishLimits();
    }
}

void MainWindow::resized()
{
    // Sized from outside (a window manager snapping or tiling, a script) to a size the editor
    // cannot take or the screen cannot hold, or reaching past the screen: the nearest allowed
    // window instead.
    if (! fitting && editor != nullptr)
        fitToScreen (false);
    {
        // Laying out the content sizes the editor; that is no size the editor asks for itself.
        const juce::ScopedValueSetter<bool> scope (fitting, true);
        juce::DocumentWindow::resized();
    }
    optionsButton.setBounds (8, 6, 60, getTitleBarHeight() - 8);
    publishLimits();
}

void MainWindow::moved()
{
    juce::DocumentWindow::moved();
    // On another screen the work area may be smaller (a window moved by hand may reach past it).
    if (! fitting && editor != nullptr)
        fitToScreen (true);
    publishLimits();
}

void MainWindow::childBoundsChanged (juce::Component* child)
{
    if (editor == nullptr || child != editor.get())
    {
        juce::DocumentWindow::childBoundsChanged (child);
        return;
    }
    // Laid out by the window, the editor fills it; otherwise it sized itself (its resize corner):
    // the window follows, down and to the right, as far as the work area lets it, and the editor
    // takes the size the window allows.
    const auto frame = getContentComponentBorder();
    const auto laidOut = frame.subtractedFrom (getLocalBounds());
    if (fitting || (editor->getWidth() == laidOut.getWidth() && editor->getHeight() == laidOut.getHeight()))
        return;
    const auto requested = getBounds().withSize (editor->getWidth() + frame.getLeftAndRight(),
                                                 editor->getHeight() + frame.getTopAndBottom());
    const auto allowed = limits().fitDrag (requested, getBounds(), workAreaFor (getBounds()), false, false, true, true);
    const juce::ScopedValueSetter<bool> scope (fitting, true);
    setBounds (allowed);
    const auto editorArea = frame.subtractedFrom (getLocalBounds());
    if (editor->getBounds() != editorArea)
        editor->setBounds (editorArea);
}

void MainWindow::publishLimits()
{
    auto* peer = getPeer();
    if (peer == nullptr || editor == nullptr)
        return;
    const auto windowLimits = limits();
    const auto& frame = windowLimits.getFrame();
    x11::SizeHints hints;
    hints.minimum = windowLimits.minimumWindow().getBottomRight();
    hints.maximum = windowLimits.maximumWindow (workAreaFor (getBounds())).getBottomRight();
    hints.base = { frame.getLeftAndRight(), frame.getTopAndBottom() };
    hints.aspect = windowLimits.aspectRatio();
    x11::publishSizeHints (*peer, hints);
}

float MainWindow::editorScale() const
{
    // The editor's own answer, the one its menus and dialogs use; a generic editor is at 1x.
    if (auto* sylvorEditor = dynamic_cast<const SylvorEditor*> (editor.get()))
        return sylvorEditor->getWindowScale();
    return 1.0f;
}

juce::Component& MainWindow::anchorAtEditorScale()
{
    scaleAnchor.cover (editor != nullptr ? editor->getBounds() : getLocalBounds(), editorScale());
    return scaleAnchor;
}

void MainWindow::warn (const juce::String& title, const juce::String& message)
{
    ui::dialogs().warn (anchorAtEditorScale(), title, message);
}

void MainWindow::showOptionsMenu()
{
    juce::PopupMenu menu;
    menu.addItem (audioSettingsItem, TRANS ("Audio/MIDI Settings..."));
    menu.addSeparator();
    menu.addItem (saveStateItem, TRANS ("Save current state..."));
    menu.addItem (loadStateItem, TRANS ("Load a saved state..."));
    menu.addSeparator();
    menu.addItem (resetItem, TRANS ("Reset to default state"));

    // At the editor's scale, where the mouse is (as the wrapper opens it).
    const auto options = juce::PopupMenu::Options().withTargetComponent (&anchorAtEditorScale()).withMousePosition();
    menu.showMenuAsync (options, [safe = juce::Component::SafePointer<MainWindow> (this)] (int result)
    {
        if (safe == nullptr)
            return;
        switch (result)
        {
            case audioSettingsItem: safe->showAudioSettings(); break;
            case saveStateItem: safe->askToSaveState(); break;
            case loadStateItem: safe->askToLoadState(); break;
            case resetItem: safe->resetToDefaultState(); break;
            default: break;
        }
    });
}

void MainWindow::showAudioSettings()
{
    auto* processor = holder->processor.get();
    int maxInputs = 0, maxOutputs = 0;
    if (auto* bus = processor->getBus (true, 0))
        maxInputs = juce::jmax (0, bus->getDefaultLayout().size());
    if (auto* bus = processor->getBus (false, 0))
        maxOutputs = juce::jmax (0, bus->getDefaultLayout().size());

    juce::DialogWindow::LaunchOptions options;
    options.content.setOwned (new AudioSettingsPanel (holder->deviceManager, maxInputs, maxOutputs, processor->producesMidi()));
    options.dialogTitle = TRANS ("Audio/MIDI Settings");
    options.dialogBackgroundColour = options.content->getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId);
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = true;
    options.resizable = false;
    // Drawn at the editor's scale, over the editor.
    options.componentToCentreAround = &anchorAtEditorScale();
    options.launchAsync();
}

juce::File MainWindow::lastStateFile() const
{
    return settings.getValue (settingsKey::lastStateFile);
}

void MainWindow::askToSaveState()
{
    auto* sylvor = dynamic_cast<SylvorProcessor*> (holder->processor.get());
    const auto soundName = sylvor != nullptr ? sylvor->getPresetInfo().name : juce::String();
    ui::ChooserRequest request { TRANS ("Save current state"), "*", stateFiles::suggestedFile (lastStateFile(), soundName), true };
    // The editor's own chooser, opened for the anchor at the editor's scale.
    stateChooser = ui::dialogs().choose (anchorAtEditorScale(), request, [this] (const juce::File& file)
    {
        if (file == juce::File())
            return;
        settings.setValue (settingsKey::lastStateFile, file.getFullPathName());
        juce::MemoryBlock data;
        holder->processor->getStateInformation (data);
        if (! writeFileSafely (file, data))
            warn (TRANS ("Error whilst saving"), TRANS ("Couldn't write to the specified file!"));
    });
}

void MainWindow::askToLoadState()
{
    ui::ChooserRequest request { TRANS ("Load a saved state"), "*", stateFiles::startFolder (lastStateFile()), false };
    stateChooser = ui::dialogs().choose (anchorAtEditorScale(), request, [this] (const juce::File& file)
    {
        if (file == juce::File())
            return;
        settings.setValue (settingsKey::lastStateFile, file.getFullPathName());
        juce::MemoryBlock data;
        if (file.loadFileAsData (data))
            holder->processor->setStateInformation (data.getData(), (int) data.getSize());
        else
            warn (TRANS ("Error whilst loading"), TRANS ("Couldn't read from the specified file!"));
    });
}
} // namespace app

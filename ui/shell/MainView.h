#pragma once

#include "ui/browser/PresetBar.h"
#include "ui/browser/PresetBrowser.h"
#include "ui/controls/ComputerKeyboard.h"
#include "ui/controls/ModDragOverlay.h"
#include "ui/controls/NeonKeyboard.h"
#include "ui/controls/SourceChip.h"
#include "ui/displays/Visualizer.h"
#include "ui/pages/ArpPage.h"
#include "ui/pages/FxPage.h"
#include "ui/pages/MatrixView.h"
#include "ui/pages/ModPage.h"
#include "ui/pages/OscPage.h"
#include "ui/pages/WavetableEditor.h"
#include "ui/render/FrameClock.h"
#include "ui/render/FrameTimer.h"
#include "ui/shell/Header.h"
#include "ui/shell/HeaderCompositor.h"
#include "ui/shell/NoOutputNotice.h"
#include "ui/shell/ParameterChangeFlag.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class SylvorProcessor;

namespace ui
{
class Knob;

// Every visible control of the instrument in one fixed 1200 x 840 space, which the editor scales
// to its window. Builds and lays out the component tree, paints the background behind the
// children and scan lines over them, connects the children to the processor's operations,
// switches the five pages, opens the preset browser and the wavetable editor, and runs the
// editor-wide 33 ms refresh: the modulation display of every knob, the matrix page, the undo step
// boundaries and the Undo/Redo enablement.
class MainView : public juce::Component, public FrameTimer, private juce::ChangeListener
{
public:
    static constexpr int viewWidth = 1200, viewHeight = 840;
    static constexpr int numPages = 5, numSourceChips = 16;
    static constexpr int timerIntervalMs = 33;

    explicit MainView (SylvorProcessor& processor);
    ~MainView() override;

    // Shows page `page` (0 Osc, 1 Mod, 2 FX, 3 Arp, 4 Matrix) alone and closes the wavetable
    // editor; the tabs and the browser are left as they are.
    void showPage (int page);
    // Shown: the browser refreshes its lists and comes to the front with the keyboard focus.
    // Hidden: any audition in progress stops.
    void showBrowser (bool show);
    void toggleBrowser();
    // A/B comparison: switches to slot `slot` unless it is the active one.
    void selectAB (int slot);
    void updateABButtons();
    void copyToOtherAB();
    void undo();
    void redo();
    // Opens the wavetable editor on oscillator `osc`'s user table; an oscillator without one
    // starts from a copy of the table it plays (or a sine).
    void openWavetableEditor (int osc);
    void closeWavetableEditor();
    // Loads the preset `delta` places away in the browser's list, wrapping at both ends.
    void stepPreset (int delta);
    void generate (const juce::String& genre, const juce::String& role);
    // Opens the save dialog for the current sound; its answer goes to saveDialogFinished.
    void showSaveDialog();
    // "Save" (result 1) saves the dialog's preset; the browser's lists are rebuilt either way.
    void saveDialogFinished (int result, juce::AlertWindow* window);

    // The editor-wide refresh, run by the view's own timer.
    void timerCallback() override;

    // Every knob of the editor: the pages append theirs, the view Master and Glide. The timer
    // refreshes them in this order.
    std::vector<Knob*> allKnobs;

    // The layout of the children in view coordinates.
    static juce::Rectangle<int> tabBounds (int tab);
    static juce::Rectangle<int> sourceChipBounds (int chip);

    // Children, for the editor's tests and the page helpers.
    juce::TextButton& getTab (int tab) noexcept { return tabs[(size_t) tab]; }
    juce::Component& getPage (int page) noexcept;
    OscPage& getOscPage() noexcept { return oscPage; }
    ModPage& getModPage() noexcept { return modPage; }
    FxPage& getFxPage() noexcept { return fxPage; }
    ArpPage& getArpPage() noexcept { return arpPage; }
    MatrixView& getMatrixView() noexcept { return matrixView; }
    Header& getHeader() noexcept { return header; }
    Visualizer& getVisualizer() noexcept { return visualizer; }
    NoOutputNotice& getNoOutputNotice() noexcept { return noOutputNotice; }
    NeonKeyboard& getKeyboard() noexcept { return keyboard; }
    ComputerKeyboard& getComputerKeyboard() noexcept { return computerKeyboard; }
    PresetBar& getPresetBar() noexcept { return presetBar; }
    PresetBrowser& getPresetBrowser() noexcept { return presetBrowser; }
    WavetableEditor& getWavetableEditor() noexcept { return wavetableEditor; }
    juce::TextButton& getABButton (int slot) noexcept { return abButtons[(size_t) slot]; }
    juce::TextButton& getCopyButton() noexcept { return copyButton; }
    juce::TextButton& getUndoButton() noexcept { return undoButton; }
    juce::TextButton& getRedoButton() noexcept { return redoButton; }
    Knob& getMasterKnob() noexcept { return *masterKnob; }
    Knob& getGlideKnob() noexcept { return *glideKnob; }
    juce::ComboBox& getVoiceModeBox() noexcept { return voiceModeBox; }
    SourceChip& getSourceChip (int chip) noexcept { return *sourceChips[(size_t) chip]; }
    ModDragOverlay& getDragOverlay() noexcept { return dragOverlay; }
    HeaderCompositor& getHeaderCompositor() noexcept { return *headerCompositor; }
    // The ticking displays of page `page`, found at construction; their timers run only while the
    // page is the one shown.
    int getNumPageTimers (int page) const noexcept { return (int) pageTimers[(size_t) page].size(); }
    bool isPageTimerRunning (int page, int index) const;
    // The schedule every timer of the view runs on.
    FrameSchedule& getFrameSchedule() noexcept { return frameClock.getSchedule(); }
    // The rendered background, null until the first paint and after every layout.
    const juce::Image& getBackgroundCache() const noexcept { return background; }
    float getBackgroundScale() const noexcept { return backgroundScale; }

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    // The computer keyboard listens on whatever window the view now sits in.
    void parentHierarchyChanged() override;

protected:
    // True while a mouse button is held anywhere: no undo step ends then, so one gesture stays
    // one step.
    virtual bool isMouseButtonHeld() const;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void collectPageTimers();
    // The background rendered at a pixel scale, kept until the scale or the layout changes.
    const juce::Image& backgroundAt (float scale);
    void runPageTimers (int shownPage);
    void buildTabs();
    void buildSourceChips();
    void buildPages();
    void buildPresetControls();
    void buildTopRowButtons();
    void buildGlobalControls();
    void buildKeyboard();
    void applyMacroNames();
    void updateUndoButtons();
    // Shows the no-output notice exactly while the app reports no open output device.
    void updateOutputNotice();
    // Hands parameter changes still waiting in the tree to the undo history, so a step boundary
    // falls exactly between them and what follows.
    void flushParameterChanges();

    SylvorProcessor& processor;
    juce::AudioProcessorValueTreeState& parameters;
    ParameterChangeFlag parameterChanges;
    Header header;
    std::array<juce::TextButton, numPages> tabs;
    OscPage oscPage;
    ModPage modPage;
    FxPage fxPage;
    ArpPage arpPage;
    MatrixView matrixView;
    Visualizer visualizer;
    NoOutputNotice noOutputNotice;
    NeonKeyboard keyboard;
    ComputerKeyboard computerKeyboard;
    PresetBar presetBar;
    PresetBrowser presetBrowser;
    WavetableEditor wavetableEditor;
    std::array<juce::TextButton, 2> abButtons;
    juce::TextButton copyButton, undoButton, redoButton;
    std::unique_ptr<Knob> masterKnob, glideKnob;
    juce::ComboBox voiceModeBox;
    std::unique_ptr<juce::ComboBoxParameterAttachment> voiceModeAttachment;
    std::vector<std::unique_ptr<SourceChip>> sourceChips;
    ModDragOverlay dragOverlay;
    // The header with the controls over it and the scan lines.
    std::unique_ptr<HeaderCompositor> headerCompositor;
    juce::Image background;
    float backgroundScale = 0.0f;
    std::array<std::vector<std::pair<FrameTimer*, int>>, numPages> pageTimers;
    // Runs every timer of the view on the frames of the screen it is shown on.
    FrameClock frameClock { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainView)
};
} // namespace ui

#include "ui/shell/MainView.h"

#include "core/ModSource.h"
#include "core/Parameters.h"
#include "core/wavetable/FrameTools.h"
#include "processor/SylvorProcessor.h"
#include "ui/browser/Dialogs.h"
#include "ui/browser/SaveDialog.h"
#include "ui/controls/Knob.h"
#include "ui/look/Palette.h"
#include "ui/render/OpaqueImage.h"
#include "ui/shell/MainBackground.h"

namespace ui
{
namespace
{
const char* const tabTexts[MainView::numPages] = { "Osc", "Mod", "FX", "Arp", "Matrix" };
constexpr int tabRadioGroup = 1;

const juce::Rectangle<int> headerBounds { 0, 0, 1200, 64 };
const juce::Rectangle<int> presetBarBounds { 262, 8, 498, 50 };
const juce::Rectangle<int> abBounds[2] = { { 768, 20, 28, 26 }, { 798, 20, 28, 26 } };
const juce::Rectangle<int> copyBounds { 828, 20, 42, 26 };
const juce::Rectangle<int> undoBounds { 876, 20, 44, 26 };
const juce::Rectangle<int> redoBounds { 922, 20, 44, 26 };
const juce::Rectangle<int> voiceModeBounds { 972, 21, 74, 24 };
const juce::Rectangle<int> glideBounds { 1050, 2, 62, 62 };
const juce::Rectangle<int> masterBounds { 1114, 2, 68, 62 };
const juce::Rectangle<int> pageBounds { 16, 104, 1168, 520 };
const juce::Rectangle<int> browserBounds { 16, 104, 1168, 624 };   // the pages and the visualizer
const juce::Rectangle<int> visualizerBounds { 16, 632, 1168, 96 };
const juce::Rectangle<int> keyboardBounds { 16, 736, 1168, 92 };
const juce::Rectangle<int> noOutputBounds { 290, 650, 620, 60 };   // over the visualizer's middle

// The chips under the tabs: eight LFOs, four envelopes, four macros, in groups.
struct ChipGroup
{
    const char* prefix;
    int count;
    int firstSource;
};
constexpr ChipGroup chipGroups[] = { { "L", 8, modLfo1 }, { "E", 4, modEnv1 }, { "M", 4, modMacro1 } };

const juce::String abTooltip { "A/B compare: switch between two versions of the sound" };
const juce::String copyTooltip { "Copy this version into the other slot" };
const juce::String voiceModeTooltip { "Poly: chords. Mono: one note, retriggers. Legato: one note, slides without retriggering" };
} // namespace

MainView::MainView (SylvorProcessor& p)
    : processor (p),
      parameters (p.apvts),
      parameterChanges (p),
      header (p),
      oscPage (p, allKnobs),
      modPage (p, allKnobs),
      fxPage (p, allKnobs),
      arpPage (p, allKnobs),
      matrixView (p.apvts),
      visualizer (p),
      keyboard (p.keyboardState, juce::MidiKeyboardComponent::horizontalKeyboard),
      computerKeyboard (p.keyboardState),
      presetBar (p),
      presetBrowser (p),
      wavetableEditor (p)
{
    // The order of adding sets the stacking: later children lie on top.
    addAndMakeVisible (header);
    buildTabs();
    buildSourceChips();
    buildPages();
    buildPresetControls();
    buildTopRowButtons();
    updateABButtons();
    buildGlobalControls();
    addAndMakeVisible (visualizer);
    noOutputNotice.onClick = [this]
    {
        if (processor.openAudioSettings)
            processor.openAudioSettings();
    };
    addChildComponent (noOutputNotice);
    updateOutputNotice();
    buildKeyboard();
    addChildComponent (presetBrowser);
    addChildComponent (wavetableEditor);

    // The drag overlay covers everything and lets every click through.
    dragOverlay.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (dragOverlay);

    // The controls over the header's drifting glows are composited again on every header tick:
    // the header blends their kept images in with its glows.
    headerCompositor = std::make_unique<HeaderCompositor> (
        header,
        std::vector<juce::Component*> { &presetBar, &abButtons[0], &abButtons[1], &copyButton, &undoButton, &redoButton,
                                        &voiceModeBox, glideKnob.get(), masterKnob.get() },
        dragOverlay);

    // Everything in the view that ticks runs on the frames of the display it is shown on.
    frameClock.attachAll (*this);
    collectPageTimers();
    processor.stateBroadcaster.addChangeListener (this);
    applyMacroNames();
    setSize (viewWidth, viewHeight);
    computerKeyboard.attachTo (this);
    startTimer (timerIntervalMs);
}

MainView::~MainView()
{
    stopTimer();
    computerKeyboard.attachTo (nullptr);
    processor.stateBroadcaster.removeChangeListener (this);
    background = {};
}

void MainView::buildTabs()
{
    for (int i = 0; i < numPages; ++i)
    {
        auto& tab = tabs[(size_t) i];
        tab.setButtonText (tabTexts[i]);
        tab.setClickingTogglesState (true);
        tab.setRadioGroupId (tabRadioGroup);
        tab.onClick = [this, i]
        {
            if (tabs[(size_t) i].getToggleState())
                showPage (i);
        };
        addAndMakeVisible (tab);
    }
    tabs[0].setToggleState (true, juce::dontSendNotification);
}

void MainView::buildSourceChips()
{
    for (const auto& group : chipGroups)
        for (int k = 0; k < group.count; ++k)
            addAndMakeVisible (*sourceChips.emplace_back (
                std::make_unique<SourceChip> (group.firstSource + k, group.prefix + juce::String (k + 1))));
}

void MainView::buildPages()
{
    for (int i = 0; i < numPages; ++i)
        addChildComponent (getPage (i));
    // The page the musician last had open.
    const int page = juce::jlimit (0, numPages - 1, processor.getEditorPage());
    getPage (page).setVisible (true);
    tabs[(size_t) page].setToggleState (true, juce::dontSendNotification);

    // The parameter pages lie straight on the background: each takes its part into its own
    // layer, so a display ticking on a page repaints nothing of the view behind it.
    for (Page* parameterPage : std::initializer_list<Page*> { &oscPage, &modPage, &fxPage, &arpPage })
        parameterPage->setBackdrop ([this, parameterPage] (juce::Graphics& g, float scale)
                                    {
                                        const auto& image = backgroundAt (scale);
                                        g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / scale)
                                                                           .translated (-(float) parameterPage->getX(),
                                                                                        -(float) parameterPage->getY()));
                                    });
}

const juce::Image& MainView::backgroundAt (float scale)
{
    if (background.isNull() || scale != backgroundScale)
    {
        // Opaque everywhere: kept as RGB, which every repaint copies straight to the screen.
        background = renderMainBackground (getWidth(), getHeight(), scale).convertedToFormat (juce::Image::RGB);
        backgroundScale = scale;
    }
    return background;
}

void MainView::buildPresetControls()
{
    oscPage.onEditWavetable = [this] (int osc) { openWavetableEditor (osc); };
    addAndMakeVisible (presetBar);
    presetBar.onBrowse = [this] { toggleBrowser(); };
    presetBar.onSave = [this] { showSaveDialog(); };
    presetBar.onStep = [this] (int delta) { stepPreset (delta); };
    presetBar.onGenerate = [this] (const juce::String& genre, const juce::String& role) { generate (genre, role); };
    presetBrowser.onClose = [this] { showBrowser (false); };
    wavetableEditor.onClose = [this] { closeWavetableEditor(); };
}

void MainView::buildTopRowButtons()
{
    for (int j = 0; j < 2; ++j)
    {
        auto& button = abButtons[(size_t) j];
        button.setButtonText (j == 0 ? "A" : "B");
        button.setTooltip (abTooltip);
        button.onClick = [this, j] { selectAB (j); };
        addAndMakeVisible (button);
    }

    copyButton.setButtonText ("Copy");
    copyButton.setTooltip (copyTooltip);
    undoButton.setButtonText ("Undo");
    redoButton.setButtonText ("Redo");
    copyButton.onClick = [this] { copyToOtherAB(); };
    undoButton.onClick = [this] { undo(); };
    redoButton.onClick = [this] { redo(); };
    addAndMakeVisible (copyButton);
    addAndMakeVisible (undoButton);
    addAndMakeVisible (redoButton);
    updateUndoButtons();
}

void MainView::buildGlobalControls()
{
    masterKnob = std::make_unique<Knob> (parameters, ParamIndex::master, "Master");
    glideKnob = std::make_unique<Knob> (parameters, ParamIndex::glide, "Glide");
    for (auto* knob : { masterKnob.get(), glideKnob.get() })
    {
        allKnobs.push_back (knob);
        addAndMakeVisible (*knob);
    }

    const auto& voiceMode = parameterTable()[(size_t) ParamIndex::voiceMode];
    for (size_t k = 0; k < voiceMode.choices.size(); ++k)
        voiceModeBox.addItem (voiceMode.choices[k].label, (int) k + 1);
    voiceModeAttachment = std::make_unique<juce::ComboBoxParameterAttachment> (
        *processor.parameterObjects[(size_t) ParamIndex::voiceMode], voiceModeBox);
    voiceModeBox.setTooltip (voiceModeTooltip);
    addAndMakeVisible (voiceModeBox);
}

void MainView::buildKeyboard()
{
    keyboard.setAvailableRange (24, 96);
    keyboard.setKeyWidth (27.0f);
    keyboard.setScrollButtonsVisible (false);
    keyboard.setColour (juce::MidiKeyboardComponent::whiteNoteColourId, Palette::background);
    keyboard.setColour (juce::MidiKeyboardComponent::keySeparatorLineColourId, juce::Colours::transparentBlack);
    keyboard.setColour (juce::MidiKeyboardComponent::shadowColourId, juce::Colours::transparentBlack);
    keyboard.setColour (juce::MidiKeyboardComponent::textLabelColourId, Palette::textDim);
    // The computer keys play through the view's own listener wherever the focus is; the on-screen
    // keyboard neither takes the focus nor releases notes when it goes.
    keyboard.clearKeyMappings();
    keyboard.setWantsKeyboardFocus (false);
    keyboard.setMouseClickGrabsKeyboardFocus (false);
    computerKeyboard.onUndo = [this] { undo(); };
    computerKeyboard.onRedo = [this] { redo(); };
    addAndMakeVisible (keyboard);
}

juce::Component& MainView::getPage (int page) noexcept
{
    switch (page)
    {
        case 1: return modPage;
        case 2: return fxPage;
        case 3: return arpPage;
        case 4: return matrixView;
        default: return oscPage;
    }
}

juce::Rectangle<int> MainView::tabBounds (int tab) { return { 16 + 90 * tab, 70, 84, 28 }; }

juce::Rectangle<int> MainView::sourceChipBounds (int chip)
{
    const int group = chip < 8 ? 0 : (chip < 12 ? 1 : 2);
    return { 38 * chip + 560 + 8 * group, 73, 35, 22 };
}

void MainView::resized()
{
    header.setBounds (headerBounds);
    presetBar.setBounds (presetBarBounds);
    for (int j = 0; j < 2; ++j)
        abButtons[(size_t) j].setBounds (abBounds[j]);
    copyButton.setBounds (copyBounds);
    undoButton.setBounds (undoBounds);
    redoButton.setBounds (redoBounds);
    voiceModeBox.setBounds (voiceModeBounds);
    glideKnob->setBounds (glideBounds);
    masterKnob->setBounds (masterBounds);
    for (int i = 0; i < numPages; ++i)
    {
        tabs[(size_t) i].setBounds (tabBounds (i));
        getPage (i).setBounds (pageBounds);
    }
    for (int i = 0; i < (int) sourceChips.size(); ++i)
        sourceChips[(size_t) i]->setBounds (sourceChipBounds (i));
    wavetableEditor.setBounds (pageBounds);
    presetBrowser.setBounds (browserBounds);
    visualizer.setBounds (visualizerBounds);
    noOutputNotice.setBounds (noOutputBounds);
    keyboard.setBounds (keyboardBounds);
    dragOverlay.setBounds (getLocalBounds());

    // Rendered again at the next paint.
    background = {};
}

void MainView::parentHierarchyChanged() { computerKeyboard.attachTo (getTopLevelComponent()); }

void MainView::paint (juce::Graphics& g)
{
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto& image = backgroundAt (scale);
    if (! g.isClipEmpty())
        drawOpaqueImage (g, image, juce::AffineTransform::scale (1.0f / scale));
}

void MainView::paintOverChildren (juce::Graphics& g)
{
    // Scan lines over everything the clip asks paint for; the header puts them into its own image
    // when nothing else paints over it, which spares a blend of its whole area on each glow tick.
    headerCompositor->paintScanLines (g);
}

void MainView::timerCallback()
{
    // During a drag the dragged source lights its knobs, else the source under the mouse.
    const int highlighted = dragOverlay.dragSource > 0 ? dragOverlay.dragSource : dragOverlay.highlightSource;
    for (auto* knob : allKnobs)
        knob->refreshModulation (processor.liveModulation[knob->getParameterIndex()].load (std::memory_order_relaxed),
                                 highlighted);

    if (matrixView.isVisible())
        matrixView.refresh();

    // The tree hands changes to the undo history on its own slower timer; flushing them here makes
    // the boundary exact, so one mouse gesture is one step and Undo lights up at once.
    flushParameterChanges();
    if (! isMouseButtonHeld())
        processor.undoManager.beginNewTransaction();

    updateUndoButtons();
    updateOutputNotice();
}

void MainView::updateOutputNotice()
{
    const bool missing = processor.hasNoOutput();
    if (noOutputNotice.isVisible() != missing)
        noOutputNotice.setVisible (missing);
}

void MainView::updateUndoButtons()
{
    undoButton.setEnabled (processor.undoManager.canUndo());
    redoButton.setEnabled (processor.undoManager.canRedo());
}

bool MainView::isMouseButtonHeld() const { return juce::Desktop::getInstance().getMainMouseSource().isDragging(); }

void MainView::flushParameterChanges()
{
    if (parameterChanges.takeChange())
        parameters.copyState();
}

// A load, an A/B switch or an Undo of either may have changed the names and the slot.
void MainView::changeListenerCallback (juce::ChangeBroadcaster*)
{
    applyMacroNames();
    updateABButtons();
}

void MainView::applyMacroNames() { modPage.setMacroNames (processor.getPresetInfo().macros); }

void MainView::collectPageTimers()
{
    // Every page's own ticking displays, with the intervals they chose; only the shown page's run.
    // The arp view is left running: it keeps a history of the notes played, which it must see
    // while its page is hidden too.
    int shown = 0;
    for (int i = 0; i < numPages; ++i)
    {
        auto& page = getPage (i);
        if (page.isVisible())
            shown = i;
        const std::function<void (juce::Component&)> collect = [&] (juce::Component& c)
        {
            if (auto* timer = dynamic_cast<FrameTimer*> (&c);
                timer != nullptr && timer->isTimerRunning() && &c != &arpPage.arpView)
                pageTimers[(size_t) i].push_back ({ timer, timer->getTimerInterval() });
            for (auto* child : c.getChildren())
                collect (*child);
        };
        collect (page);
    }
    runPageTimers (shown);
}

void MainView::runPageTimers (int page)
{
    // A hidden page draws nothing, so its displays need not tick: their timers stop until it
    // shows again, and wake the message thread no more.
    for (int i = 0; i < numPages; ++i)
        for (const auto& [timer, interval] : pageTimers[(size_t) i])
        {
            if (i != page)
                timer->stopTimer();
            else if (! timer->isTimerRunning())
                timer->startTimer (interval);
        }
}

bool MainView::isPageTimerRunning (int page, int index) const
{
    const auto& timers = pageTimers[(size_t) page];
    return index >= 0 && index < (int) timers.size() && timers[(size_t) index].first->isTimerRunning();
}

void MainView::showPage (int page)
{
    for (int i = 0; i < numPages; ++i)
        getPage (i).setVisible (i == page);
    wavetableEditor.setVisible (false);
    runPageTimers (page);
    if (page >= 0 && page < numPages)
        processor.setEditorPlacement (processor.getEditorWidth(), page);
}

void MainView::showBrowser (bool show)
{
    if (show)
    {
        presetBrowser.rebuildFilters();
        presetBrowser.refilter();
        presetBrowser.revealCurrentPreset();
        presetBrowser.setVisible (true);
        presetBrowser.toFront (true);
        presetBrowser.grabKeyboardFocus();
    }
    else
    {
        presetBrowser.setVisible (false);
        processor.stopAudition();
    }
}

void MainView::toggleBrowser() { showBrowser (! presetBrowser.isVisible()); }

void MainView::selectAB (int slot)
{
    if (slot != processor.abIndex)
        processor.toggleAB();
    updateABButtons();
}

void MainView::updateABButtons()
{
    for (int j = 0; j < 2; ++j)
        abButtons[(size_t) j].setToggleState (j == processor.abIndex, juce::dontSendNotification);
}

void MainView::copyToOtherAB() { processor.copyToOtherAB(); }

void MainView::undo()
{
    // A change released just before the click may not have reached the history yet.
    flushParameterChanges();
    processor.undoManager.undo();
}

void MainView::redo()
{
    flushParameterChanges();
    processor.undoManager.redo();
}

void MainView::openWavetableEditor (int osc)
{
    if (osc < 0 || osc > 2)
        return;

    auto& editor = wavetableEditor;
    editor.oscillator = osc;
    editor.table = processor.userTables[osc];
    if (editor.table.frames.empty())
    {
        // Start from the table the oscillator plays, as the tree holds its choice now.
        const int tableIndex = ParamIndex::oscA + ParamIndex::oscStride * osc + ParamIndex::oscTable;
        const float choice = processor.rawValues[(size_t) tableIndex]->load (std::memory_order_relaxed);
        if (const auto* playing = processor.engine.getOscTable (osc, choice))
        {
            editor.table.name = playing->name + " (edit)";
            const int frames = juce::jmin (playing->frameCount, UserTable::maxFrames);
            for (int f = 0; f < frames; ++f)
            {
                const float* samples = playing->level (f, 0);
                editor.table.frames.emplace_back (samples, samples + UserTable::frameSize);
            }
        }
        else
            editor.table.name = "User";
    }
    if (editor.table.frames.empty())
        editor.table.frames.push_back (harmonicsToFrame ({ 1.0f }));

    editor.currentFrame = 0;
    editor.commitTable();
    editor.setVisible (true);
    editor.toFront (true);
}

void MainView::closeWavetableEditor() { wavetableEditor.setVisible (false); }

void MainView::stepPreset (int delta) { processor.stepPreset (delta, presetBrowser.filtered); }

void MainView::generate (const juce::String& genre, const juce::String& role) { processor.loadGeneratedPreset (genre, role); }

void MainView::showSaveDialog()
{
    auto window = createSaveDialog (processor.getPresetInfo(), PresetLibrary::getPresetFolder());
    window->setLookAndFeel (&getLookAndFeel());
    dialogs().open (std::move (window), [safe = SafePointer<MainView> (this)] (int result, juce::AlertWindow& shown)
                    {
                        if (safe != nullptr)
                            safe->saveDialogFinished (result, &shown);
                    });
}

void MainView::saveDialogFinished (int result, juce::AlertWindow* window)
{
    if (result != 1 || window == nullptr)
        return;
    saveFromDialog (processor, readSaveDialog (*window), *this,
                    [this] (const juce::File& saved) { presetBrowser.followSave (saved); });
}
} // namespace ui

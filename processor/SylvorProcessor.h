#pragma once

#include "core/FxTypes.h"
#include "core/ParameterChoices.h"
#include "core/Parameters.h"
#include "core/dsp/LfoShape.h"
#include "core/engine/SynthEngine.h"
#include "processor/AuditionPlayer.h"
#include "processor/ScopeFeed.h"
#include "processor/SoundExtras.h"
#include "core/wavetable/UserTable.h"
#include "presets/PresetInfo.h"
#include "presets/PresetLibrary.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class StateAutosave;

// The audio processor the standalone wrapper hosts: parameter tree, engine, preset state and the
// readouts the editor polls.
class SylvorProcessor : public juce::AudioProcessor
{
public:
    SylvorProcessor();
    ~SylvorProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    // Documents.
    juce::String writeState() const;
    // The same document before it becomes text.
    juce::var writeStateDocument() const;
    bool loadJson (const juce::String& text);
    bool loadDocument (const juce::var& document);
    // The "extra" object: user tables, drawn LFO shapes and effect order.
    juce::var writeExtra() const;
    void readExtra (const juce::var& extra);

    // The sound's extras (everything but the parameter values), taken whole and put back whole.
    // Restoring installs the tables through the engine's hand-off, as a load does.
    SoundExtras captureExtras() const;
    void restoreExtras (const SoundExtras& extras);

    // Presets of the library.
    juce::File savePreset (const juce::String& name, const juce::String& genre, const juce::String& category);
    bool loadLibraryPreset (int index);
    bool stepPreset (int delta, const std::vector<int>& order);
    // The library index `delta` places from `current` in `order` (wrapping; from the start or the
    // end when current is not in it), -1 for an empty order.
    static int stepTarget (int current, int delta, const std::vector<int>& order);

    // Generates a levelled preset for the genre and role with a fresh random seed and loads it as
    // one undo step "Generate". Returns its name, or an empty text when it could not be loaded.
    juce::String loadGeneratedPreset (const juce::String& genre, const juce::String& role);

    // Custom LFO shapes.
    void setLfoShape (int lfo, std::vector<LfoPoint> points);

    PresetInfo getPresetInfo() const;

    // Where the musician left the editor: its width (0 until an editor reports one) and page. Kept
    // in the stored state beside the sound (not in A/B or preset documents), so the next start
    // opens the same way. Message thread.
    int getEditorWidth() const noexcept { return editorWidth; }
    int getEditorPage() const noexcept { return editorPage; }
    void setEditorPlacement (int width, int page);

    // User wavetables: import from an audio file (false with a message on failure), or store an
    // edited table; either switches the oscillator to its user table.
    bool importWavetable (int osc, const juce::File& file, juce::String& error);
    void setUserTable (int osc, UserTable&& table);
    // Message thread: builds and installs the playable table of userTables[osc]; forEditing keeps
    // what the next commit of an edit reuses.
    void installUserTable (int osc, bool forEditing = true);
    // Message thread: the table oscillator osc plays for a table choice (its user table, bank
    // table 0 while it has none, or a factory table), kept alive for as long as the caller holds
    // it: a later install neither frees nor reuses it meanwhile.
    std::shared_ptr<const sv::Wavetable> oscTable (int osc, float tableChoice) const;

    // The rack order (a permutation of the twelve effect types); published to the audio thread whole.
    void setFxOrder (const int order[numFxTypes]);

    // A/B comparison.
    void copyToOtherAB();
    bool toggleAB();

    // Audition phrases for the preset browser, played through the audio callback.
    void startAudition (const juce::String& categoryOrRole);
    void stopAudition();

    // Copies up to scopeReadMax of the oldest unread output samples (mono) into dest.
    static constexpr int scopeReadMax = ScopeFeed::readMax;
    int readScope (float* dest);

    // From now on `save` runs on the message thread once the sound has changed and then stayed
    // unchanged for delayMs (see StateAutosave); it says whether the state reached the disk. The
    // standalone app makes it write the state to the wrapper's settings file, so a crash loses
    // seconds, not the session. A save that fails is tried again by itself until one works.
    void saveStateWhenSettled (std::function<juce::Result()> save, int delayMs = 3000);
    // Message thread: what went wrong when the state could not be saved, once per run of failed
    // saves (an empty text otherwise), for the editor to tell the musician.
    juce::String takeStateSaveFailure();

    // Set by the standalone app: whether an audio output device is open now, whether the device
    // it had went away and is being waited for (message thread, cheap enough to ask every editor
    // tick), and how to open the audio settings. Without them, as in a host, the output counts as
    // open.
    std::function<bool()> outputDeviceOpen;
    std::function<bool()> outputDeviceLost;
    std::function<void()> openAudioSettings;
    bool hasNoOutput() const { return outputDeviceOpen != nullptr && ! outputDeviceOpen(); }
    bool hasLostOutput() const { return outputDeviceLost != nullptr && outputDeviceLost(); }

    juce::ChangeBroadcaster stateBroadcaster;
    juce::ChangeBroadcaster tablesBroadcaster;
    juce::UndoManager undoManager;
    juce::AudioProcessorValueTreeState apvts;
    std::vector<std::atomic<float>*> rawValues;
    std::vector<juce::RangedAudioParameter*> parameterObjects;
    SynthEngine engine;
    PresetLibrary presetLibrary;
    int currentPresetIndex = -1;
    int abIndex = 0;
    std::vector<LfoPoint> lfoShapes[SynthEngine::numLfos];
    UserTable userTables[numOscillators];
    int fxOrder[numFxTypes] {};

    juce::MidiKeyboardState keyboardState;

    // Readouts written by the audio thread after every block and polled by the editor.
    std::atomic<float> outputPeak[2] {};
    std::atomic<int> activeVoiceCount { 0 };
    std::atomic<float> lfoPhases[SynthEngine::numLfos] {};
    std::atomic<int> soundingNotes[SynthEngine::maxHeldNotes] {};
    std::atomic<int> soundingNoteCount { 0 };
    std::atomic<int> arpStep { -1 };
    std::atomic<float> liveModulation[numParameters] {};
    // The fracture's grid step (0..15) and whether it is repeating a slice.
    std::atomic<int> fractureStep { 0 };
    std::atomic<bool> fractureActive { false };

private:
    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
    void readPlayHead();
    void renderWithMidi (const juce::MidiBuffer& midi, float* left, float* right, int numSamples);
    void publishReadouts (const juce::AudioBuffer<float>& buffer);

    // The current sound's name, genre, category and macro labels; read through getPresetInfo.
    PresetInfo presetInfo;
    juce::CriticalSection presetInfoLock;
    // The A and B slots' state documents, empty until first used.
    juce::String abStates[2];
    // One per oscillator: builds its playable user table at the cost of what changed.
    sv::WavetableBuilder tableBuilders[numOscillators];
    AuditionPlayer audition;
    ScopeFeed scope;
    // What the engine fills before the values are published to liveModulation.
    float liveModulationScratch[numParameters] {};

    int editorWidth = 0, editorPage = 0;
    // The user tables as the undo history last took them (see captureExtras).
    mutable std::shared_ptr<const UserTable> tableSnapshots[numOscillators];
    void readEditorPlacement (const juce::var& document);

    // Reserved in prepareToPlay so the callback merges MIDI without allocating.
    juce::MidiBuffer blockMidi;

    // Applies a document as one named undo step that brings back the whole previous sound:
    // parameters through the tree, everything else through a DocumentLoadStep. `afterLoad` runs
    // once the document is in, before the loaded sound's extras are taken (it sets the index or
    // the slot the load leads to).
    bool loadAsUndoStep (const juce::String& stepName, const juce::String& json, const std::function<void()>& afterLoad);

    // Changes that no parameter or broadcast shows (the effect order, drawn LFO shapes).
    void soundChanged();
    // Last, so it stops listening before anything it listens to goes.
    std::unique_ptr<StateAutosave> autosave;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SylvorProcessor)
};

/*
 * Runs the instrument around its SynthEngine. The constructor builds the parameter tree from the
 * parameter table and caches each parameter's atomic value and object in table order, so every
 * block can copy all values into the engine by index without lookups. Each block merges host MIDI,
 * audition notes and on-screen keys into one reserved buffer. It then renders the engine in slices
 * split at each event, and publishes peaks, voices, LFO phases and live modulation as relaxed
 * atomics for the editor to poll. The stored state is JSON text with the editor's placement
 * appended, and restoring it clears the undo history.
 */
#include "processor/SylvorProcessor.h"
#include "processor/HostMidi.h"
#include "processor/StateAutosave.h"
#include "presets/DocumentInput.h"

#include <algorithm>
#include <array>
#include <cmath>

SylvorProcessor::SylvorProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      apvts (*this, &undoManager, "Sylvor", createParameterLayout())
{
    // Reserved here and again in prepareToPlay, both off the audio thread, so the merges in
    // processBlock fit within storage that already exists.
    blockMidi.ensureSize (blockMidiCapacityBytes);
    presetLibrary.rescan();
    presetLibrary.load();

    // processBlock reads these vectors by the same index it passes to engine.setParam, so their
    // order must stay the table's order.
    const auto& table = parameterTable();
    rawValues.reserve (table.size());
    parameterObjects.reserve (table.size());
    for (const auto& info : table)
    {
        rawValues.push_back (apvts.getRawParameterValue (info.id));
        parameterObjects.push_back (apvts.getParameter (info.id));
        jassert (rawValues.back() != nullptr && parameterObjects.back() != nullptr);
    }

    // Each LFO starts with the default shape, set through the same path as a drawn one.
    for (int k = 0; k < SynthEngine::numLfos; ++k)
    {
        std::vector<LfoPoint> triangle;
        defaultLfoShape (triangle);
        setLfoShape (k, std::move (triangle));
    }

    // Identity rack order: effect type i sits in slot i.
    for (int i = 0; i < numFxTypes; ++i)
        fxOrder[i] = i;

    // Building the sound is not something to undo.
    undoManager.clearUndoHistory();
}

SylvorProcessor::~SylvorProcessor() = default;

juce::AudioProcessorValueTreeState::ParameterLayout SylvorProcessor::createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    for (const auto& info : parameterTable())
    {
        // Every ID is version 1; the entry's kind picks the JUCE parameter class.
        const juce::ParameterID id { info.id, 1 };
        switch (info.kind)
        {
            case ParamKind::Float:
            {
                // An interval of 0 keeps the range continuous; the skew comes from the entry's
                // centre.
                juce::NormalisableRange<float> range (info.minValue, info.maxValue, 0.0f, skewForCentre (info));
                layout.add (std::make_unique<juce::AudioParameterFloat> (
                    id, info.name, range, info.defaultValue, juce::AudioParameterFloatAttributes().withLabel (info.unit)));
                break;
            }
            case ParamKind::Int:
                // The float bounds and default are truncated to whole numbers, e.g. 2.9 becomes 2.
                layout.add (std::make_unique<juce::AudioParameterInt> (id, info.name, (int) info.minValue, (int) info.maxValue,
                                                                       (int) info.defaultValue));
                break;
            case ParamKind::Bool:
                // The default is on when the table's value is above 0.5.
                layout.add (std::make_unique<juce::AudioParameterBool> (id, info.name, info.defaultValue > 0.5f));
                break;
            case ParamKind::Choice:
            {
                juce::StringArray labels;
                for (const auto& c : info.choices)
                    labels.add (c.label);
                // The default is taken as an index into the labels.
                layout.add (std::make_unique<juce::AudioParameterChoice> (id, info.name, labels, (int) info.defaultValue));
                break;
            }
        }
    }
    return layout;
}

const juce::String SylvorProcessor::getName() const { return "Orblith"; }

void SylvorProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    juce::ignoreUnused (samplesPerBlock);
    blockMidi.ensureSize (blockMidiCapacityBytes);
    // The engine gets the current parameter values before it is prepared, as a block would give
    // them.
    for (int i = 0; i < numParameters; ++i)
        engine.setParam (i, rawValues[(size_t) i]->load (std::memory_order_relaxed));

    // A device that starts again (another buffer size or sample rate chosen in the audio settings)
    // prepares the processor again while keys may be held. Preparing silences every voice; the
    // notes still held start again at the new rate, oldest first, so a held key keeps sounding
    // instead of falling silent until it is struck anew.
    struct HeldNote
    {
        int note;
        float velocity;
    };
    // Sized to the voice count, so at most one entry per voice is kept.
    std::array<HeldNote, (size_t) SynthEngine::numVoices> held {};
    size_t heldCount = 0;
    auto gatedVelocity = [this] (int note) -> float
    {
        for (const auto& v : engine.voices)
            if (v.gate && v.isActive() && v.note == note)
                return v.velocity;
        return -1.0f;
    };
    // Gated notes the note stack no longer lists (it keeps the newest few), then the stack's.
    for (const auto& v : engine.voices)
    {
        const bool stacked = std::find (engine.noteStack, engine.noteStack + engine.noteStackCount, v.note)
                             != engine.noteStack + engine.noteStackCount;
        if (v.gate && v.isActive() && ! stacked)
            held[heldCount++] = { v.note, v.velocity };
    }
    // The second pass walks the stack from its last entry down. It keeps a note only while a gated
    // voice still plays it, with that voice's velocity, and stops adding once `held` is full.
    for (int i = engine.noteStackCount; --i >= 0;)
        if (const auto velocity = gatedVelocity (engine.noteStack[i]); velocity >= 0.0f && heldCount < held.size())
            held[heldCount++] = { engine.noteStack[i], velocity };

    // Preparing silences every voice, which is why the held notes were collected first.
    engine.prepare (sampleRate);
    for (size_t i = 0; i < heldCount; ++i)
        engine.startNote (held[i].note, held[i].velocity);
}

void SylvorProcessor::releaseResources() {}

void SylvorProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    const int numSamples = buffer.getNumSamples();

    // Relaxed loads are enough: each parameter is an independent float, and a value one block late
    // is harmless.
    for (int i = 0; i < numParameters; ++i)
        engine.setParam (i, rawValues[(size_t) i]->load (std::memory_order_relaxed));

    // clear keeps the reserved storage.
    blockMidi.clear();
    copyHostMidi (midi, blockMidi);
    // The order matters: host events first, then the audition's take-over releases its old notes,
    // then its new events, then the on-screen keyboard's injected events (the final true).
    takeOverAudition (blockMidi);
    emitAudition (blockMidi, numSamples);
    keyboardState.processNextMidiBuffer (blockMidi, 0, numSamples, true);
    readPlayHead();

    // With no channels the MIDI is still merged and the play head still read, but nothing is
    // rendered, published or sent to the scope.
    if (buffer.getNumChannels() == 0)
        return;
    float* left = buffer.getWritePointer (0);
    // For a mono buffer, right aliases left, so the engine writes both sides into the one channel.
    float* right = buffer.getNumChannels() >= 2 ? buffer.getWritePointer (1) : left;

    renderWithMidi (blockMidi, left, right, numSamples);
    publishReadouts (buffer);
    feedScope (left, right, numSamples);
}

void SylvorProcessor::takeOverAudition (juce::MidiBuffer& midi)
{
    // tryEnter keeps the audio thread from waiting. While the message thread holds the lock,
    // auditionPending stays set and a later block takes the phrase over.
    if (! auditionPending.load() || ! auditionLock.tryEnter())
        return;

    // Every note the previous phrase left on is released at offset 0, before any event of the new
    // phrase.
    for (int note = 0; note < 128; ++note)
        if (auditionHeld[note])
        {
            midi.addEvent (juce::MidiMessage::noteOff (1, note, (juce::uint8) 0), 0);
            auditionHeld[note] = false;
        }
    // The clock restarts, so the staged positions count from the start of this block.
    std::copy (std::begin (auditionStaged), std::end (auditionStaged), std::begin (auditionEvents));
    auditionEventCount = auditionStagedCount;
    auditionNext = 0;
    auditionClock = 0;
    auditionPending = false;
    auditionLock.exit();
}

void SylvorProcessor::emitAudition (juce::MidiBuffer& midi, int numSamples)
{
    // Events are taken in array order while each falls before this block's end, so any event after
    // an unplayed one waits with it.
    while (auditionNext < auditionEventCount
           && auditionEvents[auditionNext].samplePos < auditionClock + numSamples)
    {
        const auto& event = auditionEvents[auditionNext++];
        // E.g. with clock 1024 and a 512-sample block, samplePos 1300 lands at offset 276.
        // Positions already behind the clock clamp to 0, and an empty block puts everything at 0.
        const int offset = (int) juce::jlimit<int64_t> (0, juce::jmax (0, numSamples - 1), event.samplePos - auditionClock);
        const int note = event.note & 127;
        midi.addEvent (event.noteOn ? juce::MidiMessage::noteOn (1, note, (juce::uint8) 108)
                                    : juce::MidiMessage::noteOff (1, note, (juce::uint8) 0),
                       offset);
        // Remembered so the next takeOverAudition can release whatever is still sounding.
        auditionHeld[note] = event.noteOn;
    }
    // The clock advances by the whole block even when nothing was emitted.
    auditionClock += numSamples;
}

void SylvorProcessor::readPlayHead()
{
    auto* playHead = getPlayHead();
    // Without a play head or a position, the tempo, transport and ppq stay as the last block left
    // them.
    if (playHead == nullptr)
        return;
    const auto position = playHead->getPosition();
    if (! position.hasValue())
        return;

    // A missing BPM keeps the previous tempo; zero or a negative value falls back to 120.
    if (const auto bpm = position->getBpm())
        engine.tempo = *bpm > 0.0 ? (float) *bpm : 120.0f;
    engine.hostPlaying = position->getIsPlaying();
    const auto ppq = position->getPpqPosition();
    engine.ppqPosition = ppq.hasValue() ? *ppq : 0.0;
}

void SylvorProcessor::renderWithMidi (const juce::MidiBuffer& midi, float* left, float* right, int numSamples)
{
    // Rendering stops at each event's position, so the event takes effect at its own sample. E.g.
    // in a 256-sample block with events at 0 and 100: nothing is rendered before the first event,
    // samples 0..100 are rendered before the second, and 100..256 after it.
    int cursor = 0;
    for (const auto metadata : midi)
    {
        // Positions outside the block are clamped to its edges.
        const int position = juce::jlimit (0, numSamples, metadata.samplePosition);
        if (cursor < position)
        {
            engine.render (left + cursor, right == left ? left + cursor : right + cursor, position - cursor);
            cursor = position;
        }

        const auto message = metadata.getMessage();
        // JUCE counts a note-on with velocity 0 as a note-off, so it reaches the noteOff branch.
        if (message.isNoteOn())
            engine.noteOn (message.getNoteNumber(), message.getVelocity() / 127.0f);
        else if (message.isNoteOff())
            engine.noteOff (message.getNoteNumber());
        else if (message.isController() && (message.getControllerNumber() == 123 || message.getControllerNumber() == 120))
            engine.allNotesOff();
        else if (message.isPitchWheel())
            engine.pitchBend = (float) (message.getPitchWheelValue() - 8192) / 8192.0f;
        else if (message.isController() && message.getControllerNumber() == 1)
            engine.modWheel = (float) message.getControllerValue() / 127.0f;
        else if (message.isChannelPressure())
            engine.aftertouch = (float) message.getChannelPressureValue() / 127.0f;
    }
    // Renders whatever follows the last event, or the whole block when there were no events.
    if (cursor < numSamples)
        engine.render (left + cursor, right == left ? left + cursor : right + cursor, numSamples - cursor);
}

// Each store is independent and relaxed, so the editor may read values from different blocks side
// by side.
void SylvorProcessor::publishReadouts (const juce::AudioBuffer<float>& buffer)
{
    const int n = buffer.getNumSamples();
    const float peakLeft = buffer.getMagnitude (0, 0, n);
    const float peakRight = buffer.getNumChannels() >= 2 ? buffer.getMagnitude (1, 0, n) : peakLeft;
    outputPeak[0].store (peakLeft, std::memory_order_relaxed);
    outputPeak[1].store (peakRight, std::memory_order_relaxed);
    activeVoiceCount.store (engine.countActiveVoices(), std::memory_order_relaxed);
    for (int k = 0; k < SynthEngine::numLfos; ++k)
        lfoPhases[k].store (engine.lfoPhase[k], std::memory_order_relaxed);
    // Capped at the readout array's size, whatever the stack holds.
    const int held = juce::jmin (engine.noteStackCount, SynthEngine::maxHeldNotes);
    for (int i = 0; i < held; ++i)
        soundingNotes[i].store (engine.noteStack[i], std::memory_order_relaxed);
    soundingNoteCount.store (held, std::memory_order_relaxed);
    arpStep.store (engine.arpStep, std::memory_order_relaxed);
    // The engine fills plain floats first, and those are then copied into the atomics one by one.
    engine.getLiveModulation (liveModulationScratch);
    for (int i = 0; i < numParameters; ++i)
        liveModulation[i].store (liveModulationScratch[i], std::memory_order_relaxed);
}

void SylvorProcessor::feedScope (const float* left, const float* right, int numSamples)
{
    // Same wrapping split as ScopeFeed::write; whatever does not fit is dropped.
    const int n = juce::jmin (scopeFifo.getFreeSpace(), numSamples);
    if (n <= 0)
        return;
    int start1, size1, start2, size2;
    scopeFifo.prepareToWrite (n, start1, size1, start2, size2);
    for (int i = 0; i < size1; ++i)
        scopeBuffer[start1 + i] = (left[i] + right[i]) * 0.5f;
    for (int i = 0; i < size2; ++i)
        scopeBuffer[start2 + i] = (left[size1 + i] + right[size1 + i]) * 0.5f;
    scopeFifo.finishedWrite (size1 + size2);
}

double SylvorProcessor::getTailLengthSeconds() const { return 0.0; }
bool SylvorProcessor::acceptsMidi() const { return true; }
bool SylvorProcessor::producesMidi() const { return false; }

int SylvorProcessor::getNumPrograms() { return 1; }
int SylvorProcessor::getCurrentProgram() { return 0; }
void SylvorProcessor::setCurrentProgram (int) {}
const juce::String SylvorProcessor::getProgramName (int) { return {}; }
void SylvorProcessor::changeProgramName (int, const juce::String&) {}

void SylvorProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // E.g. {"a":1} with width 900 and page 2 becomes {"a":1,"editor":{"width":900,"page":2}}.
    // Nothing is appended while no editor has reported a width.
    auto text = writeState();
    // The editor's placement rides along as one more member at the end of the state document.
    if (editorWidth > 0 && text.endsWithChar ('}'))
        text = text.dropLastCharacters (1) + ",\"editor\":{\"width\":" + juce::String (editorWidth)
               + ",\"page\":" + juce::String (editorPage) + "}}";
    destData.reset();
    // An empty document leaves destData empty.
    if (text.isNotEmpty())
        destData.append (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

void SylvorProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // Null or empty data is parsed as empty text.
    const auto text = (data == nullptr || sizeInBytes <= 0) ? juce::String()
                                                             : juce::String::fromUTF8 (static_cast<const char*> (data), sizeInBytes);
    const auto document = parseDocument (text);
    // The placement is read before the sound is loaded, from the same parsed document.
    readEditorPlacement (document);
    loadDocument (document);
    // A restored sound is where the history starts: an Undo right after a restart must not reset it.
    undoManager.clearUndoHistory();
}

bool SylvorProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // Only a stereo main output is accepted.
    return layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

PresetInfo SylvorProcessor::getPresetInfo() const
{
    // The copy is taken under the lock, so the caller gets a whole PresetInfo.
    const juce::ScopedLock lock (presetInfoLock);
    return presetInfo;
}

void SylvorProcessor::saveStateWhenSettled (std::function<juce::Result()> save, int delayMs)
{
    // Replacing a previous autosave destroys it, and it stops listening as it goes.
    autosave = std::make_unique<StateAutosave> (*this, std::move (save), delayMs);
}

juce::String SylvorProcessor::takeStateSaveFailure()
{
    // Empty before saveStateWhenSettled has been called.
    return autosave != nullptr ? autosave->takeFailureToTell() : juce::String();
}

void SylvorProcessor::setEditorPlacement (int width, int page)
{
    // An unchanged placement does not count as a change, so it starts no save.
    if (width == editorWidth && page == editorPage)
        return;
    editorWidth = width;
    editorPage = page;
    soundChanged();
}

void SylvorProcessor::readEditorPlacement (const juce::var& document)
{
    // A missing or non-object "editor", or a width that is not a finite number, leaves the
    // placement as it was.
    const auto placement = document.getProperty ("editor", {});
    double width = 0.0, page = 0.0;
    if (! placement.isObject() || ! readFiniteNumber (placement.getProperty ("width", {}), width))
        return;
    // The page is optional; it stays 0 when missing.
    readFiniteNumber (placement.getProperty ("page", {}), page);
    // The editor limits both again; here they only have to be sane numbers.
    editorWidth = (int) juce::jlimit (0.0, 100000.0, width);
    editorPage = (int) juce::jlimit (0.0, 100.0, page);
}

void SylvorProcessor::soundChanged()
{
    // Changes made before saveStateWhenSettled are not remembered.
    if (autosave != nullptr)
        autosave->soundChanged();
}

/*
 * Checks the processor as a plugin host sees it: its reported properties and bus layout, the
 * parameter tree built from the parameter table, MIDI controllers and the host play head reaching
 * the engine, finite output at odd block sizes, scope FIFO overflow, empty state, and the fracture
 * readouts. The fixture prepares a stereo processor at 48 kHz with 256-sample blocks. process
 * resizes the buffer, renders one block and then clears the MIDI buffer so each queued event is
 * delivered only once.
 */
#include "processor/SylvorProcessor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A play head whose position the test sets directly. An empty Optional stands for a host that
// reports no position.
struct FakePlayHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> info;
    juce::Optional<PositionInfo> getPosition() const override { return info; }
};

struct ProcessorFixture : ::testing::Test
{
    SylvorProcessor processor;
    juce::AudioBuffer<float> buffer { 2, 256 };
    juce::MidiBuffer midi;

    void SetUp() override
    {
        processor.setPlayConfigDetails (0, 2, 48000.0, 256);
        processor.prepareToPlay (48000.0, 256);
    }

    void process (int numSamples)
    {
        buffer.setSize (2, numSamples, false, false, true);
        processor.processBlock (buffer, midi);
        midi.clear();
    }
};
} // namespace

TEST_F (ProcessorFixture, FrameworkFacts)
{
    EXPECT_EQ (processor.getName(), "Orblith");
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getBusCount (true), 0);

    auto layout = processor.getBusesLayout();
    // The default stereo output is accepted, and the same layout with a mono output bus is
    // refused.
    EXPECT_TRUE (processor.checkBusesLayoutSupported (layout));
    layout.outputBuses.getReference (0) = juce::AudioChannelSet::mono();
    EXPECT_FALSE (processor.checkBusesLayoutSupported (layout));
}

TEST_F (ProcessorFixture, TreeFollowsTheTableAndItsSkew)
{
    const auto& params = processor.getParameters();
    // The tree holds one parameter per table row, in table order, and parameterObjects holds the
    // same pointers.
    ASSERT_EQ (params.size(), numParameters);
    for (int i = 0; i < numParameters; ++i)
    {
        const auto& info = parameterTable()[(size_t) i];
        auto* p = processor.parameterObjects[(size_t) i];
        ASSERT_EQ (p, params[i]);
        EXPECT_EQ (p->getParameterID(), info.id);
        EXPECT_EQ (p->getName (100), info.name);
        // The tree stores values through its skewed 0..1 range, so a default may come back a few ulps off.
        EXPECT_NEAR (processor.rawValues[(size_t) i]->load(), info.defaultValue,
                     1e-6f * juce::jmax (1.0f, std::abs (info.defaultValue))) << info.id;
        if (info.kind == ParamKind::Float)
        {
            EXPECT_EQ (p->getLabel(), info.unit);
            for (float x : { 0.1f, 0.5f, 0.9f })
            {
                // At three points across the range, the tree's skewed conversion to 0..1 must
                // agree with the table's own normalisation to within 1e-4.
                const float value = normalisedToValue (info, x);
                EXPECT_NEAR (p->convertTo0to1 (value), valueToNormalised (info, value), 1e-4f) << info.id;
            }
        }
    }
}

TEST_F (ProcessorFixture, ControllersReachTheEngine)
{
    struct Row { juce::MidiMessage message; float pitchBend, modWheel, aftertouch; };
    // Expected values accumulate from row to row, because a message leaves the other controllers
    // where they were. The pitch wheel maps 0 to -1, 8192 to 0 and 16383 to (16383 - 8192) / 8192
    // = 0.99988. Messages on channels 3 and 5 count too. CC 1 at 127 gives a mod wheel of 1, and
    // channel pressure 64 gives 64/127. CC 7 changes none of the three.
    const Row rows[] = {
        { juce::MidiMessage::pitchWheel (1, 0), -1.0f, 0.0f, 0.0f },
        { juce::MidiMessage::pitchWheel (3, 8192), 0.0f, 0.0f, 0.0f },
        { juce::MidiMessage::pitchWheel (1, 16383), 0.99988f, 0.0f, 0.0f },
        { juce::MidiMessage::controllerEvent (5, 1, 127), 0.99988f, 1.0f, 0.0f },
        { juce::MidiMessage::channelPressureChange (1, 64), 0.99988f, 1.0f, 64.0f / 127.0f },
        { juce::MidiMessage::controllerEvent (1, 7, 3), 0.99988f, 1.0f, 64.0f / 127.0f },
    };
    for (const auto& row : rows)
    {
        // The event is placed at sample 10 of a 64-sample block.
        midi.addEvent (row.message, 10);
        process (64);
        EXPECT_NEAR (processor.engine.pitchBend, row.pitchBend, 1e-4f);
        EXPECT_NEAR (processor.engine.modWheel, row.modWheel, 1e-6f);
        EXPECT_NEAR (processor.engine.aftertouch, row.aftertouch, 1e-6f);
    }
}

TEST_F (ProcessorFixture, PlayHeadSetsTempoPositionAndTransport)
{
    FakePlayHead head;
    processor.setPlayHead (&head);

    juce::AudioPlayHead::PositionInfo info;
    info.setBpm (140.0);
    info.setIsPlaying (true);
    info.setPpqPosition (8.0);
    head.info = info;
    process (256);
    // Tempo and transport state are taken from the host's position.
    EXPECT_FLOAT_EQ (processor.engine.tempo, 140.0f);
    EXPECT_TRUE (processor.engine.hostPlaying);
    // The engine advances the position by what it rendered.
    EXPECT_NEAR (processor.engine.ppqPosition, 8.0 + 256.0 * 140.0 / 60.0 / 48000.0, 1e-9);

    juce::AudioPlayHead::PositionInfo noTempo;
    noTempo.setBpm (0.0);
    head.info = noTempo;
    process (256);
    // With a bpm of 0 the tempo falls back to 120 and playing reads false. Because no ppq is set,
    // the position restarts at 0 and advances 256 samples at 120 BPM, about 0.010667 beats.
    EXPECT_FLOAT_EQ (processor.engine.tempo, 120.0f);
    EXPECT_FALSE (processor.engine.hostPlaying);
    EXPECT_NEAR (processor.engine.ppqPosition, 256.0 * 120.0 / 60.0 / 48000.0, 1e-9);

    head.info = {};   // no position: the fields keep their values
    // A value no host sent, so any write to the tempo in the next block would show.
    processor.engine.tempo = 99.0f;
    process (256);
    EXPECT_FLOAT_EQ (processor.engine.tempo, 99.0f);
    // Detaches the play head before head goes out of scope, so the processor keeps no dangling
    // pointer.
    processor.setPlayHead (nullptr);
}

TEST_F (ProcessorFixture, OddBlockSizesStayFinite)
{
    // The note-on at sample 0 arrives with the first one-sample block. The note keeps sounding
    // through sizes up to 4096, above the prepared 256.
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    for (int n : { 1, 7, 4096, 3, 256 })
    {
        process (n);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < n; ++i)
                ASSERT_TRUE (std::isfinite (buffer.getSample (ch, i)));
    }
}

TEST_F (ProcessorFixture, ScopeFifoFillsThenDrops)
{
    for (int block = 0; block < 80; ++block)   // 80 x 256 > 16384
        process (256);
    std::vector<float> dest (SylvorProcessor::scopeReadMax);
    int ready = 0;
    while (const int n = processor.readScope (dest.data()))
        ready += n;
    // The same full-FIFO rule as the services test: capacity - 1 samples can be read back after
    // overflow.
    EXPECT_EQ (ready, ScopeFeed::capacity - 1);
}

TEST_F (ProcessorFixture, EmptyStateIsHandedOverHarmlessly)
{
    // A null pointer and an empty string, both with size 0, leave the processor as it was: the
    // preset is named Init, no library preset is selected (-1), and the arp step stays -1.
    processor.setStateInformation (nullptr, 0);
    processor.setStateInformation ("", 0);
    EXPECT_EQ (processor.getPresetInfo().name, "Init");
    EXPECT_EQ (processor.currentPresetIndex, -1);
    EXPECT_EQ (processor.arpStep.load(), -1);
}

// The fracture's step and whether it repeats reach the editor as readouts of the last block.
TEST_F (ProcessorFixture, FractureReadoutsFollowTheEffect)
{
    // Turns the fracture on with grid choice 2 and chance 1. Each plain value is converted to the
    // tree's 0..1 range before it is sent.
    for (const auto& [id, value] : { std::pair<const char*, float> { "frc_on", 1.0f }, { "frc_grid", 2.0f }, { "frc_chance", 1.0f } })
    {
        auto* parameter = processor.parameterObjects[(size_t) parameterIndexOf (id)];
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    for (int block = 0; block < 100; ++block)   // 1/16 at 120 BPM: a step every 6000 samples
    {
        process (256);
        // After every block, the processor's readouts must equal the effect's own atomics.
        EXPECT_EQ (processor.fractureStep.load(), processor.engine.fx.fracture.step.load());
        EXPECT_EQ (processor.fractureActive.load(), processor.engine.fx.fracture.active.load());
    }
    // 100 blocks of 256 samples are 25600 samples, which passes four steps of 6000.
    EXPECT_GE (processor.fractureStep.load(), 4);
    EXPECT_TRUE (processor.fractureActive.load());
}

/*
 * Drives SylvorProcessor::importWavetable end to end with files written through the framework's
 * WAV, FLAC and Ogg Vorbis writers or built byte by byte. Each test gets a fresh processor and a
 * scratch folder from ImportFixture. The tests check frame counts, the table name taken from the
 * file name, and the oscillator's table parameter switching to 5. They also check that unreadable
 * files report a message and leave the table and parameter alone, and that WAVs whose headers
 * overstate their data import exactly the samples present. Finally they cover readClmFrameSize, a
 * high-rate recording keeping its upper harmonics, and setUserTable's change notification.
 */
#include "processor/SylvorProcessor.h"
#include "core/wavetable/FrameTools.h"
#include "core/wavetable/WavetableFromAudio.h"
#include "core/wavetable/WavetableImport.h"
#include "tests/support/AudioFileWriting.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
struct ImportFixture : ::testing::Test
{
    // TemporaryFile supplies a unique unused path; SetUp makes it a directory and TearDown removes
    // it with everything written inside.
    juce::TemporaryFile folderHandle;
    juce::File folder;
    // A new processor per test starts with empty user tables and every table parameter at 0, which
    // the parameter checks rely on.
    SylvorProcessor processor;

    void SetUp() override
    {
        folder = folderHandle.getFile();
        folder.createDirectory();
    }
    void TearDown() override { folder.deleteRecursively(); }

    // Writes channels of samples through the framework's writer for the format.
    juce::File write (const juce::String& name, juce::AudioFormat& format, const std::vector<std::vector<float>>& channels,
                      double rate = 48000.0, int bits = 16)
    {
        const auto file = folder.getChildFile (name);
        // A failed write is reported but the test goes on with the file it asked for.
        EXPECT_TRUE (writeAudioFile (file, format, channels, rate, bits));
        return file;
    }

    // cycles counts whole cycles across the buffer, so sine (3.0, 2048 * 3) puts exactly one cycle
    // in each 2048-sample frame.
    static std::vector<float> sine (double cycles, size_t count, float amplitude = 0.5f)
    {
        std::vector<float> x (count);
        for (size_t i = 0; i < count; ++i)
            x[i] = amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * cycles * (double) i / (double) count);
        return x;
    }

    int tableParameter (int osc) const
    {
        // The oscillator's table parameter sits at oscA plus osc strides plus the oscTable offset;
        // the stored float is truncated to the choice number.
        return (int) processor.rawValues[(size_t) (ParamIndex::oscA + ParamIndex::oscStride * osc + ParamIndex::oscTable)]->load();
    }
};

// A RIFF/WAVE file with a "clm " chunk before the data, written byte by byte.
juce::MemoryBlock wavWithClmChunk (const juce::String& clmText, const std::vector<float>& samples)
{
    juce::MemoryOutputStream out;
    const auto clm = clmText.toStdString();
    const uint32_t clmSize = (uint32_t) clm.size();
    const uint32_t dataSize = (uint32_t) samples.size() * 2;
    out.write ("RIFF", 4);
    // The RIFF size covers "WAVE" (4), the fmt chunk (8 + 16), the clm chunk with its pad byte,
    // and the data chunk (8 + data); an empty clm text and no samples give 44.
    out.writeInt ((int) (4 + 8 + 16 + 8 + clmSize + (clmSize & 1) + 8 + dataSize));
    out.write ("WAVE", 4);
    out.write ("fmt ", 4);
    out.writeInt (16);
    // Format tag 1 is integer PCM with one channel; 48000 × 2 = 96000 bytes per second and a block
    // align of 2 follow from 16-bit mono.
    out.writeShort (1);
    out.writeShort (1);
    out.writeInt (48000);
    out.writeInt (96000);
    out.writeShort (2);
    out.writeShort (16);
    out.write ("clm ", 4);
    out.writeInt ((int) clmSize);
    out.write (clm.data(), clm.size());
    // An odd-length clm payload gets one pad byte, while its size field keeps the unpadded length.
    if (clmSize & 1)
        out.writeByte (0);
    out.write ("data", 4);
    out.writeInt ((int) dataSize);
    for (float v : samples)
        out.writeShort ((short) juce::roundToInt (v * 32767.0f));
    return out.getMemoryBlock();
}
} // namespace

TEST_F (ImportFixture, WholeFramesFromAWav)
{
    juce::WavAudioFormat wav;
    // Three whole cycles over 6144 samples give three 2048-sample frames.
    const auto file = write ("three frames.wav", wav, { sine (3.0, 2048 * 3) });
    juce::String error;
    ASSERT_TRUE (processor.importWavetable (1, file, error)) << error;
    EXPECT_EQ (processor.userTables[1].frames.size(), 3u);
    EXPECT_EQ (processor.userTables[1].name, "three frames");
    // 5 is the user-table choice; only the imported oscillator's parameter moves, and oscillator 0
    // keeps 0.
    EXPECT_EQ (tableParameter (1), 5);
    EXPECT_EQ (tableParameter (0), 0);
}

TEST_F (ImportFixture, ClmChunkSetsTheFrameSize)
{
    const auto file = folder.getChildFile ("clm.wav");
    file.replaceWithData (wavWithClmChunk ("<!>1024 10000000 wavetable", sine (4.0, 4096)).getData(),
                          wavWithClmChunk ("<!>1024 10000000 wavetable", sine (4.0, 4096)).getSize());
    // The marker text declares 1024-sample frames, so 4096 samples make 4 frames, each resampled
    // to the table's 2048 samples.
    EXPECT_EQ (readClmFrameSize (file), 1024);
    juce::String error;
    ASSERT_TRUE (processor.importWavetable (0, file, error)) << error;
    EXPECT_EQ (processor.userTables[0].frames.size(), 4u);
    EXPECT_EQ (processor.userTables[0].frames[0].size(), 2048u);

    const auto noMarker = folder.getChildFile ("nomarker.wav");
    const auto block = wavWithClmChunk ("no marker here", sine (1.0, 4096));
    noMarker.replaceWithData (block.getData(), block.getSize());
    // Text without the marker and a file that does not exist both give 0, meaning no frame size
    // was declared.
    EXPECT_EQ (readClmFrameSize (noMarker), 0);
    EXPECT_EQ (readClmFrameSize (folder.getChildFile ("missing.wav")), 0);
}

TEST_F (ImportFixture, CompressedFormatsImport)
{
    juce::FlacAudioFormat flac;
    juce::OggVorbisAudioFormat ogg;
    // Eight copies of one 2048-sample cycle give 16384 samples, written to both channels.
    const auto cycle = sine (1.0, 2048, 0.6f);
    std::vector<float> tone;
    for (int i = 0; i < 8; ++i)
        tone.insert (tone.end(), cycle.begin(), cycle.end());
    for (auto* format : std::initializer_list<juce::AudioFormat*> { &flac, &ogg })
    {
        const auto file = write ("tone" + format->getFileExtensions()[0], *format, { tone, tone }, 44100.0, 16);
        juce::String error;
        EXPECT_TRUE (processor.importWavetable (2, file, error)) << format->getFormatName() << ": " << error;
        // Only the presence of frames is checked for these two formats.
        EXPECT_FALSE (processor.userTables[2].frames.empty());
    }
}

TEST_F (ImportFixture, OppositeChannelsCancel)
{
    juce::WavAudioFormat wav;
    auto left = sine (2.0, 2048 * 2);
    auto right = left;
    for (auto& v : right)
        v = -v;
    // Mixing left and right to one channel sums each sample with its negation; float samples make
    // that exactly zero.
    const auto file = write ("cancel.wav", wav, { left, right }, 48000.0, 32);   // float: exact cancellation
    juce::String error;
    ASSERT_TRUE (processor.importWavetable (0, file, error));
    for (const auto& frame : processor.userTables[0].frames)
        for (float v : frame)
            EXPECT_EQ (v, 0.0f);
}

TEST_F (ImportFixture, BadFilesReportAndChangeNothing)
{
    juce::WavAudioFormat wav;
    const auto good = write ("good.wav", wav, { sine (2.0, 2048 * 2) });
    juce::MemoryBlock goodBytes;
    good.loadFileAsData (goodBytes);

    const auto text = folder.getChildFile ("notes.wav");
    text.replaceWithText ("this is not audio at all, just words");

    const auto truncated = folder.getChildFile ("truncated.wav");
    // Only the first 30 bytes are kept, fewer than a complete WAV header.
    truncated.replaceWithData (goodBytes.getData(), 30);

    const auto empty = write ("empty.wav", wav, { std::vector<float> (1, 0.0f) });

    struct Row { juce::File file; juce::String message; };
    const Row rows[] = {
        { text, "Could not read notes.wav" },
        { truncated, "Could not read truncated.wav" },
        { folder.getChildFile ("absent.wav"), "Could not read absent.wav" },
    };
    // Copied before any attempt so that each failure can be shown to leave the frames as they
    // were.
    const auto before = processor.userTables[0].frames;
    for (const auto& row : rows)
    {
        juce::String error;
        EXPECT_FALSE (processor.importWavetable (0, row.file, error)) << row.file.getFileName();
        // Each failure names the file as "Could not read " followed by its file name, whatever the
        // cause.
        EXPECT_EQ (error, row.message);
        EXPECT_EQ (processor.userTables[0].frames, before);
        EXPECT_EQ (tableParameter (0), 0);
    }
    juce::ignoreUnused (empty);
}

// Files whose sample data claims more than they hold: a recording cut short, a streaming writer's
// sizes that were never filled in (0xffffffff, or left at 0 by a recorder that never finished its
// header), a size that is simply wrong. The whole frames present import, exactly as the framework
// reads them.
TEST_F (ImportFixture, WavsThatClaimMoreDataThanTheyHoldImportTheFramesPresent)
{
    juce::WavAudioFormat wav;
    struct Case
    {
        const char* name;
        int channels;
        int samples;                    // per channel, in the intact file
        juce::int64 keptDataBytes;      // of the data chunk; -1 keeps it whole
        juce::int64 riffSize, dataSize; // -1 keeps what the writer wrote
        int presentFrames;              // whole sample frames left in the file
    };
    // With 16-bit samples, "cut short" keeps 2048 × 4 × 2 + 1 data bytes: 8192 whole mono samples
    // and one stray byte, so 8192 frames are present. In the stereo cases a sample frame is 4
    // bytes, so 2048 × 2 × 4 + 3 bytes leave 4096 whole frames.
    const Case cases[] {
        { "cut short", 1, 2048 * 6, 2048 * 4 * 2 + 1, -1, -1, 2048 * 4 },
        { "stereo cut inside a frame", 2, 2048 * 3, 2048 * 2 * 4 + 3, -1, -1, 2048 * 2 },
        { "streamed sizes", 1, 2048 * 3, -1, 0xffffffffu, 0xffffffffu, 2048 * 3 },
        { "streamed and cut short", 2, 9000, 7001 * 4 + 2, 0xffffffffu, 0xffffffffu, 7001 },
        { "data size far beyond the file", 1, 2048 * 2, -1, -1, 0x7ffffff0u, 2048 * 2 },
        { "sizes never written", 1, 2048 * 3, -1, 0, 0, 2048 * 3 },
        { "sizes never written, stereo, cut", 2, 5000, 3001 * 4 + 1, 0, 0, 3001 },
        { "sizes never written but the data's", 1, 2048 * 2, -1, 0, -1, 2048 * 2 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::vector<std::vector<float>> channels;
        for (int ch = 0; ch < c.channels; ++ch)
            channels.push_back (sine (7.0 + ch, (size_t) c.samples, 0.6f));
        const auto intact = write (juce::String (c.name) + " intact.wav", wav, channels);

        // The samples the framework reads from the intact file, mixed to one channel.
        std::vector<float> mono ((size_t) c.presentFrames, 0.0f);
        {
            juce::AudioFormatManager formats;
            formats.registerBasicFormats();
            std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (intact));
            ASSERT_NE (reader, nullptr);
            juce::AudioBuffer<float> buffer (c.channels, c.presentFrames);
            reader->read (&buffer, 0, c.presentFrames, 0, true, true);
            for (int ch = 0; ch < c.channels; ++ch)
                for (int j = 0; j < c.presentFrames; ++j)
                    mono[(size_t) j] += buffer.getSample (ch, j) / (float) c.channels;
        }

        juce::MemoryBlock bytes;
        ASSERT_TRUE (intact.loadFileAsData (bytes));
        const auto* begin = static_cast<const char*> (bytes.getData());
        const char tag[] = "data";
        // Offset of the first "data" bytes; its size field follows at +4 and the samples start at
        // +8.
        const int dataTag = (int) (std::search (begin, begin + bytes.getSize(), tag, tag + 4) - begin);
        ASSERT_LT (dataTag, (int) bytes.getSize());
        if (c.riffSize >= 0)
        {
            // The RIFF size lives at byte 4; swapIfBigEndian keeps the field little-endian on any
            // host.
            const auto size = juce::ByteOrder::swapIfBigEndian ((uint32_t) c.riffSize);
            bytes.copyFrom (&size, 4, 4);
        }
        if (c.dataSize >= 0)
        {
            const auto size = juce::ByteOrder::swapIfBigEndian ((uint32_t) c.dataSize);
            bytes.copyFrom (&size, dataTag + 4, 4);
        }
        if (c.keptDataBytes >= 0)
            bytes.setSize ((size_t) (dataTag + 8 + c.keptDataBytes));
        const auto file = folder.getChildFile (juce::String (c.name) + ".wav");
        ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));

        juce::String error;
        ASSERT_TRUE (processor.importWavetable (0, file, error)) << error;
        // The import must mix, slice and normalise exactly as wavetableFromAudio does on the
        // reference, since frames are compared for equality.
        const auto expected = wavetableFromAudio (c.name, mono, 48000.0, 0);
        ASSERT_FALSE (expected.frames.empty());
        EXPECT_EQ (processor.userTables[0].frames, expected.frames);
        EXPECT_EQ (processor.userTables[0].name, c.name);
    }
}

// A recording at a rate above the pitch tracker's keeps the top end it holds: the periods are found
// at the tracker's rate, but the frames are cut from the audio as recorded.
TEST_F (ImportFixture, FastRecordingsKeepTheirTopEnd)
{
    juce::WavAudioFormat wav;
    // A 110 Hz saw has 218 harmonics below 24 kHz, so all 200 compared harmonics are present at
    // both rates.
    constexpr int harmonics = 200;
    // The same band-limited 110 Hz saw (every harmonic below 24 kHz) for one second at each rate.
    auto saw = [] (double rate)
    {
        // One second of samples at each rate; the harmonics stop below 24 kHz, so both recordings
        // hold the same spectrum.
        std::vector<float> x ((size_t) rate);
        for (size_t i = 0; i < x.size(); ++i)
        {
            double sum = 0.0;
            for (int h = 1; h * 110.0 < 24000.0; ++h)
                sum += std::sin (juce::MathConstants<double>::twoPi * h * 110.0 * (double) i / rate) / h;
            x[i] = (float) (0.4 * sum);
        }
        return x;
    };
    // Each harmonic's level against the fundamental, in dB, averaged over the table's frames.
    auto spectrum = [&] (const UserTable& table)
    {
        std::vector<double> sum ((size_t) harmonics, 0.0);
        for (const auto& frame : table.frames)
        {
            const auto m = frameToHarmonics (frame, harmonics);
            for (int h = 0; h < harmonics; ++h)
                sum[(size_t) h] += m[(size_t) h];
        }
        std::vector<double> db ((size_t) harmonics);
        for (int h = 0; h < harmonics; ++h)
            db[(size_t) h] = 20.0 * std::log10 (sum[(size_t) h] / sum[0]);
        return db;
    };

    std::vector<double> levels[2];
    const double rates[2] { 48000.0, 96000.0 };
    for (int k = 0; k < 2; ++k)
    {
        const auto file = write ("saw " + juce::String ((int) rates[k]) + ".wav", wav, { saw (rates[k]) }, rates[k], 32);
        juce::String error;
        ASSERT_TRUE (processor.importWavetable (k, file, error)) << error;
        // One second at either rate is neither whole 2048-sample frames nor a single short cycle,
        // so the import pitch-tracks into 64 frames.
        ASSERT_EQ (processor.userTables[k].frames.size(), 64u);
        levels[k] = spectrum (processor.userTables[k]);
    }

    double worst = 0.0;
    int worstHarmonic = 1;
    for (int h = 1; h <= harmonics; ++h)
    {
        // A negative change means harmonic h is weaker in the 96 kHz import; worst starts at 0, so
        // only losses are recorded.
        const double change = levels[1][(size_t) h - 1] - levels[0][(size_t) h - 1];
        if (change < worst)
        {
            worst = change;
            worstHarmonic = h;
        }
    }
    // The printed levels are for reading only; the pass or fail comes from the −0.3 dB limit
    // below.
    std::printf ("    96 kHz against 48 kHz: %+.2f dB at harmonic 50, %+.2f at 100, %+.2f at 150, %+.2f at 200\n",
                 levels[1][49] - levels[0][49], levels[1][99] - levels[0][99], levels[1][149] - levels[0][149],
                 levels[1][199] - levels[0][199]);
    EXPECT_GT (worst, -0.3) << "the 96 kHz import loses " << -worst << " dB at harmonic " << worstHarmonic;
}

TEST_F (ImportFixture, AFileWithoutSamplesIsTooShort)
{
    const auto file = folder.getChildFile ("silent.wav");
    // An empty clm text and no samples make a well-formed file whose data chunk is empty.
    const auto block = wavWithClmChunk ("", {});
    file.replaceWithData (block.getData(), block.getSize());
    juce::String error;
    EXPECT_FALSE (processor.importWavetable (0, file, error));
    // A file that reads but holds no samples gets its own message, distinct from "Could not read".
    EXPECT_EQ (error, "silent.wav is too short to make a wavetable");
}

TEST_F (ImportFixture, SetUserTableInstallsAndNotifies)
{
    // Counts change callbacks so the test can see how many notifications arrived.
    struct Counter : juce::ChangeListener
    {
        int calls = 0;
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++calls; }
    } counter;
    processor.tablesBroadcaster.addChangeListener (&counter);

    UserTable table;
    table.frames.push_back (sine (1.0, 2048));
    // A table with one frame is installed in slot 2 and switches that oscillator to the user
    // choice 5.
    processor.setUserTable (2, std::move (table));
    EXPECT_EQ (tableParameter (2), 5);
    EXPECT_NE (processor.engine.getOscTable (2), nullptr);

    processor.setUserTable (1, UserTable {});   // an empty table installs nothing and keeps the choice
    EXPECT_EQ (tableParameter (1), 0);

    // Delivers any pending change message on this thread at once, so the count can be checked
    // without a running message loop.
    processor.tablesBroadcaster.dispatchPendingMessages();
    EXPECT_EQ (counter.calls, 1);   // change messages coalesce until dispatched
    processor.tablesBroadcaster.removeChangeListener (&counter);
}

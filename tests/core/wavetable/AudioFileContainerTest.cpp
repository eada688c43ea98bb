/*
 * Tests openAudioFileReader against the framework's own AudioFormatManager. Some files come from
 * the framework's writers; others are containers assembled byte by byte, covering extra and
 * odd-sized chunks, RF64 with ds64, little-endian AIFC, and sound data before the common chunk.
 * For each file both readers must agree on rate, channels, length and every sample's bits.
 * Importing the file into a SylvorProcessor slot must give the frames that wavetableFromAudio
 * makes from the framework's samples. A second test checks that the bytes, not the extension, pick
 * the format, and that unreadable or absent files give null.
 */
#include "processor/SylvorProcessor.h"
#include "core/wavetable/WavetableFromAudio.h"
#include "core/wavetable/WavetableImport.h"
#include "core/wavetable/AudioFileContainer.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

// Well-formed files read through the checked container give exactly the samples the framework
// gives when it reads them itself, so every file that imported before imports bit for bit the same.

namespace
{
// Each test gets a fresh directory at a temporary path; TearDown removes it with its contents.
struct WellFormedFiles : ::testing::Test
{
    juce::TemporaryFile folderHandle;
    juce::File folder;

    void SetUp() override
    {
        folder = folderHandle.getFile();
        folder.createDirectory();
    }
    void TearDown() override { folder.deleteRecursively(); }

    static juce::AudioBuffer<float> signal (int channels, int count, double cycles)
    {
        juce::AudioBuffer<float> buffer (channels, count);
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < count; ++i)
            {
                // The 0.13-cycle offset per channel makes channels differ, so a swapped channel
                // would show in the comparison.
                const double phase = cycles * i / count + 0.13 * c;
                // Peaks stay at or below 0.7 + 0.2 = 0.9, so no format clips.
                buffer.setSample (c, i, (float) (0.7 * std::sin (juce::MathConstants<double>::twoPi * phase) + 0.2 * std::sin (juce::MathConstants<double>::twoPi * 5.0 * phase)));
            }
        return buffer;
    }

    juce::File written (const juce::String& name, juce::AudioFormat& format, int channels, int count, double rate, int bits)
    {
        const auto file = folder.getChildFile (name);
        std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (new juce::FileOutputStream (file), rate,
                                                                                 (unsigned int) channels, bits, {}, 0));
        EXPECT_NE (writer, nullptr) << name;
        if (writer != nullptr)
        {
            // cycles = count/480 makes the period 480 samples whatever the length: 4800 samples
            // hold 10 cycles.
            const auto buffer = signal (channels, count, count / 480.0);
            writer->writeFromAudioSampleBuffer (buffer, 0, count);
        }
        return file;
    }

    // A container built byte by byte: `build` writes everything after the 12-byte form header.
    juce::File built (const juce::String& name, const char* form, const char* type, bool bigEndian,
                      const std::function<void (juce::MemoryOutputStream&)>& build)
    {
        juce::MemoryOutputStream out;
        out.write (form, 4);
        // This is a placeholder size, overwritten once the whole block is known.
        out.writeInt (0);
        out.write (type, 4);
        build (out);
        auto block = out.getMemoryBlock();
        // The size counts everything after the form id and size field.
        const uint32_t size = (uint32_t) block.getSize() - 8;
        // AIFF forms store it big-endian and RIFF forms little-endian; RF64 keeps the placeholder,
        // and its sizes go in the ds64 chunk that build writes.
        const uint32_t stored = bigEndian ? juce::ByteOrder::swapIfLittleEndian (size) : size;
        if (std::strncmp (form, "RF64", 4) != 0)
            block.copyFrom (&stored, 4, 4);
        const auto file = folder.getChildFile (name);
        file.replaceWithData (block.getData(), block.getSize());
        return file;
    }
};

void writeWavFormat (juce::MemoryOutputStream& out, int format, int channels, int rate, int bits)
{
    out.write ("fmt ", 4);
    // This is a 16-byte PCM format chunk; byte rate = rate × channels × bits/8, so 48000 × 1 × 8/8
    // = 48000.
    out.writeInt (16);
    out.writeShort ((short) format);
    out.writeShort ((short) channels);
    out.writeInt (rate);
    out.writeInt (rate * channels * bits / 8);
    out.writeShort ((short) (channels * bits / 8));
    out.writeShort ((short) bits);
}

// count is in frames; samples are interleaved across channels, and bigEndian picks the byte order.
void writeSamples16 (juce::MemoryOutputStream& out, int count, bool bigEndian, int channels = 1)
{
    for (int i = 0; i < count * channels; ++i)
    {
        // The peak is at most 12000, well inside the 16-bit range.
        const auto v = (short) std::lround (9000.0 * std::sin (i * 0.05) + 3000.0 * std::sin (i * 0.31));
        bigEndian ? out.writeShortBigEndian (v) : out.writeShort (v);
    }
}

void writeAiffRate48k (juce::MemoryOutputStream& out)
{
    // These are the ten bytes of the common chunk's extended-precision rate field (2 + 4 + 4).
    out.writeShortBigEndian (0x400e);
    out.writeIntBigEndian ((int) 0xbb800000u);
    out.writeIntBigEndian (0);
}

// The framework's own reading of the whole file.
std::unique_ptr<juce::AudioFormatReader> frameworkReader (const juce::File& file)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    // Returns null when no basic format accepts the file.
    return std::unique_ptr<juce::AudioFormatReader> (formats.createReaderFor (file));
}

juce::AudioBuffer<float> readAll (juce::AudioFormatReader& reader)
{
    juce::AudioBuffer<float> buffer ((int) reader.numChannels, (int) reader.lengthInSamples);
    reader.read (&buffer, 0, (int) reader.lengthInSamples, 0, true, true);
    return buffer;
}
} // namespace

TEST_F (WellFormedFiles, ReadExactlyAsTheFrameworkReadsThem)
{
    juce::WavAudioFormat wav;
    juce::AiffAudioFormat aiff;
    juce::FlacAudioFormat flac;
    std::vector<juce::File> files {
        written ("pcm8.wav", wav, 1, 5000, 44100.0, 8),
        written ("pcm16.wav", wav, 2, 7000, 48000.0, 16),
        written ("pcm24.wav", wav, 6, 3000, 96000.0, 24),
        written ("float32.wav", wav, 2, 4096, 48000.0, 32),
        written ("pcm16.aiff", aiff, 1, 5000, 44100.0, 16),
        written ("pcm24.aiff", aiff, 2, 2048 * 3, 48000.0, 24),
        written ("pcm8.aif", aiff, 1, 999, 22050.0, 8),
        written ("tone.flac", flac, 2, 6000, 48000.0, 16),
        // Extra chunks, an odd-sized chunk with its pad byte, a frame-size chunk, and a last data
        // chunk of odd size without its pad byte.
        built ("extras.wav", "RIFF", "WAVE", false, [] (juce::MemoryOutputStream& out) {
            // INAM declares 3 bytes and writes 4, so the odd chunk carries its pad byte; LIST's 16
            // = "INFO" + "INAM" + size + 4 bytes.
            out.write ("LIST", 4); out.writeInt (16); out.write ("INFO", 4); out.write ("INAM", 4); out.writeInt (3); out.write ("ab\0\0", 4);
            // The same pattern as INAM: a size of 5, then 6 bytes including the pad.
            out.write ("junk", 4); out.writeInt (5); out.write ("12345\0", 6);
            writeWavFormat (out, 1, 1, 48000, 8);
            out.write ("clm ", 4); out.writeInt (12); out.write ("<!>1024 1000", 12);
            out.write ("data", 4); out.writeInt (4097);
            for (int i = 0; i < 4097; ++i)
                out.writeByte ((char) (128 + std::lround (100.0 * std::sin (i * 0.02))));
        }),
        built ("rf64.wav", "RF64", "WAVE", false, [] (juce::MemoryOutputStream& out) {
            out.write ("ds64", 4); out.writeInt (28);
            // RIFF size 4 + 36 + 24 + 8 + 12000 covers "WAVE", ds64 (8 + 28), fmt (8 + 16), the
            // data header, and 6000 16-bit samples.
            out.writeInt64 (4 + 36 + 24 + 8 + 6000 * 2); out.writeInt64 (6000 * 2); out.writeInt64 (6000); out.writeInt (0);
            writeWavFormat (out, 1, 1, 44100, 16);
            // −1 leaves the 32-bit data size unusable, so the length must come from ds64.
            out.write ("data", 4); out.writeInt (-1);
            writeSamples16 (out, 6000, false);
        }),
        built ("sowt.aif", "FORM", "AIFC", true, [] (juce::MemoryOutputStream& out) {
            out.write ("FVER", 4); out.writeIntBigEndian (4); out.writeIntBigEndian ((int) 0xa2805140);
            // 24 = channels 2 + frames 4 + bits 2 + rate 10 + compression type 4 + empty name 2.
            out.write ("COMM", 4); out.writeIntBigEndian (24); out.writeShortBigEndian (2); out.writeIntBigEndian (4500);
            // sowt stores little-endian samples, hence bigEndian false below.
            out.writeShortBigEndian (16); writeAiffRate48k (out); out.write ("sowt", 4); out.write ("\0\0", 2);
            // 8 bytes of offset and block size, then 4500 frames × 2 channels × 2 bytes.
            out.write ("SSND", 4); out.writeIntBigEndian (8 + 4500 * 4); out.writeIntBigEndian (0); out.writeIntBigEndian (0);
            writeSamples16 (out, 4500, false, 2);
        }),
        // Sound data before the common chunk, with an offset into the data.
        built ("offset.aiff", "FORM", "AIFF", true, [] (juce::MemoryOutputStream& out) {
            // The offset of 6 makes the reader skip the six filler bytes before the samples.
            out.write ("SSND", 4); out.writeIntBigEndian (8 + 6 + 5000 * 2); out.writeIntBigEndian (6); out.writeIntBigEndian (0);
            out.write ("pppppp", 6);
            writeSamples16 (out, 5000, true);
            // 18 = channels 2 + frames 4 + bits 2 + rate 10; a plain AIFF common chunk has no
            // compression fields.
            out.write ("COMM", 4); out.writeIntBigEndian (18); out.writeShortBigEndian (1); out.writeIntBigEndian (5000);
            out.writeShortBigEndian (16); writeAiffRate48k (out);
        }),
    };

    for (const auto& file : files)
    {
        SCOPED_TRACE (file.getFileName().toStdString());
        auto checked = openAudioFileReader (file);
        auto direct = frameworkReader (file);
        ASSERT_NE (checked, nullptr);
        ASSERT_NE (direct, nullptr);
        EXPECT_EQ (checked->sampleRate, direct->sampleRate);
        EXPECT_EQ (checked->numChannels, direct->numChannels);
        EXPECT_EQ (checked->lengthInSamples, direct->lengthInSamples);
        // The shortest file has 999 frames, so this rules out two readers agreeing on an empty
        // read.
        EXPECT_GT (checked->lengthInSamples, 900);
        const auto a = readAll (*checked);
        const auto b = readAll (*direct);
        for (int c = 0; c < a.getNumChannels(); ++c)
            ASSERT_EQ (std::memcmp (a.getReadPointer (c), b.getReadPointer (c), sizeof (float) * (size_t) a.getNumSamples()), 0) << c;

        // The whole import: the table the framework's reading would give.
        std::vector<float> mono ((size_t) b.getNumSamples(), 0.0f);
        for (int c = 0; c < b.getNumChannels(); ++c)
            for (int j = 0; j < b.getNumSamples(); ++j)
                mono[(size_t) j] += b.getSample (c, j) / (float) b.getNumChannels();
        const auto expected = wavetableFromAudio (file.getFileNameWithoutExtension().toStdString(), mono, direct->sampleRate,
                                                  readClmFrameSize (file));
        SylvorProcessor processor;
        juce::String error;
        ASSERT_TRUE (processor.importWavetable (1, file, error)) << error;
        EXPECT_EQ (processor.userTables[1].frames, expected.frames);
    }
}

TEST_F (WellFormedFiles, ContentDecidesTheContainerNotTheName)
{
    juce::WavAudioFormat wav;
    // A WAV written under an .aiff name must still open as WAV with all 3000 frames.
    const auto wave = written ("really a wave.aiff", wav, 1, 3000, 48000.0, 16);
    auto reader = openAudioFileReader (wave);
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->getFormatName(), wav.getFormatName());
    EXPECT_EQ (reader->lengthInSamples, 3000);

    const auto text = folder.getChildFile ("notes.flac");
    // Text that only begins with "RIFF", under a .flac name, must give null, as must a missing
    // file.
    text.replaceWithText ("RIFF is not enough to be a wave");
    EXPECT_EQ (openAudioFileReader (text), nullptr);
    EXPECT_EQ (openAudioFileReader (folder.getChildFile ("absent.wav")), nullptr);
}

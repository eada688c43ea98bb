/*
 * Checks the bytes wavetableToWav writes: a RIFF/WAVE file with a mono 32-bit IEEE float fmt
 * chunk, one data chunk holding every frame's samples back to back in frame order, and none of the
 * listed metadata chunks. A table without frames gives an empty block. chunksOf walks the chunk
 * list once, checking the RIFF header and each chunk size, so the tests can look chunks up by id.
 * The round-trip test writes the same bytes to a temporary file and reads them back through
 * importWavetableFile.
 */
#include "core/wavetable/WavetableExport.h"
#include "core/wavetable/WavetableFromAudio.h"
#include "core/wavetable/WavetableImport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>

namespace
{
// Three frames that differ everywhere: a sine, a falling ramp and a square, normalised together
// as the importer would, so the table survives a round trip unchanged.
UserTable threeKnownFrames()
{
    UserTable table;
    table.name = "Known";
    for (int k = 0; k < 3; ++k)
    {
        std::vector<float> frame ((size_t) UserTable::frameSize);
        for (int i = 0; i < UserTable::frameSize; ++i)
        {
            const double phase = (double) i / UserTable::frameSize;
            // k picks the shape: for k 1 the ramp is 0.8 at phase 0, 0.0 at phase 0.5 and just
            // above -0.8 at the end; for k 2 the square is +0.5 for the first half and -0.5 after.
            frame[(size_t) i] = k == 0 ? (float) std::sin (juce::MathConstants<double>::twoPi * phase)
                              : k == 1 ? (float) (0.8 - 1.6 * phase)
                                       : (i < UserTable::frameSize / 2 ? 0.5f : -0.5f);
        }
        table.frames.push_back (std::move (frame));
    }
    normaliseTable (table);
    return table;
}

// The chunks of a RIFF/WAVE file by id, each with its payload; fails the test on a broken layout.
std::map<std::string, juce::MemoryBlock> chunksOf (const juce::MemoryBlock& file, std::vector<std::string>& order)
{
    std::map<std::string, juce::MemoryBlock> chunks;
    const auto* bytes = static_cast<const char*> (file.getData());
    EXPECT_GE (file.getSize(), 12u);
    EXPECT_EQ (std::string (bytes, 4), "RIFF");
    // The RIFF size counts every byte after the first 8 ("RIFF" and the size field), so a
    // 1000-byte file must say 992.
    EXPECT_EQ ((size_t) juce::ByteOrder::littleEndianInt (bytes + 4), file.getSize() - 8);
    EXPECT_EQ (std::string (bytes + 8, 4), "WAVE");
    // Chunks begin after the 12-byte header of "RIFF", size and "WAVE"; each has an 8-byte header
    // of id and little-endian size.
    size_t at = 12;
    while (at + 8 <= file.getSize())
    {
        const std::string id (bytes + at, 4);
        const size_t size = juce::ByteOrder::littleEndianInt (bytes + at + 4);
        EXPECT_LE (at + 8 + size, file.getSize()) << id;
        // The payload is clipped to the bytes actually left, so a size running past the end is
        // reported above but never read beyond the block.
        chunks[id] = juce::MemoryBlock (bytes + at + 8, std::min (size, file.getSize() - at - 8));
        order.push_back (id);
        // A chunk with an odd size is followed by one pad byte: a 5-byte chunk moves the cursor 8
        // + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    // A leftover of fewer than 8 bytes ends the loop early, and a chunk that overruns the file
    // pushes at past the end; either fails here.
    EXPECT_EQ (at, file.getSize()) << "no bytes after the last chunk";
    return chunks;
}
} // namespace

TEST (WavetableExport, FloatMonoFramesInOrderWithoutMetadata)
{
    const auto table = threeKnownFrames();
    const auto file = wavetableToWav (table);
    // Each frame is frameSize 4-byte floats, 8192 bytes here; the 104 bytes are all the chunk
    // headers and fmt data outside the samples.
    EXPECT_EQ (file.getSize(), 104u + 8192u * 3u);

    std::vector<std::string> order;
    const auto chunks = chunksOf (file, order);
    for (const char* metadata : { "clm ", "LIST", "smpl", "cue ", "bext", "acid", "inst" })
        EXPECT_EQ (chunks.count (metadata), 0u) << metadata;

    ASSERT_EQ (chunks.count ("fmt "), 1u);
    const auto& fmt = chunks.at ("fmt ");
    ASSERT_GE (fmt.getSize(), 16u);
    const auto* f = static_cast<const char*> (fmt.getData());
    // In the WAVE fmt chunk, format tag 3 marks IEEE float samples and 1 would be integer PCM.
    EXPECT_EQ (juce::ByteOrder::littleEndianShort (f), 3) << "IEEE float";
    EXPECT_EQ (juce::ByteOrder::littleEndianShort (f + 2), 1) << "channels";
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (f + 4), 44100u) << "sample rate";
    // Bytes per second is 44100 samples × 1 channel × 4 bytes = 176400, and block align is 1 × 4.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (f + 8), 176400u) << "bytes per second";
    EXPECT_EQ (juce::ByteOrder::littleEndianShort (f + 12), 4) << "block align";
    EXPECT_EQ (juce::ByteOrder::littleEndianShort (f + 14), 32) << "bits per sample";

    ASSERT_EQ (chunks.count ("data"), 1u);
    const auto& data = chunks.at ("data");
    ASSERT_EQ (data.getSize(), 24576u);
    const auto* samples = static_cast<const char*> (data.getData());
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < UserTable::frameSize; ++i)
        {
            float value;
            // Samples are read as little-endian 32-bit words and their bits copied into a float,
            // so the check is exact whatever the host byte order.
            const auto bits = juce::ByteOrder::littleEndianInt (samples + 4 * (k * UserTable::frameSize + i));
            std::memcpy (&value, &bits, 4);
            ASSERT_EQ (value, table.frames[(size_t) k][(size_t) i]) << "frame " << k << " sample " << i;
        }
}

TEST (WavetableExport, ImportsBackAsTheSameFrames)
{
    const auto table = threeKnownFrames();
    juce::TemporaryFile temporary (".wav");
    const auto bytes = wavetableToWav (table);
    // importWavetableFile only reads from disk, so the exported bytes go through a temporary .wav
    // file.
    ASSERT_TRUE (temporary.getFile().replaceWithData (bytes.getData(), bytes.getSize()));

    juce::String error;
    const auto imported = importWavetableFile (temporary.getFile(), error);
    EXPECT_TRUE (error.isEmpty()) << error;
    ASSERT_EQ (imported.frames.size(), 3u);
    for (size_t k = 0; k < 3; ++k)
        for (size_t i = 0; i < (size_t) UserTable::frameSize; ++i)
            ASSERT_NEAR (imported.frames[k][i], table.frames[k][i], 1.0e-6f) << k << " " << i;
}

TEST (WavetableExport, ATableWithoutFramesGivesNoFile)
{
    // A default-constructed UserTable holds no frames.
    EXPECT_EQ (wavetableToWav (UserTable()).getSize(), 0u);
}

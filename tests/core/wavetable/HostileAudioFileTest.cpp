/*
 * Builds malformed WAV, AIFF and FLAC files in memory and feeds each one to the processor's
 * wavetable import. Bytes writes container fields in either byte order. Helpers such as fmt, comm,
 * ssnd and wavWith assemble chunks on top of it, and sealed or aiff patch the outer size once
 * everything else is written. hostileCases pairs each file with a name and a suffix. The
 * parameterised test writes the file to disk under that name, imports it into user slot 0 and
 * times the import. It then expects one of two results: the exact refusal message with an empty
 * slot, or a table whose samples lie in [-1, 1] and that plays eight blocks of finite output.
 */
#include "processor/SylvorProcessor.h"
#include "tests/support/ThreadCpuTime.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

// Audio files as a new user finds them in a download folder: malformed containers, lying headers,
// extreme rates and sample values. Each one either imports as a finite table or is refused with
// the import's own message, quickly, and never takes the process down.

namespace
{
// Little helpers for writing containers byte by byte.
struct Bytes
{
    juce::MemoryOutputStream out;

    Bytes& tag (const char* t) { out.write (t, 4); return *this; }
    // MemoryOutputStream's writeInt and writeShort are little-endian, which matches RIFF. The be*
    // writers below give the big-endian fields that AIFF needs.
    Bytes& le32 (uint32_t v) { out.writeInt ((int) v); return *this; }
    Bytes& le16 (uint16_t v) { out.writeShort ((short) v); return *this; }
    Bytes& le64 (uint64_t v) { out.writeInt64 ((juce::int64) v); return *this; }
    Bytes& be32 (uint32_t v) { out.writeIntBigEndian ((int) v); return *this; }
    Bytes& be16 (uint16_t v) { out.writeShortBigEndian ((short) v); return *this; }
    Bytes& raw (const void* data, size_t size) { out.write (data, size); return *this; }
    Bytes& fill (size_t count, char value = 0) { out.writeRepeatedByte (value, count); return *this; }
    Bytes& text (const juce::String& s) { out.write (s.toRawUTF8(), s.getNumBytesAsUTF8()); return *this; }
    // A RIFF/WAVE header whose size `sealed` fixes afterwards.
    Bytes& riff() { return tag ("RIFF").le32 (0xffffffff).tag ("WAVE"); }

    // An AIFF sample rate: an 80-bit extended float holding a whole number of hertz.
    Bytes& rate80 (uint32_t hz)
    {
        // Finds the highest set bit of hz and uses it as the unbiased exponent. For 48000, the
        // highest set bit is 15, so the stored exponent is 16383 + 15 = 16398.
        int exponent = 31;
        while (exponent > 0 && (hz >> exponent) == 0)
            --exponent;
        be16 ((uint16_t) (16383 + exponent));
        // Shifts that top bit up to bit 63, as the explicit integer bit of an extended float
        // requires. For 48000 this gives 48000 << 48.
        const uint64_t mantissa = (uint64_t) hz << (63 - exponent);
        be32 ((uint32_t) (mantissa >> 32));
        return be32 ((uint32_t) mantissa);
    }
    juce::MemoryBlock block() const { return out.getMemoryBlock(); }
};

// Produces a sawtooth plus a third-harmonic sine, with a peak of at most 18000, so every sample
// fits in int16. For 6000 samples and 12 cycles, one cycle is 500 samples, which is 96 Hz at 48
// kHz.
std::vector<int16_t> tone (int count, double cycles)
{
    std::vector<int16_t> x ((size_t) count);
    for (int i = 0; i < count; ++i)
    {
        const double phase = std::fmod (cycles * i / count, 1.0);
        x[(size_t) i] = (int16_t) std::lround (12000.0 * (2.0 * phase - 1.0) + 6000.0 * std::sin (juce::MathConstants<double>::twoPi * 3.0 * phase));
    }
    return x;
}

Bytes& pcm16 (Bytes& b, const std::vector<int16_t>& samples)
{
    for (auto s : samples)
        b.le16 ((uint16_t) s);
    return b;
}

// Block align and byte rate use at least one byte per sample, so a bit depth below 8 (such as 0 or
// 4) still writes a nonzero block align.
Bytes& fmt (Bytes& b, uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits)
{
    return b.tag ("fmt ").le32 (16).le16 (format).le16 (channels).le32 (rate)
        .le32 (rate * channels * (uint32_t) juce::jmax (1, bits / 8)).le16 ((uint16_t) (channels * juce::jmax (1, bits / 8))).le16 (bits);
}

// Fixes the RIFF size of a finished WAV to the real size.
juce::MemoryBlock sealed (const Bytes& b)
{
    // Overwrites the size placeholder that riff() wrote at byte 4 with the file length minus the
    // eight bytes of the RIFF tag and size.
    auto block = b.block();
    const uint32_t size = (uint32_t) block.getSize() - 8;
    block.copyFrom (&size, 4, 4);
    return block;
}

// A plain 16-bit mono WAV whose data chunk follows `before` (extra chunks) and precedes `after`.
juce::MemoryBlock wavWith (const std::function<void (Bytes&)>& before, const std::function<void (Bytes&)>& after = {})
{
    Bytes b;
    b.riff();
    fmt (b, 1, 1, 48000, 16);
    before (b);
    const auto samples = tone (6000, 12.0);
    b.tag ("data").le32 ((uint32_t) samples.size() * 2);
    pcm16 (b, samples);
    if (after)
        after (b);
    return sealed (b);
}

juce::MemoryBlock wavHeaderOnly (uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, int dataBytes)
{
    Bytes b;
    b.riff();
    fmt (b, format, channels, rate, bits);
    // The data bytes are a constant 0x11 pattern, so only the header decides how they are read.
    b.tag ("data").le32 ((uint32_t) dataBytes).fill ((size_t) dataBytes, 0x11);
    return sealed (b);
}

juce::MemoryBlock toneWav (uint32_t rate, int count, double cycles)
{
    Bytes b;
    b.riff();
    fmt (b, 1, 1, rate, 16);
    b.tag ("data").le32 ((uint32_t) count * 2);
    pcm16 (b, tone (count, cycles));
    return sealed (b);
}

juce::MemoryBlock floatWav (const std::vector<float>& samples)
{
    Bytes b;
    b.riff();
    fmt (b, 3, 1, 48000, 32);
    b.tag ("data").le32 ((uint32_t) samples.size() * 4);
    for (float v : samples)
        b.raw (&v, 4);
    return sealed (b);
}

juce::MemoryBlock aiff (const std::function<void (Bytes&)>& chunks)
{
    Bytes b;
    b.tag ("FORM").be32 (0).tag ("AIFF");
    chunks (b);
    auto block = b.block();
    // AIFF sizes are big-endian, hence the swap before the bytes are copied over the zero
    // placeholder at byte 4.
    const uint32_t size = juce::ByteOrder::swapIfLittleEndian ((uint32_t) block.getSize() - 8);
    block.copyFrom (&size, 4, 4);
    return block;
}

Bytes& comm (Bytes& b, uint16_t channels, uint32_t frames, uint16_t bits, uint32_t rate = 48000)
{
    return b.tag ("COMM").be32 (18).be16 (channels).be32 (frames).be16 (bits).rate80 (rate);
}

Bytes& ssnd (Bytes& b, int dataBytes, uint32_t offset = 0)
{
    // The chunk size adds 8 for the offset and block-size fields that precede the sample bytes.
    b.tag ("SSND").be32 ((uint32_t) dataBytes + 8).be32 (offset).be32 (0);
    for (int i = 0; i < dataBytes; ++i)
        b.out.writeByte ((char) (i * 37));
    return b;
}

// A FLAC written by the framework at 48 kHz whose stream header then claims another rate and length.
juce::MemoryBlock lyingFlac (uint32_t claimedRate, uint64_t claimedSamples)
{
    // The inner scope destroys the writer, which owns the stream, so the encoded file is complete
    // in result before any byte is patched.
    juce::MemoryBlock result;
    {
        juce::FlacAudioFormat flac;
        std::unique_ptr<juce::AudioFormatWriter> writer (flac.createWriterFor (new juce::MemoryOutputStream (result, false), 48000.0, 1, 16, {}, 5));
        juce::Random random (7);
        juce::AudioBuffer<float> noise (1, 9000);
        for (int i = 0; i < noise.getNumSamples(); ++i)
            noise.setSample (0, i, random.nextFloat() * 1.6f - 0.8f);
        writer->writeFromAudioSampleBuffer (noise, 0, noise.getNumSamples());
    }
    // Stream info after "fLaC" and its block header: two block sizes, two frame sizes, then 20 bits
    // of rate, 3 of channels - 1, 5 of bits - 1 and 36 of length, big-endian.
    const uint64_t packed = ((uint64_t) claimedRate << 44) | ((uint64_t) 0 << 41) | ((uint64_t) 15 << 36) | (claimedSamples & 0xfffffffffull);
    // The offset is 18: four bytes of "fLaC", a four-byte block header, then 2 + 2 + 3 + 3 bytes
    // of block and frame sizes. The 64 packed bits are written most significant byte first. A rate
    // of 1000000 fits in the 20-bit field, whose maximum is 1048575. Channels minus one is 0
    // (mono) and bits minus one is 15 (16 bits).
    for (int i = 0; i < 8; ++i)
        result[(size_t) (18 + i)] = (char) (packed >> (56 - 8 * i));
    return result;
}

struct Case
{
    const char* name;
    std::function<juce::MemoryBlock()> make;
    // Sets the suffix of the file written to disk; the AIFF and FLAC rows override it.
    const char* extension = ".wav";
};

const std::vector<Case>& hostileCases()
{
    // A function-local static, built once and shared by the test body and the instantiation, which
    // both index it.
    static const std::vector<Case> cases {
        // Metadata chunks whose declared size the framework's reader would allocate.
        { "bext_huge", [] { return wavWith ([] (Bytes& b) { b.tag ("bext").le32 (0xfffffff0).fill (10); }); } },
        { "smpl_huge", [] { return wavWith ([] (Bytes& b) { b.tag ("smpl").le32 (0xfffffff0).fill (10); }); } },
        { "inst_huge", [] { return wavWith ([] (Bytes& b) { b.tag ("inst").le32 (0xfffffff0).fill (10); }); } },
        { "cue_huge", [] { return wavWith ([] (Bytes& b) { b.tag ("cue ").le32 (0xfffffff0).fill (10); }); } },
        { "fmt_huge", [] {
              Bytes b;
    b.riff();
              // An fmt chunk that declares nearly 4 GB while only its 16 standard bytes follow,
              // with no data chunk after it.
              b.tag ("fmt ").le32 (0xfffffff0).le16 (1).le16 (1).le32 (48000).le32 (96000).le16 (2).le16 (16);
              return sealed (b);
          } },
        // RF64 sizes that overflow the reader's signed arithmetic.
        { "rf64_overflow", [] {
              Bytes b;
              b.tag ("RF64").le32 (0xffffffff).tag ("WAVE");
              // A ds64 size of 28 is three 64-bit fields (RIFF size, data size, sample count) plus
              // a 32-bit table length. A data chunk size of 0xffffffff defers to the ds64 data
              // size.
              b.tag ("ds64").le32 (28).le64 (0x7ffffffffffffff0ull).le64 (0x7fffffffffffffffull).le64 (0).le32 (0);
              fmt (b, 1, 1, 48000, 16);
              b.tag ("data").le32 (0xffffffff);
              pcm16 (b, tone (4096, 8.0));
              // Left unsealed: an RF64 header keeps 0xffffffff in its 32-bit size field.
              return b.block();
          } },
        // A cue-label list declaring 2 GB that ends after its first label.
        { "adtl_2gb", [] {
              // The list comes after the data chunk and declares 0x80000000 bytes, while the file
              // ends a few bytes later.
              return wavWith ([] (Bytes&) {},
                              [] (Bytes& b) { b.tag ("LIST").le32 (0x80000000u).tag ("adtl").tag ("labl").le32 (8).le32 (1).text ("ab").fill (2); });
          } },
        { "adtl_label_wraps", [] {
              // A list size of 64 covers "adtl", "labl", the 4-byte label size and the 52 filler
              // bytes, but the label itself declares 0xffffffff bytes.
              return wavWith ([] (Bytes& b) { b.tag ("LIST").le32 (64).tag ("adtl").tag ("labl").le32 (0xffffffff).fill (52, 'x'); });
          } },
        { "info_unterminated", [] {
              // The INFO list claims nearly 2 GB, and its only subchunk header declares 3 bytes
              // that never follow.
              return wavWith ([] (Bytes&) {}, [] (Bytes& b) { b.tag ("LIST").le32 (0x7fff0000).tag ("INFO").tag ("XXXX").le32 (3); });
          } },
        // Nested far deeper than any parser's stack is meant for.
        { "ixml_deep", [] {
              return wavWith ([] (Bytes& b) {
                  juce::String xml;
                  // 150000 three-byte tags come to 450000 bytes, which fits inside the 600000
                  // reserved.
                  xml.preallocateBytes (600000);
                  for (int i = 0; i < 150000; ++i)
                      xml << "<a>";
                  b.tag ("iXML").le32 ((uint32_t) xml.getNumBytesAsUTF8()).text (xml);
              });
          } },
        { "chunk_flood", [] { return wavWith ([] (Bytes& b) { for (int i = 0; i < 60000; ++i) b.tag ("junk").le32 (0); }); } },
        { "wav_channels_0", [] { return wavHeaderOnly (1, 0, 48000, 16, 4000); } },
        { "wav_channels_300", [] { return wavHeaderOnly (1, 300, 48000, 16, 6000); } },
        { "wav_bits_0", [] { return wavHeaderOnly (1, 1, 48000, 0, 4000); } },
        { "wav_bits_12", [] { return wavHeaderOnly (1, 1, 48000, 12, 4000); } },
        { "wav_bits_60000", [] { return wavHeaderOnly (1, 1, 48000, 60000, 40000); } },
        { "wav_float_bits_64", [] { return wavHeaderOnly (3, 1, 48000, 64, 8000); } },
        { "wav_rate_0", [] { return wavHeaderOnly (1, 1, 0, 16, 4000); } },
        { "wav_adpcm", [] { return wavHeaderOnly (2, 1, 48000, 4, 4000); } },
        { "wav_data_beyond_file", [] {
              Bytes b;
    b.riff();
              fmt (b, 1, 2, 48000, 16);
              // A stereo data chunk claiming about 2 GB, while only 8192 bytes follow.
              b.tag ("data").le32 (0x7ffffff0);
              pcm16 (b, tone (4096, 8.0));
              return sealed (b);
          } },
        // AIFF: no sample size at all, or sizes the reader cannot step through.
        { "aiff_bits_0", [] { return aiff ([] (Bytes& b) { comm (b, 1, 1000, 0); }); }, ".aiff" },
        { "aiff_bits_0_ssnd_first", [] { return aiff ([] (Bytes& b) { ssnd (b, 2000); comm (b, 1, 1000, 0); }); }, ".aiff" },
        { "aiff_bits_60000", [] { return aiff ([] (Bytes& b) { comm (b, 1, 100, 60000); ssnd (b, 4000); }); }, ".aiff" },
        { "aiff_bits_184_ch_256", [] { return aiff ([] (Bytes& b) { comm (b, 256, 10, 184); ssnd (b, 8000); }); }, ".aiff" },
        { "aiff_channels_0", [] { return aiff ([] (Bytes& b) { comm (b, 0, 1000, 16); ssnd (b, 2000); }); }, ".aiff" },
        { "aiff_ssnd_offset_huge", [] { return aiff ([] (Bytes& b) { comm (b, 1, 1000, 16); ssnd (b, 2000, 0x7ffffff0); }); }, ".aiff" },
        { "aiff_comm_short", [] { return aiff ([] (Bytes& b) { b.tag ("COMM").be32 (4).be16 (1).be16 (16); ssnd (b, 2000); }); }, ".aiff" },
        { "aiff_form_negative", [] {
              auto block = aiff ([] (Bytes& b) { comm (b, 1, 3000, 16); ssnd (b, 6000); });
              // 0xfffffff0 is negative when read as a signed 32-bit size.
              const uint32_t size = juce::ByteOrder::swapIfLittleEndian (0xfffffff0u);
              block.copyFrom (&size, 4, 4);
              return block;
          }, ".aiff" },
        // Rates far above what the pitch tracker needs.
        { "rate_384k", [] { return toneWav (384000, 384000, 440.0); } },
        { "rate_1m", [] { return toneWav (1000000, 250000, 55.0); } },
        { "flac_claims_1m", [] { return lyingFlac (1000000, 30000000); }, ".flac" },
        // Float samples far outside the usual range: every stage of the table stays finite.
        { "float_dc_single_cycle", [] { return floatWav (std::vector<float> (3000, 3.0e38f)); } },
        { "float_dc_tracked", [] {
              std::vector<float> x (20000);
              for (size_t i = 0; i < x.size(); ++i)
                  x[i] = (i % 200 < 100 ? 3.3e38f : -3.3e38f);
              return floatWav (x);
          } },
        { "float_dc_frames", [] {
              std::vector<float> x (4096);
              for (size_t i = 0; i < x.size(); ++i)
                  x[i] = (i % 64 == 0 ? -3.4e38f : 3.4e38f);
              return floatWav (x);
          } },
    };
    return cases;
}

// An empty fixture; the parameter is only an index into hostileCases.
class HostileAudioFile : public ::testing::TestWithParam<size_t>
{
};
} // namespace

TEST_P (HostileAudioFile, IsRefusedOrGivesAFiniteTableQuickly)
{
    const auto& row = hostileCases()[GetParam()];
    juce::TemporaryFile temporary (row.extension);
    // The temporary file only supplies a directory. The sibling carries the case name, so the
    // refusal message names it, as in "Could not read bext_huge.wav".
    const auto file = temporary.getFile().getSiblingFile (juce::String (row.name) + row.extension);
    const auto bytes = row.make();
    ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));

    SylvorProcessor processor;
    processor.setPlayConfigDetails (0, 2, 48000.0, 512);
    // Prepared as a host would, before any import or processBlock call.
    processor.prepareToPlay (48000.0, 512);

    juce::String error;
    const double start = threadCpuSeconds();
    const bool imported = processor.importWavetable (0, file, error);
    // Only the importWavetable call falls inside the measured span; writing and deleting the file
    // are excluded.
    const double seconds = threadCpuSeconds() - start;
    // The sibling is not the TemporaryFile's own file, so it must be removed by hand.
    file.deleteFile();
    std::printf ("    %-24s %8.3f s  %s\n", row.name, seconds, imported ? "imported" : error.toRawUTF8());

    EXPECT_LT (seconds, oneSecondOfWork);   // any file imports in well under a second
    if (! imported)
    {
        // A refusal must use the import's generic message with the bare file name, never any other
        // text.
        EXPECT_EQ (error, "Could not read " + file.getFileName());
        // A refused import must leave slot 0 without frames.
        EXPECT_TRUE (processor.userTables[0].frames.empty());
        return;
    }

    ASSERT_FALSE (processor.userTables[0].frames.empty());
    for (const auto& frame : processor.userTables[0].frames)
        for (float v : frame)
            ASSERT_TRUE (std::isfinite (v) && std::abs (v) <= 1.0f);

    // The table plays: the output stays finite.
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    // A note-on at sample 0 of the first block only. The MIDI buffer is cleared after that block,
    // so the other seven blocks sustain the note, for 4096 samples in all.
    midi.addEvent (juce::MidiMessage::noteOn (1, 48, (juce::uint8) 110), 0);
    for (int block = 0; block < 8; ++block)
    {
        processor.processBlock (buffer, midi);
        midi.clear();
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                ASSERT_TRUE (std::isfinite (buffer.getSample (c, i))) << row.name << " block " << block;
    }
}

// One instance runs per case. The name generator uses each case's name, which is why every name
// sticks to letters, digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P (Files, HostileAudioFile, ::testing::Range ((size_t) 0, hostileCases().size()),
                          [] (const ::testing::TestParamInfo<size_t>& info) { return std::string (hostileCases()[info.param].name); });

/*
 * Imports an audio file as a wavetable in a fixed order: open a reader through the container
 * check, refuse an implausible header, read at most 30 seconds mixed to mono, drop the reader,
 * then pass the samples, the header's rate and any frame size found in a "clm " chunk to
 * wavetableFromAudio. readClmFrameSize reads the raw bytes through its own stream, apart from the
 * reader.
 */
#include "core/wavetable/WavetableImport.h"
#include "core/wavetable/WavetableFromAudio.h"
#include "core/wavetable/AudioFileContainer.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <cstring>

namespace
{
constexpr double maxImportSeconds = 30.0;

// Audio files come from anywhere: a header that cannot describe a real file is refused before
// anything is allocated for it.
bool headerIsPlausible (const juce::AudioFormatReader& reader, const juce::File& file)
{
    const double rate = reader.sampleRate;
    // The rate test is written negated so that a NaN rate fails it too. The length limit is one
    // day of audio at the header's rate, for example 4,147,200,000 samples at 48000 Hz.
    if (! (rate >= 1.0 && rate <= 1.0e6) || reader.numChannels < 1 || reader.numChannels > 256
        || reader.lengthInSamples < 0 || (double) reader.lengthInSamples > rate * 86400.0)
        return false;

    // Uncompressed formats cannot hold more sample data than the file has bytes.
    const auto format = reader.getFormatName();
    if (format.startsWith ("WAV") || format.startsWith ("AIFF"))
    {
        const int bytesPerSample = juce::jmax (1, (int) reader.bitsPerSample / 8);
        // The product is in double from the first factor on, so a large length times up to 256
        // channels cannot wrap. For example, 1,000,000 samples × 2 channels × 2 bytes needs a file
        // of at least 4,000,000 bytes.
        const double dataBytes = (double) reader.lengthInSamples * reader.numChannels * bytesPerSample;
        if (dataBytes > (double) file.getSize())
            return false;
    }
    return true;
}

// Reads the first `wanted` samples, mixing every channel into one, a chunk at a time.
std::vector<float> readMono (juce::AudioFormatReader& reader, int64_t wanted)
{
    std::vector<float> mono;
    const int channels = (int) reader.numChannels;
    constexpr int chunk = 16384;
    juce::AudioBuffer<float> buffer (channels, chunk);
    std::vector<float> mixed ((size_t) chunk);
    mono.reserve ((size_t) juce::jmax<int64_t> (wanted, 0));
    for (int64_t start = 0; start < wanted; start += chunk)
    {
        const int n = (int) juce::jmin<int64_t> (chunk, wanted - start);
        buffer.clear();
        reader.read (&buffer, 0, n, start, true, true);
        std::fill (mixed.begin(), mixed.begin() + n, 0.0f);
        for (int c = 0; c < channels; ++c)
        {
            const float* data = buffer.getReadPointer (c);
            for (int j = 0; j < n; ++j)
                mixed[(size_t) j] += data[j] / (float) channels;
        }
        for (int j = 0; j < n; ++j)
            if (! std::isfinite (mixed[(size_t) j]))
                mixed[(size_t) j] = 0.0f;
        mono.insert (mono.end(), mixed.begin(), mixed.begin() + n);
    }
    return mono;
}
} // namespace

int readClmFrameSize (const juce::File& file)
{
    constexpr int searchLimit = 65536;
    juce::FileInputStream stream (file);
    if (! stream.openedOk())
        return 0;
    juce::HeapBlock<char> bytes (searchLimit);
    const int limit = stream.read (bytes.get(), searchLimit);

    // Tags in the first 12 bytes are skipped, and a tag is taken only when more than 16 bytes were
    // read from its start, so at least 9 bytes of text follow its 8-byte header.
    for (int i = 12; i + 16 < limit; ++i)
    {
        if (std::memcmp (bytes.get() + i, "clm ", 4) != 0)
            continue;
        const int textStart = i + 8;
        const int textLength = juce::jmin (limit - i - 8, 32);
        const char* text = bytes.get() + textStart;
        for (int k = 0; k + 3 <= textLength; ++k)
        {
            if (std::memcmp (text + k, "<!>", 3) != 0)
                continue;
            int pos = k + 3;
            while (pos < textLength && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\r' || text[pos] == '\n'))
                ++pos;
            bool negative = false;
            if (pos < textLength && (text[pos] == '+' || text[pos] == '-'))
                negative = text[pos++] == '-';
            int64_t value = 0;
            // Digits stop being read once the value reaches 100,000,000, so the result stays below
            // 1,000,000,000 and fits an int. "<!>2048 ..." gives 2048, "<!> -16" gives -16 and
            // "<!>x" gives 0.
            while (pos < textLength && text[pos] >= '0' && text[pos] <= '9' && value < 100000000)
                value = value * 10 + (text[pos++] - '0');
            // The first "<!>" found returns even when no digits follow it; a "clm " tag without
            // "<!>" in its window lets the search go on.
            return (int) (negative ? -value : value);
        }
    }
    return 0;
}

UserTable importWavetableFile (const juce::File& file, juce::String& error)
{
    // The container is checked before any framework reader sees the file.
    auto reader = openAudioFileReader (file);
    if (reader == nullptr || ! headerIsPlausible (*reader, file))
    {
        error = "Could not read " + file.getFileName();
        return {};
    }

    // Work is bounded by what the import keeps, not by what the header claims: at most 30 seconds.
    const double rate = reader->sampleRate;
    // The count is floored at 0 and capped by both the header and 30 seconds: a 60-second file at
    // 44100 Hz gives 1,323,000 samples.
    const int64_t wanted = juce::jmax<int64_t> (0, juce::jmin ((juce::int64) (rate * maxImportSeconds), reader->lengthInSamples));
    const auto mono = readMono (*reader, wanted);
    reader.reset();

    auto table = wavetableFromAudio (file.getFileNameWithoutExtension().toStdString(), mono, rate, readClmFrameSize (file));
    if (table.frames.empty())
        error = file.getFileName() + " is too short to make a wavetable";
    return table;
}

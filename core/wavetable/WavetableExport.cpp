#include "core/wavetable/WavetableExport.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <memory>

juce::MemoryBlock wavetableToWav (const UserTable& table)
{
    const int frames = (int) table.frames.size();
    if (frames == 0)
        return {};

    juce::AudioBuffer<float> buffer (1, frames * UserTable::frameSize);
    buffer.clear();
    for (int f = 0; f < frames; ++f)
    {
        const auto& frame = table.frames[(size_t) f];
        buffer.copyFrom (0, f * UserTable::frameSize, frame.data(), std::min ((int) frame.size(), UserTable::frameSize));
    }

    juce::MemoryBlock bytes;
    auto stream = std::make_unique<juce::MemoryOutputStream> (bytes, false);
    juce::WavAudioFormat format;
    // 32 bits makes the framework's writer store IEEE floats; it owns the stream only when it is made.
    std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (stream.get(), wavetableExportRate, 1, 32, {}, 0));
    if (writer == nullptr)
        return {};
    stream.release();

    const bool written = writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());
    // Deleting the writer completes the header and then the stream, which trims the block.
    writer.reset();
    return written ? bytes : juce::MemoryBlock();
}

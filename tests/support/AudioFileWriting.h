#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>
#include <vector>

// Writes channels of samples (all of the first channel's length) to the file through the
// framework's writer for the format, at a middling quality where the format has quality options.
// False when no writer could be made.
inline bool writeAudioFile (const juce::File& file, juce::AudioFormat& format, const std::vector<std::vector<float>>& channels,
                            double rate = 48000.0, int bits = 32)
{
    auto stream = std::make_unique<juce::FileOutputStream> (file);
    const int quality = format.getQualityOptions().size() > 0 ? 5 : 0;
    std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (stream.get(), rate, (unsigned int) channels.size(),
                                                                             bits, {}, quality));
    if (writer == nullptr)
        return false;
    stream.release();
    juce::AudioBuffer<float> buffer ((int) channels.size(), (int) channels[0].size());
    for (int c = 0; c < (int) channels.size(); ++c)
        buffer.copyFrom (c, 0, channels[(size_t) c].data(), (int) channels[(size_t) c].size());
    return writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());
}

// Renders notes through the instrument offline and measures it:
//   orblith-render [--preset FILE] [--notes 60,64,67] [--velocity 0.8] [--hold SECONDS]
//                  [--tail SECONDS] [--rate 48000] [--block 256] [--out FILE.wav]
// Prints "realtime factor: X" (seconds of audio per CPU second) and "peak: X dBFS".

#include "processor/SylvorProcessor.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_events/juce_events.h>

#include <cmath>
#include <ctime>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

namespace
{
int fail (const std::string& problem)
{
    std::cerr << "orblith-render: " << problem << "\n"
              << "usage: orblith-render [--preset FILE] [--notes 60,64,67] [--velocity 0.8] [--hold SECONDS]\n"
                 "                      [--tail SECONDS] [--rate 48000] [--block 256] [--out FILE.wav]\n";
    return 2;
}

bool parseNumber (const std::string& text, double& out)
{
    try
    {
        size_t used = 0;
        // std::stod skips leading whitespace and stops at the first character it can't use; `used`
        // tells how far it got.
        out = std::stod (text, &used);
        // Accepts only when the whole text was consumed and the value is finite, so "0.8x", "inf"
        // and "nan" are rejected.
        return used == text.size() && std::isfinite (out);
    }
    catch (const std::exception&)
    {
        // std::stod throws invalid_argument for text with no number (an empty string included) and
        // out_of_range on overflow; both count as not a number.
        return false;
    }
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceInit;

    std::string presetPath, outPath;
    std::vector<int> notes { 60 };
    double velocity = 0.8, hold = 2.0, tail = 1.0, rate = 48000.0, block = 256.0;

    // Every option takes a value, so each pass consumes two arguments; an option with nothing
    // after it fails.
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            return fail ("missing value after " + arg);
        const std::string value = argv[++i];
        if (arg == "--preset")
            presetPath = value;
        else if (arg == "--out")
            outPath = value;
        else if (arg == "--notes")
        {
            // A given --notes replaces the default note 60 instead of adding to it, and a repeated
            // --notes keeps only the last list.
            notes.clear();
            for (const auto& token : juce::StringArray::fromTokens (value, ",", ""))
            {
                double note = 0.0;
                // "60.0" is accepted as 60; "64.5" fails the whole-number check and "128" fails
                // the range.
                if (! parseNumber (token.trim().toStdString(), note) || note < 0.0 || note > 127.0 || note != std::floor (note))
                    return fail ("notes must be whole numbers 0..127: " + value);
                notes.push_back ((int) note);
            }
        }
        else
        {
            double number = 0.0;
            if (! parseNumber (value, number))
                return fail ("not a number: " + value);
            // The range check shares the condition with the option name, so a known option with an
            // out-of-range value reaches the same error as an unknown option.
            if (arg == "--velocity" && number >= 0.0 && number <= 1.0) velocity = number;
            else if (arg == "--hold" && number >= 0.0 && number <= 3600.0) hold = number;
            else if (arg == "--tail" && number >= 0.0 && number <= 3600.0) tail = number;
            else if (arg == "--rate" && number >= 8000.0 && number <= 384000.0) rate = number;
            else if (arg == "--block" && number >= 1.0 && number <= 65536.0 && number == std::floor (number)) block = number;
            else
                return fail ("unknown option or value out of range: " + arg + " " + value);
        }
    }

    SylvorProcessor processor;
    if (! presetPath.empty())
    {
        const juce::File file = juce::File::getCurrentWorkingDirectory().getChildFile (presetPath);
        if (! file.existsAsFile() || ! processor.loadJson (file.loadFileAsString()))
        {
            std::cerr << "orblith-render: cannot load " << presetPath << "\n";
            return 1;
        }
    }

    const int blockSize = (int) block;
    // Declares no inputs and two outputs before prepareToPlay, so the processor is prepared for
    // stereo at the chosen rate and block size.
    processor.setPlayConfigDetails (0, 2, rate, blockSize);
    processor.prepareToPlay (rate, blockSize);

    // Sample counts use 64 bits: at most 3600 s at 384000 Hz for both hold and tail gives about
    // 2.76 billion samples, past INT32_MAX.
    const int64_t holdSamples = (int64_t) std::llround (hold * rate);
    const int64_t totalSamples = holdSamples + (int64_t) std::llround (tail * rate);
    juce::AudioBuffer<float> output (2, (int) std::min<int64_t> (totalSamples, INT32_MAX));
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    // Velocity 0..1 maps to 1..127 with rounding: 0.8 gives round(101.6) = 102, and 0 gives 1,
    // since a MIDI note-on of velocity 0 means note-off.
    const auto velocityByte = (juce::uint8) juce::jlimit (1, 127, (int) std::lround (velocity * 127.0));

    // std::clock counts the process's CPU time rather than wall time.
    const std::clock_t cpuStart = std::clock();
    for (int64_t pos = 0; pos < totalSamples; pos += blockSize)
    {
        // The last block is shorter when the total isn't a multiple of the block size: 3 s at
        // 48000 Hz in blocks of 256 is 562 full blocks and one of 128.
        const int n = (int) std::min<int64_t> (blockSize, totalSamples - pos);
        // With avoidReallocating, shrinking for the last block reuses the buffer's storage.
        buffer.setSize (2, n, false, false, true);
        midi.clear();
        if (pos == 0)
            for (int note : notes)
                midi.addEvent (juce::MidiMessage::noteOn (1, note, velocityByte), 0);
        // The note-offs land in the block that holds sample holdSamples, at its offset within it;
        // with --hold 0 they share sample 0 with the note-ons, and with --tail 0 no block holds
        // that sample, so no note-off is sent.
        if (holdSamples >= pos && holdSamples < pos + n)
            for (int note : notes)
                midi.addEvent (juce::MidiMessage::noteOff (1, note), (int) (holdSamples - pos));
        processor.processBlock (buffer, midi);
        for (int c = 0; c < 2; ++c)
            output.copyFrom (c, (int) pos, buffer, c, 0, n);
    }
    const double cpuSeconds = (double) (std::clock() - cpuStart) / CLOCKS_PER_SEC;

    // The largest absolute sample over both channels of the whole render.
    const float peak = output.getMagnitude (0, output.getNumSamples());
    const double audioSeconds = (double) totalSamples / rate;
    // Prints 0 when the clock measured no time at all, instead of dividing by zero.
    std::cout << "realtime factor: " << (cpuSeconds > 0.0 ? audioSeconds / cpuSeconds : 0.0) << "\n";
    // Silence prints -inf; a peak of 1.0 prints 0 dBFS.
    std::cout << "peak: " << (peak > 0.0f ? 20.0 * std::log10 ((double) peak) : -std::numeric_limits<double>::infinity())
              << " dBFS\n";

    if (! outPath.empty())
    {
        const juce::File file = juce::File::getCurrentWorkingDirectory().getChildFile (outPath);
        // Deleted first because a FileOutputStream on an existing file appends to it.
        file.deleteFile();
        auto stream = std::make_unique<juce::FileOutputStream> (file);
        if (! stream->openedOk())
        {
            std::cerr << "orblith-render: cannot write " << outPath << "\n";
            return 1;
        }
        juce::WavAudioFormat wav;
        // Stereo at the render rate, 32 bits per sample, no metadata.
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), rate, 2, 32, {}, 0));
        if (writer == nullptr)
        {
            std::cerr << "orblith-render: cannot write " << outPath << "\n";
            return 1;
        }
        stream.release();   // the writer owns it now
        // The writer flushes and closes the file when it is destroyed at the end of this block.
        if (! writer->writeFromAudioSampleBuffer (output, 0, output.getNumSamples()))
        {
            std::cerr << "orblith-render: writing " << outPath << " failed\n";
            return 1;
        }
    }
    return 0;
}

#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

// Audio files come from anywhere, so the framework's readers never see a file's own RIFF/RF64
// (WAV) or FORM (AIFF, AIFC) header. The container is walked here with every size checked
// against the file: each chunk must lie inside the file (but for a RIFF data chunk that runs past
// its end, as a recording cut short or a streamed file leaves it, or whose size and the RIFF size
// were both left at 0 by a writer that never finished its header: that one holds the whole frames
// present, as the framework's reader would read them), the sample format must be one the
// readers decode (PCM of 8, 16, 24 or 32 bits, float of 32 or 64 bits, 1 to 256 channels, a
// rate above 0), and the frames must lie inside the sample data. The reader then gets a clean
// header of our own making (the format description and the sample data, nothing else) spliced
// in front of the file's sample data, so none of the file's other chunks is ever parsed.
// Files in no such container (FLAC, Ogg Vorbis and the other formats the framework registers)
// go to the framework's readers as they are.

// A reader for the file, or nothing when it cannot be read. The samples a reader gives for a
// well-formed file are exactly those the framework gives when it reads the file itself.
std::unique_ptr<juce::AudioFormatReader> openAudioFileReader (const juce::File& file);

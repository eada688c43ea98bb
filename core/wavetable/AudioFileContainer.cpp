#include "core/wavetable/AudioFileContainer.h"

#include <cstring>

namespace
{
// Far more chunks than any real file has; a walk never goes on beyond them.
constexpr int maxChunks = 4096;
// The largest format description copied into the clean header.
constexpr juce::int64 maxFormatChunkBytes = 1024;

// Where the samples are and the clean header that describes them.
struct Layout
{
    enum class Kind { wav, aiff };
    Kind kind = Kind::wav;
    juce::MemoryBlock header;
    juce::int64 dataStart = 0;
    juce::int64 dataBytes = 0;
};

uint32_t littleEndian32 (const uint8_t* p) { return juce::ByteOrder::littleEndianInt (p); }
uint16_t littleEndian16 (const uint8_t* p) { return juce::ByteOrder::littleEndianShort (p); }
uint32_t bigEndian32 (const uint8_t* p) { return juce::ByteOrder::bigEndianInt (p); }
uint16_t bigEndian16 (const uint8_t* p) { return juce::ByteOrder::bigEndianShort (p); }
bool isTag (const uint8_t* p, const char* tag) { return std::memcmp (p, tag, 4) == 0; }

// Reads exactly `size` bytes at `position`; false when the file holds fewer.
bool readAt (juce::InputStream& in, juce::int64 position, void* dest, int size)
{
    return in.setPosition (position) && in.read (dest, size) == size;
}

bool readBlock (juce::InputStream& in, juce::int64 position, juce::int64 size, juce::MemoryBlock& dest)
{
    dest.setSize ((size_t) size, true);
    return size == 0 || readAt (in, position, dest.getData(), (int) size);
}

bool pcmBits (uint32_t bits) { return bits == 8 || bits == 16 || bits == 24 || bits == 32; }

// The sample formats of a WAV format description that the reader decodes.
bool wavFormatIsReadable (const juce::MemoryBlock& body)
{
    static const uint8_t pcmGuid[16] = { 1, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xaa, 0, 0x38, 0x9b, 0x71 };
    static const uint8_t floatGuid[16] = { 3, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xaa, 0, 0x38, 0x9b, 0x71 };
    static const uint8_t ambisonicGuid[16] = { 1, 0, 0, 0, 0x21, 0x07, 0xd3, 0x11, 0x86, 0x44, 0xc8, 0xc1, 0xca, 0, 0, 0 };

    if (body.getSize() < 16)
        return false;
    const auto* p = static_cast<const uint8_t*> (body.getData());
    const uint16_t format = littleEndian16 (p);
    const uint32_t channels = littleEndian16 (p + 2);
    const uint32_t rate = littleEndian32 (p + 4);
    const uint32_t bits = littleEndian16 (p + 14);
    if (channels < 1 || channels > 256 || rate < 1 || rate > 0x7fffffff)
        return false;

    bool isFloat = format == 3;
    if (format == 0xfffe)
    {
        if (body.getSize() < 40)
            return false;
        if (std::memcmp (p + 24, floatGuid, 16) == 0)
            isFloat = true;
        else if (std::memcmp (p + 24, pcmGuid, 16) != 0 && std::memcmp (p + 24, ambisonicGuid, 16) != 0)
            return false;
    }
    else if (format != 1 && format != 3)
        return false;
    return isFloat ? (bits == 32 || bits == 64) : pcmBits (bits);
}

juce::int64 wavBytesPerFrame (const juce::MemoryBlock& body)
{
    const auto* p = static_cast<const uint8_t*> (body.getData());
    return (juce::int64) littleEndian16 (p + 2) * (littleEndian16 (p + 14) / 8);
}

// Steps through the chunks from `position` while a chunk header fits before `end`, calling
// visit (header, body start, body size) for each: every chunk must lie inside the file (the pad
// byte after an odd-sized last chunk is often missing, so it is not asked for), and a walk never
// goes on beyond maxChunks. `sizeOf` reads a chunk's size from its header. The one exception is a
// chunk for which `mayBeCutShort` says yes: when it runs past the end of the file (a recording cut
// short, or a writer that streamed and never went back to fill in the sizes), it holds what the
// file holds and ends the walk, since nothing can be found after it.
template <typename SizeOf, typename MayBeCutShort, typename Visit>
bool walkChunks (juce::InputStream& in, juce::int64 fileSize, juce::int64 position, juce::int64 end, SizeOf sizeOf,
                 MayBeCutShort mayBeCutShort, Visit visit)
{
    for (int chunks = 0; position + 8 <= end; ++chunks)
    {
        uint8_t head[8];
        if (chunks >= maxChunks || ! readAt (in, position, head, 8))
            return false;
        const juce::int64 size = sizeOf (head);
        const juce::int64 body = position + 8;
        if (body + size > fileSize)
            return mayBeCutShort (head) && visit (head, body, fileSize - body);
        if (! visit (head, body, size))
            return false;
        position = body + size + (size & 1);
    }
    return true;
}

// RIFF/RF64 WAVE. Like the framework's reader, the last data chunk counts, and one that comes
// before the format description holds no frames.
bool walkWav (juce::InputStream& in, juce::int64 fileSize, bool isRf64, uint32_t riffSize, Layout& layout)
{
    // A writer that never finished its header (a recorder stopped hard, a stream) leaves the RIFF
    // size at 0 or 0xffffffff: the chunks then run to the end of the file.
    const bool headerUnfinished = ! isRf64 && (riffSize == 0 || riffSize == 0xffffffffu);
    juce::int64 end = headerUnfinished ? fileSize : juce::jmin (fileSize, (juce::int64) riffSize + 8);
    juce::int64 position = 12;
    juce::int64 rf64DataSize = -1;

    if (isRf64)
    {
        uint8_t ds64[36];
        if (! readAt (in, 12, ds64, 36) || ! isTag (ds64, "ds64"))
            return false;
        const juce::int64 size = littleEndian32 (ds64 + 4);
        const auto riff64 = juce::ByteOrder::littleEndianInt64 (ds64 + 8);
        rf64DataSize = (juce::int64) juce::ByteOrder::littleEndianInt64 (ds64 + 16);
        if (size < 28 || 20 + size > fileSize || rf64DataSize < 0 || rf64DataSize > fileSize)
            return false;
        end = riff64 > (uint64_t) fileSize ? fileSize : juce::jmin (fileSize, (juce::int64) riff64 + 8);
        position = 20 + size + (size & 1);
    }

    juce::MemoryBlock format;
    juce::int64 dataStart = 0, frames = 0;
    bool haveFormat = false;

    // An RF64 data chunk's size is the one in ds64 (its own says 0xffffffff). In a header that was
    // never finished, a data chunk of size 0 was never filled in either: it holds the rest of the
    // file, as one that claims more than the file holds does.
    const auto sizeOf = [&] (const uint8_t* head) -> juce::int64
    {
        if (isRf64 && isTag (head, "data") && rf64DataSize > 0)
            return rf64DataSize;
        const juce::int64 size = littleEndian32 (head + 4);
        return headerUnfinished && size == 0 && isTag (head, "data") ? (juce::int64) 0xffffffffu : size;
    };
    // Like the framework's reader, a RIFF data chunk may claim more than the file holds; the frames
    // present are read (an RF64 file states its sizes in ds64, which must be right).
    const auto mayBeCutShort = [&] (const uint8_t* head) { return ! isRf64 && isTag (head, "data"); };

    const bool walked = walkChunks (in, fileSize, position, end, sizeOf, mayBeCutShort,
                                    [&] (const uint8_t* head, juce::int64 body, juce::int64 size)
    {
        if (isTag (head, "fmt "))
        {
            if (haveFormat || size > maxFormatChunkBytes || ! readBlock (in, body, size, format) || ! wavFormatIsReadable (format))
                return false;
            haveFormat = true;
        }
        else if (isTag (head, "data"))
        {
            dataStart = body;
            frames = haveFormat ? (isRf64 ? rf64DataSize : size) / wavBytesPerFrame (format) : 0;
        }
        return true;
    });
    if (! walked || ! haveFormat)
        return false;

    // The clean header holds at most what a 32-bit size can describe; the import reads 30 seconds.
    const auto bytesPerFrame = wavBytesPerFrame (format);
    frames = juce::jmin (frames, (juce::int64) (0xffff0000u / (uint32_t) bytesPerFrame));
    layout.kind = Layout::Kind::wav;
    layout.dataStart = dataStart;
    layout.dataBytes = frames * bytesPerFrame;

    const auto formatSize = (uint32_t) format.getSize();
    juce::MemoryOutputStream header (layout.header, false);
    header.write ("RIFF", 4);
    header.writeInt ((int) (4 + 8 + formatSize + (formatSize & 1) + 8 + (uint32_t) layout.dataBytes));
    header.write ("WAVE", 4);
    header.write ("fmt ", 4);
    header.writeInt ((int) formatSize);
    header.write (format.getData(), format.getSize());
    if ((formatSize & 1) != 0)
        header.writeByte (0);
    header.write ("data", 4);
    header.writeInt ((int) (uint32_t) layout.dataBytes);
    return true;
}

// FORM AIFF/AIFC. The frame count is what both the common chunk and the sound data allow.
bool walkAiff (juce::InputStream& in, juce::int64 fileSize, uint32_t formSize, const uint8_t* formType, Layout& layout)
{
    const juce::int64 end = juce::jmin (fileSize, (juce::int64) formSize + 8);
    const juce::int64 position = 12;
    juce::MemoryBlock common;
    juce::int64 dataStart = 0, dataBytes = 0;
    bool haveCommon = false;

    const auto sizeOf = [] (const uint8_t* head) -> juce::int64 { return bigEndian32 (head + 4); };
    const auto neverCutShort = [] (const uint8_t*) { return false; };
    const bool walked = walkChunks (in, fileSize, position, end, sizeOf, neverCutShort,
                                    [&] (const uint8_t* head, juce::int64 body, juce::int64 size)
    {
        if (isTag (head, "COMM"))
        {
            if (haveCommon || size < 18 || (size > 18 && size < 22) || size > maxFormatChunkBytes || ! readBlock (in, body, size, common))
                return false;
            haveCommon = true;
        }
        else if (isTag (head, "SSND"))
        {
            uint8_t offset[4];
            if (size < 8 || ! readAt (in, body, offset, 4) || bigEndian32 (offset) > size - 8)
                return false;
            dataStart = body + 8 + bigEndian32 (offset);
            dataBytes = size - 8 - bigEndian32 (offset);
        }
        return true;
    });
    if (! walked || ! haveCommon)
        return false;

    auto* p = static_cast<uint8_t*> (common.getData());
    const uint32_t channels = bigEndian16 (p);
    const uint32_t bits = bigEndian16 (p + 6);
    bool isFloat = false;
    if (common.getSize() > 18)
    {
        if (isTag (p + 18, "fl32") || isTag (p + 18, "FL32"))
            isFloat = true;
        else if (! isTag (p + 18, "NONE") && ! isTag (p + 18, "twos") && ! isTag (p + 18, "sowt"))
            return false;
    }
    // The rate is an 80-bit float; the reader takes whole rates from 2 Hz up to 2^29 Hz.
    const bool rateReadable = p[8] == 0x40 && p[9] <= 0x1c;
    if (channels < 1 || channels > 256 || ! rateReadable || ! (isFloat ? bits == 32 : pcmBits (bits)))
        return false;

    const juce::int64 bytesPerFrame = channels * (bits / 8);
    juce::int64 frames = juce::jmin ((juce::int64) bigEndian32 (p + 2), dataBytes / bytesPerFrame);
    frames = juce::jmin (frames, (juce::int64) 0x7fffffff, (juce::int64) (0xffff0000u / (uint32_t) bytesPerFrame));
    const auto frameCount = juce::ByteOrder::swapIfLittleEndian ((uint32_t) frames);
    std::memcpy (p + 2, &frameCount, 4);

    layout.kind = Layout::Kind::aiff;
    layout.dataStart = dataStart;
    layout.dataBytes = frames * bytesPerFrame;

    const auto commonSize = (uint32_t) common.getSize();
    const uint32_t soundSize = 8 + (uint32_t) layout.dataBytes;
    juce::MemoryOutputStream header (layout.header, false);
    header.write ("FORM", 4);
    header.writeIntBigEndian ((int) (4 + 8 + commonSize + (commonSize & 1) + 8 + soundSize));
    header.write (formType, 4);
    header.write ("COMM", 4);
    header.writeIntBigEndian ((int) commonSize);
    header.write (common.getData(), common.getSize());
    if ((commonSize & 1) != 0)
        header.writeByte (0);
    header.write ("SSND", 4);
    header.writeIntBigEndian ((int) soundSize);
    header.writeIntBigEndian (0);
    header.writeIntBigEndian (0);
    return true;
}

// The clean header followed by the file's sample data, as one stream.
class SplicedStream : public juce::InputStream
{
public:
    SplicedStream (juce::MemoryBlock headerToUse, std::unique_ptr<juce::FileInputStream> source, juce::int64 start, juce::int64 bytes)
        : header (std::move (headerToUse)), file (std::move (source)), dataStart (start), dataBytes (bytes)
    {
    }

    juce::int64 getTotalLength() override { return (juce::int64) header.getSize() + dataBytes; }
    bool isExhausted() override { return position >= getTotalLength(); }
    juce::int64 getPosition() override { return position; }

    bool setPosition (juce::int64 newPosition) override
    {
        position = juce::jlimit ((juce::int64) 0, getTotalLength(), newPosition);
        return true;
    }

    int read (void* dest, int maxBytes) override
    {
        auto* out = static_cast<char*> (dest);
        int done = 0;
        const auto headerSize = (juce::int64) header.getSize();
        while (done < maxBytes && position < getTotalLength())
        {
            const int wanted = (int) juce::jmin ((juce::int64) (maxBytes - done), getTotalLength() - position);
            int got = 0;
            if (position < headerSize)
            {
                got = (int) juce::jmin ((juce::int64) wanted, headerSize - position);
                std::memcpy (out + done, static_cast<const char*> (header.getData()) + position, (size_t) got);
            }
            else
            {
                if (! file->setPosition (dataStart + position - headerSize))
                    break;
                got = file->read (out + done, wanted);
                if (got <= 0)
                    break;
            }
            done += got;
            position += got;
        }
        return done;
    }

private:
    juce::MemoryBlock header;
    std::unique_ptr<juce::FileInputStream> file;
    juce::int64 dataStart, dataBytes, position = 0;
};
} // namespace

std::unique_ptr<juce::AudioFormatReader> openAudioFileReader (const juce::File& file)
{
    auto in = std::make_unique<juce::FileInputStream> (file);
    if (! in->openedOk())
        return {};
    const juce::int64 fileSize = in->getTotalLength();

    uint8_t magic[12] = {};
    const bool hasMagic = in->read (magic, 12) == 12;
    const bool riff = hasMagic && (isTag (magic, "RIFF") || isTag (magic, "RF64"));
    const bool form = hasMagic && isTag (magic, "FORM");
    if (! riff && ! form)
    {
        // Not a container of ours: the framework's other readers take it as it is. Its WAV and AIFF
        // readers refuse anything without their container's name at the start.
        in.reset();
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        return std::unique_ptr<juce::AudioFormatReader> (formats.createReaderFor (file));
    }

    Layout layout;
    bool ok = false;
    if (riff && isTag (magic + 8, "WAVE"))
        ok = walkWav (*in, fileSize, isTag (magic, "RF64"), littleEndian32 (magic + 4), layout);
    else if (form && (isTag (magic + 8, "AIFF") || isTag (magic + 8, "AIFC")))
        ok = walkAiff (*in, fileSize, bigEndian32 (magic + 4), magic + 8, layout);
    if (! ok)
        return {};

    auto* stream = new SplicedStream (std::move (layout.header), std::move (in), layout.dataStart, layout.dataBytes);
    if (layout.kind == Layout::Kind::wav)
        return std::unique_ptr<juce::AudioFormatReader> (juce::WavAudioFormat().createReaderFor (stream, true));
    return std::unique_ptr<juce::AudioFormatReader> (juce::AiffAudioFormat().createReaderFor (stream, true));
}

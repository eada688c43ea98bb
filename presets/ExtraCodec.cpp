/*
 * Moves the non-parameter parts of a sound into and out of documents. Tables are written relative
 * to a scale and read back multiplied by it, so a document must carry the scale and frame count
 * beside the data. Effect orders are repaired into permutations.
 */
#include "presets/ExtraCodec.h"

#include <cmath>

namespace
{
constexpr int bytesPerFrame = UserTable::frameSize * 2;
}

float tablePeak (const UserTable& table)
{
    float peak = 0.000001f;
    for (const auto& frame : table.frames)
        for (float x : frame)
            if (std::isfinite (x))
                peak = juce::jmax (peak, std::abs (x));
    return peak;
}

juce::String encodeTableData (const UserTable& table, float scale)
{
    juce::MemoryOutputStream bytes (256);
    for (const auto& frame : table.frames)
        for (int s = 0; s < UserTable::frameSize; ++s)
        {
            // Short frames are padded with zeros, so every frame fills exactly bytesPerFrame bytes
            // and decoding stays aligned.
            const float x = s < (int) frame.size() ? frame[(size_t) s] : 0.0f;
            // Example: with scale 2, a sample of 1.0 gives round(16383.5) = 16384. Anything beyond
            // the scale clamps to ±32767, and a non-finite result writes 0.
            const float scaled = std::round (x / scale * 32767.0f);
            const int q = std::isfinite (scaled) ? (int) juce::jlimit (-32767.0f, 32767.0f, scaled) : 0;
            bytes.writeShort ((short) q);
        }
    return juce::Base64::toBase64 (bytes.getData(), bytes.getDataSize());
}

UserTable decodeUserTable (const juce::String& name, const juce::String& data, int frames, float scale)
{
    UserTable table;
    table.name = name.toStdString();

    if (! std::isfinite (scale) || scale <= 0.0f)
        scale = 1.0f;
    frames = juce::jmin (frames, UserTable::maxFrames);

    juce::MemoryOutputStream bytes (256);
    if (frames < 1 || ! juce::Base64::convertFromBase64 (bytes, data))
        return table;

    juce::MemoryInputStream input (bytes.getData(), bytes.getDataSize(), false);
    // A trailing partial frame is left unread.
    while ((int) table.frames.size() < frames && input.getNumBytesRemaining() >= bytesPerFrame)
    {
        std::vector<float> frame ((size_t) UserTable::frameSize);
        for (auto& x : frame)
            x = ((float) input.readShort() / 32767.0f) * scale;
        table.frames.push_back (std::move (frame));
    }
    return table;
}

bool lfoPointEqual (const LfoPoint& a, const LfoPoint& b)
{
    return a.x == b.x && a.y == b.y && a.curve == b.curve;
}

void readFxOrder (const juce::var& list, int order[numFxTypes])
{
    // seen keeps only the first occurrence of each type, so repeats and unknown ids are skipped.
    bool seen[numFxTypes] {};
    int taken = 0;

    if (const auto* items = list.getArray())
        for (const auto& item : *items)
        {
            if (taken >= numFxTypes)
                break;
            const int type = fxTypeIndex (item.toString());
            if (type >= 0 && type < numFxTypes && ! seen[type])
            {
                seen[type] = true;
                order[taken++] = type;
            }
        }

    // Example: ids of types 3, 1 and 3 give the order 3, 1, then 0, 2, 4 and upward.
    for (int type = 0; type < numFxTypes; ++type)
        if (! seen[type])
            order[taken++] = type;
}

#include "core/wavetable/WavetableBuilder.h"
#include "core/wavetable/LevelKernel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace sv
{
namespace
{
uint64_t hashFrame (const std::vector<float>& samples) noexcept
{
    // Four interleaved chains, so that each multiply waits for its own chain only: every commit
    // hashes all frames, and one chain's multiply latency per sample was most of a strip click.
    constexpr uint64_t prime = 0x100000001b3ull;
    uint64_t h[4];
    for (uint64_t c = 0; c < 4; ++c)
        h[c] = (0xcbf29ce484222325ull + c) ^ (uint64_t) samples.size();
    const size_t n = samples.size();
    size_t i = 0;
    for (; i + 4 <= n; i += 4)
    {
        uint32_t bits[4];
        std::memcpy (bits, samples.data() + i, sizeof bits);
        for (size_t c = 0; c < 4; ++c)
            h[c] = (h[c] ^ bits[c]) * prime;
    }
    for (; i < n; ++i)
    {
        uint32_t bits;
        std::memcpy (&bits, samples.data() + i, sizeof bits);
        h[0] = (h[0] ^ bits) * prime;
    }
    return ((h[0] * prime ^ h[1]) * prime ^ h[2]) * prime ^ h[3];
}
} // namespace

WavetableBuilder::KeptTable& WavetableBuilder::freeTable()
{
    madeTable = false;
    for (size_t i = 0; i < tables.size(); ++i)
        if (tables[i].table.use_count() == 1)
        {
            // Most recently built last: the front is the one longest out of use.
            auto kept = std::move (tables[i]);
            tables.erase (tables.begin() + (std::ptrdiff_t) i);
            tables.push_back (std::move (kept));
            return tables.back();
        }

    // Every kept table is still held (playing, shown, or not yet let go by the audio thread). The
    // oldest is left to its holders, who free it when they are done.
    if ((int) tables.size() >= maxTablesKept)
        tables.erase (tables.begin());
    madeTable = true;
    tables.push_back ({ std::make_shared<Wavetable>(), {} });
    return tables.back();
}

std::shared_ptr<Wavetable> WavetableBuilder::build (const std::string& name, const std::vector<std::vector<float>>& input)
{
    transformedLastBuild = 0;
    writtenLastBuild = 0;
    madeTable = false;
    if (input.empty())
    {
        clear();
        return {};
    }

    // Frames of the last build, found by content wherever they moved to.
    std::vector<Frame> previous = std::move (frames);
    frames.clear();
    frames.resize (input.size());
    std::unordered_multimap<uint64_t, size_t> byHash;
    byHash.reserve (previous.size());
    for (size_t j = 0; j < previous.size(); ++j)
        byHash.emplace (previous[j].hash, j);
    std::vector<bool> taken (previous.size(), false);
    std::vector<size_t> missing;

    for (size_t i = 0; i < input.size(); ++i)
    {
        const uint64_t hash = hashFrame (input[i]);
        bool found = false;
        const auto range = byHash.equal_range (hash);
        for (auto it = range.first; it != range.second && ! found; ++it)
            if (! taken[it->second] && previous[it->second].samples == input[i])
            {
                taken[it->second] = true;
                frames[i] = std::move (previous[it->second]);
                found = true;
            }
        if (! found)
        {
            frames[i].hash = hash;
            missing.push_back (i);
        }
    }

    // New frames reuse the storage of frames that went away.
    std::vector<Frame*> unused;
    for (size_t j = 0; j < previous.size(); ++j)
        if (! taken[j])
            unused.push_back (&previous[j]);

    // Frames already in place, by content: a frame repeated within this build (a copied frame) is
    // copied from its twin, not transformed again.
    std::unordered_multimap<uint64_t, size_t> placed;
    for (size_t i = 0; i < frames.size(); ++i)
        if (! frames[i].levels.empty())
            placed.emplace (frames[i].hash, i);

    for (size_t i : missing)
    {
        Frame& frame = frames[i];
        if (! unused.empty())
        {
            frame.samples = std::move (unused.back()->samples);
            frame.levels = std::move (unused.back()->levels);
            unused.pop_back();
        }
        frame.samples.assign (input[i].begin(), input[i].end());
        frame.levels.resize ((size_t) Wavetable::frameStride);

        const Frame* twin = nullptr;
        const auto range = placed.equal_range (frame.hash);
        for (auto it = range.first; it != range.second && twin == nullptr; ++it)
            if (frames[it->second].samples == frame.samples)
                twin = &frames[it->second];
        placed.emplace (frame.hash, i);
        if (twin != nullptr)
        {
            std::copy (twin->levels.begin(), twin->levels.end(), frame.levels.begin());
            frame.gain = twin->gain;
            frame.peak = twin->peak;
            frame.levelsId = twin->levelsId;
            continue;
        }

        const auto spectrum = spectrumOfFrame (frame.samples.data(), frame.samples.size(), buffer);
        frame.gain = loudFrameGain (spectrum);
        levelsFromSpectrum (spectrum, frame.gain, frame.levels.data(), buffer);
        frame.peak = levelkernel::largestMagnitude (frame.levels.data(), (size_t) Wavetable::frameSize);
        frame.levelsId = nextLevelsId++;
        ++transformedLastBuild;
    }

    // The whole table is scaled so its largest level-0 sample is 1. A frame brought down by its
    // gain is divided by the peak brought down alike, which takes the gain out exactly.
    double peak = 0.0;
    for (const auto& frame : frames)
        peak = std::max (peak, (double) frame.peak / frame.gain);

    auto& kept = freeTable();
    auto& table = *kept.table;
    table.name = name;
    table.frameCount = (int) frames.size();
    table.data.resize ((size_t) table.frameCount * Wavetable::frameStride);
    kept.written.resize (frames.size());
    writtenLastBuild = 0;
    for (size_t f = 0; f < frames.size(); ++f)
    {
        const Written wanted { frames[f].levelsId, peak > 0.0, peak > 0.0 ? (float) (peak * frames[f].gain) : 0.0f };
        Written& written = kept.written[f];
        if (written.levelsId == wanted.levelsId && written.divided == wanted.divided
            && std::memcmp (&written.divisor, &wanted.divisor, sizeof (float)) == 0)
            continue;
        const float* from = frames[f].levels.data();
        float* to = table.data.data() + f * Wavetable::frameStride;
        if (wanted.divided)
            levelkernel::divide (from, to, (size_t) Wavetable::frameStride, wanted.divisor);
        else
            std::copy (from, from + Wavetable::frameStride, to);
        written = wanted;
        ++writtenLastBuild;
    }
    levelkernel::finishWrites();
    return kept.table;
}

void WavetableBuilder::forgetFrames()
{
    frames.clear();
    frames.shrink_to_fit();
}

void WavetableBuilder::clear()
{
    forgetFrames();
    tables.clear();
    buffer.clear();
    buffer.shrink_to_fit();
}
} // namespace sv

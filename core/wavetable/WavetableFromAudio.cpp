/*
 * Turns a buffer of audio into an editable table of 2048-sample frames, choosing by the buffer's
 * length and any given frame size between fixed slices, one single cycle, and pitch tracking with
 * 64 frames. Pitch tracking finds a period at each frame position on audio that may be brought
 * down in rate, then cuts one cycle at full rate from a rising zero crossing. Every path resamples
 * its cycles to 2048 samples with a wrapping cubic, then removes each frame's DC and scales the
 * whole table to a peak of 1.
 */
#include "core/wavetable/WavetableFromAudio.h"
#include "core/resampling/AnalysisDownsampler.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
constexpr int frameLength = UserTable::frameSize;

// A value that overflowed in float arithmetic, worked out again in double and held in range.
float withinFloatRange (double value)
{
    return (float) std::clamp (value, (double) -FLT_MAX, (double) FLT_MAX);
}
} // namespace

// A cubic through four neighbours, with indices wrapping modulo n so the cycle's end leads into
// its start. For n = 1024 and length 2048, i = 3 gives s = 1.5, d = 1, t = 0.5, reading x[0] to
// x[3]. A length of 0 or less gives an empty vector; n of 0 or less gives zeros.
std::vector<float> resampleCycle (const float* x, int n, int length)
{
    std::vector<float> out ((size_t) std::max (length, 0), 0.0f);
    if (n <= 0)
        return out;
    // The double modulo keeps negative indices in range: d - 1 = -1 reads x[n - 1].
    auto at = [x, n] (int64_t i) { return x[(size_t) (((i % n) + n) % n)]; };
    for (int i = 0; i < length; ++i)
    {
        const double s = (double) i * n / length;
        const int64_t d = (int64_t) s;
        const float t = (float) (s - (double) d);
        const float p0 = at (d - 1), p1 = at (d), p2 = at (d + 1), p3 = at (d + 2);
        float y = p1 + 0.5f * t * (p2 - p0 + t * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3 + t * (3.0f * (p1 - p2) + p3 - p0)));
        // Float arithmetic overflowed on large inputs, so the same cubic is redone in double and
        // clamped to the float range.
        if (! std::isfinite (y))
        {
            const double q0 = p0, q1 = p1, q2 = p2, q3 = p3, u = t;
            y = withinFloatRange (q1 + 0.5 * u * (q2 - q0 + u * (2.0 * q0 - 5.0 * q1 + 4.0 * q2 - q3 + u * (3.0 * (q1 - q2) + q3 - q0))));
        }
        out[(size_t) i] = y;
    }
    return out;
}

std::vector<float> removeDc (std::vector<float> frame)
{
    if (frame.empty())
        return frame;
    double sum = 0.0;
    for (float v : frame)
        sum += v;
    // The sum is kept in double so that a long frame of floats does not lose small values to
    // rounding.
    const float mean = (float) (sum / (double) frame.size());
    for (auto& v : frame)
    {
        const float centred = v - mean;
        v = std::isfinite (centred) ? centred : withinFloatRange ((double) v - (double) mean);
    }
    return frame;
}

// Each frame loses its DC first, so the peak is measured on the centred samples. A table whose
// peak is at most 1e-6 is left unscaled rather than blown up from near silence.
void normaliseTable (UserTable& table)
{
    float peak = 0.0f;
    for (auto& frame : table.frames)
    {
        frame = removeDc (std::move (frame));
        for (float v : frame)
            peak = std::max (peak, std::abs (v));
    }
    if (peak > 0.000001f)
        for (auto& frame : table.frames)
            for (auto& v : frame)
                v /= peak;
}

UserTable sliceFixedFrames (std::string name, const std::vector<float>& samples, int frameSize)
{
    UserTable table;
    table.name = std::move (name);
    if (frameSize <= 0)
        return table;
    // Any trailing partial frame is dropped and at most 256 frames are taken: 10000 samples with
    // frameSize 3000 give 3 frames, each resampled from 3000 to 2048 samples.
    const size_t count = std::min (samples.size() / (size_t) frameSize, (size_t) UserTable::maxFrames);
    for (size_t i = 0; i < count; ++i)
    {
        const float* start = samples.data() + i * (size_t) frameSize;
        if (frameSize == frameLength)
            table.frames.emplace_back (start, start + frameLength);
        else
            table.frames.push_back (resampleCycle (start, frameSize, frameLength));
    }
    normaliseTable (table);
    return table;
}

UserTable singleCycleTable (std::string name, const std::vector<float>& samples)
{
    UserTable table;
    table.name = std::move (name);
    // The whole buffer is taken as one cycle; an empty buffer gives a table without frames.
    if (! samples.empty())
        table.frames.push_back (resampleCycle (samples.data(), (int) samples.size(), frameLength));
    normaliseTable (table);
    return table;
}

// Searches lags for periods of 2000 Hz down to 35 Hz: at 48000 Hz, minLag = 24 and maxLag = 1371
// when n is at least 2742. Returns 0 when that range is too narrow or no lag qualifies.
double detectPeriod (const float* x, int n, double sampleRate)
{
    const int minLag = std::max ((int) (sampleRate / 2000.0), 2);
    const int maxLag = std::min ((int) (sampleRate / 35.0), n / 2);
    if (minLag + 2 >= maxLag)
        return 0.0;

    std::vector<double> d ((size_t) maxLag + 1, 0.0), dn ((size_t) maxLag + 1, 1.0);
    // Every lag sums the same number of samples, so their differences compare fairly, and k + tau
    // stays below n.
    const int span = n - maxLag;
    for (int tau = 1; tau <= maxLag; ++tau)
    {
        double sum = 0.0;
        for (int k = 0; k < span; ++k)
        {
            const double diff = (double) x[k] - (double) x[k + tau];
            sum += diff * diff;
        }
        d[(size_t) tau] = sum;
    }
    double running = 0.0;
    for (int tau = 1; tau <= maxLag; ++tau)
    {
        running += d[(size_t) tau];
        // Each difference is divided by the mean of all differences up to its lag, which keeps
        // short lags from winning merely by being short.
        dn[(size_t) tau] = running > 0.0 ? d[(size_t) tau] * tau / running : 1.0;
    }

    int tau = minLag;
    // The first lag whose normalised difference falls below 0.15 is taken, then followed down to
    // its local minimum.
    while (tau < maxLag && ! (dn[(size_t) tau] < 0.15))
        ++tau;
    if (tau >= maxLag)
        return 0.0;
    while (tau + 1 < maxLag && dn[(size_t) tau] > dn[(size_t) tau + 1])
        ++tau;

    // tau is at least minLag (at least 2) and below maxLag, so both neighbours exist; a parabola
    // through the three values places the minimum between lags.
    const double a = dn[(size_t) tau - 1], b = dn[(size_t) tau], c = dn[(size_t) tau + 1];
    const double denominator = a - 2.0 * b + c;
    double period = tau;
    if (std::abs (denominator) > 1e-12)
    {
        // A refinement that leaves the neighbouring lags is noise, not a better estimate.
        const double offset = 0.5 * (a - c) / denominator;
        if (std::abs (offset) <= 1.0)
            period = tau + offset;
    }
    return period >= 1.0 ? period : 0.0;
}

namespace
{
// Pitch tracking with the periods found on `analysis`, the audio brought down by a whole `factor`
// (analysis sample j stands for sample j x factor), and the cycles cut from `samples` as they are,
// so the frames keep every harmonic the audio holds. With factor 1 both are the same audio.
UserTable trackAndCut (std::string name, const std::vector<float>& samples, const std::vector<float>& analysis, int factor,
                       double sampleRate, int frames)
{
    UserTable table;
    table.name = std::move (name);
    const int64_t count = (int64_t) samples.size();

    float peak = 0.0f;
    for (float v : samples)
        peak = std::max (peak, std::abs (v));
    int64_t start = 0;
    // Leading samples below 2% of the peak are skipped; an all-quiet buffer starts at 0.
    while (start < count && std::abs (samples[(size_t) start]) < 0.02f * peak)
        ++start;
    if (start >= count)
        start = 0;
    const int window = (int) (sampleRate * 0.06);
    const int64_t span = count - start - window;

    // Audio shorter than one 60 ms window past the start becomes a single cycle made of everything
    // after the start.
    if (span < 1 || window < 1)
    {
        if (count > start)
            table.frames.push_back (resampleCycle (samples.data() + start, (int) (count - start), frameLength));
        normaliseTable (table);
        return table;
    }

    const double analysisRate = sampleRate / factor;
    const int64_t analysisCount = (int64_t) analysis.size();
    const int analysisWindow = (int) std::min<int64_t> ((int64_t) (analysisRate * 0.06), analysisCount);

    double lastPeriod = 0.0;
    for (int h = 0; h < frames; ++h)
    {
        // Positions spread evenly over 95% of the span; with one frame the divisor is 1 and only
        // the start is used.
        const int64_t p = start + (int64_t) ((double) span * 0.95 * h / std::max (frames - 1, 1));
        const float* x = samples.data() + p;
        // Clamped so the analysis window always fits inside the analysis audio.
        const int64_t at = std::min (p / factor, analysisCount - analysisWindow);
        // A period in analysis samples times factor gives full-rate samples; a failed detection
        // reuses the last period found.
        double period = detectPeriod (analysis.data() + at, analysisWindow, analysisRate) * factor;
        if (period <= 0.0)
            period = lastPeriod;

        if (period > 0.0)
        {
            // The crossing search stops early enough that a cycle of the period starting there
            // still fits inside the window.
            const int bound = window - (int) period - 2;
            int j = 0;
            while (j < bound && ! (x[j] <= 0.0f && x[j + 1] > 0.0f))
                ++j;
            // The cycle must lie inside the buffer even when the crossing search found none.
            const int length = (int) std::lround (period);
            const int64_t available = count - (p + j);
            const int cycle = (int) std::min<int64_t> (length, available);
            if (cycle > 0)
                table.frames.push_back (resampleCycle (x + j, cycle, frameLength));
            else
                table.frames.emplace_back ((size_t) frameLength, 0.0f);
            lastPeriod = period;
        }
        else
        {
            // Without any period so far, up to one window of raw audio is taken, faded in over its
            // first 64 samples and faded out towards sample 2047.
            std::vector<float> frame ((size_t) frameLength, 0.0f);
            const int taken = std::min (window, frameLength);
            for (int j = 0; j < taken; ++j)
                frame[(size_t) j] = x[j] * std::min (1.0f, (float) std::min (j, frameLength - 1 - j) / 64.0f);
            table.frames.push_back (std::move (frame));
        }
    }
    normaliseTable (table);
    return table;
}
} // namespace

UserTable slicePitchTracked (std::string name, const std::vector<float>& samples, double sampleRate, int frames)
{
    return trackAndCut (std::move (name), samples, samples, 1, sampleRate, frames);
}

namespace
{
bool isWholeFrames (size_t count)
{
    // True for 1 to 256 frames of exactly 2048 samples each.
    return count >= (size_t) frameLength && count <= (size_t) frameLength * UserTable::maxFrames && count % frameLength == 0;
}
} // namespace

bool usesPitchTracking (size_t sampleCount, int frameSize)
{
    // Pitch tracking applies only without a usable frame size, without a whole number of frames,
    // and with more than 4096 samples.
    const bool givenFrames = frameSize > 0 && (size_t) frameSize <= sampleCount;
    return ! givenFrames && ! isWholeFrames (sampleCount) && sampleCount > 4096;
}

UserTable wavetableFromAudio (std::string name, const std::vector<float>& samples, double sampleRate, int frameSize)
{
    const size_t count = samples.size();
    if (usesPitchTracking (count, frameSize))
    {
        // The periods are found at a rate the tracker can afford; the cycles are cut at full rate.
        const int factor = AnalysisDownsampler::factorFor (sampleRate, maxAnalysisRate);
        if (factor > 1)
            return trackAndCut (std::move (name), samples, AnalysisDownsampler::reduce (samples, factor), factor, sampleRate, 64);
        return slicePitchTracked (std::move (name), samples, sampleRate, 64);
    }
    // Checked in this order: a given frame size, then whole 2048-sample frames, then the whole
    // buffer as one cycle.
    if (frameSize > 0 && (size_t) frameSize <= count)
        return sliceFixedFrames (std::move (name), samples, frameSize);
    if (isWholeFrames (count))
        return sliceFixedFrames (std::move (name), samples, frameLength);
    return singleCycleTable (std::move (name), samples);
}

#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <complex>
#include <vector>

namespace ui
{
// Everything the visualizer animates, advanced one tick at a time with no timer: the scope
// history fed from the output, the held peaks and the loudness they drive, the floor's phase, the
// triggered trace, the smoothed spectrum bands and the sparks the trace throws. Nothing here
// allocates after construction.
struct VisualizerState
{
    static constexpr int historySize = 4096;
    static constexpr int numBands = 56;
    static constexpr int fftSize = 2048;
    static constexpr int tracePoints = 600;
    static constexpr int maxParticles = 400;
    // The trigger searches this window of the history, newest first.
    static constexpr int triggerLatest = 3495, triggerEarliest = 2297;
    static constexpr double fallbackSampleRate = 48000.0;

    struct Particle
    {
        float x = 0, y = 0;     // px
        float vx = 0, vy = 0;   // px per tick
        float life = 1;
        float size = 0;         // px
        juce::Colour colour;
    };

    // The FFT bins a band reads: lo <= k < hi.
    struct BandBins
    {
        int lo = 1, hi = 2;
    };

    VisualizerState();

    // Takes the oldest unread output samples in batches until the reader has none: `read` fills
    // the buffer it is given (room for historySize samples) and returns how many it wrote.
    template <typename Reader>
    void takeScope (Reader&& read)
    {
        for (;;)
        {
            const int n = read (readBuffer.data());
            if (n <= 0)
                return;
            appendScope (readBuffer.data(), n);
        }
    }

    // Shifts the history left by the batch and writes the batch's newest samples at the end.
    // Non-finite samples are taken as silence, so one bad value cannot poison the spectrum. Code
    // that writes `scopeHistory` directly calls `markScopeChanged` before the next step.
    void appendScope (const float* samples, int n) noexcept;

    // One animation tick after the intake, for a display of width x height: peaks and loudness,
    // floor phase, trace, spectrum, new sparks and their motion. A sample rate not above 0 counts
    // as 48000.
    void step (float peakLeft, float peakRight, double sampleRate, float width, float height);

    // The parts of a step, in the order it runs them.
    void updateLevels (float peakLeft, float peakRight) noexcept;
    int findTrigger() const noexcept;
    void buildTrace (int trigger, float width, float height);
    // Moves every band towards its target; the targets come from a transform of the newest
    // samples, worked out again only when the history changed.
    void updateSpectrum (double sampleRate);
    void spawnSparks();
    void moveSparks (float width, float height);

    // The bins of band `band` (0 .. numBands - 1) at a sample rate.
    static BandBins bandBins (int band, double sampleRate) noexcept;
    // The trace's vertical gain for a window whose largest magnitude is `peak` (0 when the window
    // is too quiet to draw).
    static float traceGain (float peak) noexcept;

    void markScopeChanged() noexcept { scopeChanged = true; }

    // The trace's points as last built (the scope path runs through them), none when it is empty.
    const juce::Point<float>* traceData() const noexcept { return trace.data(); }
    int numTracePoints() const noexcept { return traceCount; }

    std::array<float, historySize> scopeHistory {};
    std::array<float, numBands> bands {};
    // The height each band is heading for this tick, 0 to 0.75.
    std::array<float, numBands> targets {};
    juce::Path scopePath;
    std::vector<Particle> particles;
    juce::Random random;
    float peakHold[2] {};
    float energy = 0.0f;
    double phase = 0.0;

private:
    juce::Point<float> pointAlongTrace (float distance) const noexcept;
    void computeTargets();

    std::array<float, historySize> readBuffer {};
    std::vector<std::complex<double>> spectrum;
    std::array<juce::Point<float>, tracePoints> trace {};
    // The length of the segment ending at each trace point (from the point before it).
    std::array<float, tracePoints> segmentLengths {};
    int traceCount = 0;
    float traceLength = 0.0f;
    std::array<BandBins, numBands> bins {};
    double binsRate = 0.0;
    bool scopeChanged = true;
};
} // namespace ui

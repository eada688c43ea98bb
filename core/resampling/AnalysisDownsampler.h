#pragma once

#include <vector>

// Lowers the sample rate of audio by a whole factor for analysis: a windowed-sinc low-pass just
// below the new Nyquist frequency, then every factor-th sample (output j stands for input
// j x factor). The audio may arrive in pieces of any size; the result is the same as for one piece.
class AnalysisDownsampler
{
public:
    // The smallest whole factor that brings `sampleRate` to at most `maxRate` (1 when it is already).
    static int factorFor (double sampleRate, double maxRate);

    explicit AnalysisDownsampler (int factor);

    // Appends to `out` every output sample that the audio given so far completes.
    void push (const float* x, int count, std::vector<float>& out);
    // Appends the remaining outputs, taking silence after the end: ceil(inputs / factor) in all.
    void finish (std::vector<float>& out);

    // The whole buffer at once.
    static std::vector<float> reduce (const std::vector<float>& x, int factor);

private:
    float output (long long centre) const;

    int factor;
    int half;                       // taps on each side of the centre
    std::vector<float> taps;        // 2 x half + 1, summing to 1
    std::vector<float> history;     // inputs from index `first` on
    long long first = 0;            // input index of history[0]
    long long received = 0;         // inputs pushed so far
    long long next = 0;             // the next output to produce
};

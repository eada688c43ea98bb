/*
 * Computes the complex response of each voice filter type at one frequency and turns it into a
 * level in dB for drawing. filterResponse works from the ratio r = f / cutoff and picks a
 * prototype by type: a second-order state-variable form, a ladder with feedback around four
 * one-pole stages, a comb with a delay of one cutoff period, or three resonant peaks gliding
 * between vowel formant rows. filterLevelDb blends that response with the dry signal and floors
 * the magnitude before taking the logarithm.
 */
#include "ui/displays/FilterResponse.h"

#include "core/dsp/VoiceFilter.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

namespace ui
{
namespace
{
using Complex = std::complex<double>;
constexpr Complex j { 0.0, 1.0 };
constexpr double twoPi = juce::MathConstants<double>::twoPi;

Complex stateVariable (int type, double r, double resonance)
{
    // k is the damping: resonance 0 gives 2, resonance 1 gives 0.02. At r = 1 the low pass is 1/(j
    // k), so its peak runs from 0.5 (-6 dB) to 50 (+34 dB).
    const double k = 2.0 - 1.98 * resonance;
    // The one denominator all four modes share; each mode changes only its numerator.
    const Complex d = Complex (1.0 - r * r, 0.0) + j * k * r;
    switch (type)
    {
        case VoiceFilter::svfBandPass: return j * k * r / d;
        case VoiceFilter::svfHighPass: return -r * r / d;
        case VoiceFilter::svfNotch: return (1.0 - r * r) / d;
        default: return 1.0 / d;
    }
}

Complex ladder (bool fourPoles, double r, double resonance)
{
    // Feedback gain, 0 to 4.2; the (1 + 0.5 g) factor lifts the passband, so at r = 0 and full
    // resonance the level is 3.1 / 5.2, about 0.6.
    const double g = 4.2 * resonance;
    // A one-pole stage at r; the feedback always goes round four of them, and only the output tap
    // (two or four stages) differs.
    const Complex z = 1.0 / (1.0 + j * r);
    const Complex z2 = z * z, z4 = z2 * z2;
    return (1.0 + 0.5 * g) * (fourPoles ? z4 : z2) / (1.0 + g * z4);
}

Complex combResponse (double r, double resonance)
{
    // A delay of one cutoff period: e is 1 at every whole multiple of the cutoff, where the comb
    // peaks.
    const Complex e = std::exp (-j * twoPi * r);
    // Feedback from 0.5 to 0.98; at a peak the response is (1 + 1/(1 - q)) / 2, 1.5 at resonance 0
    // and 25.5 at resonance 1.
    const double q = 0.5 + 0.48 * resonance;
    return (1.0 + e / (1.0 - q * e)) / 2.0;
}

Complex formantResponse (double f, double cutoff, double resonance)
{
    // The cutoff sweeps the vowels as in the filter: 20 Hz the first, 20 kHz the last.
    const double p = std::clamp (std::log (cutoff / 20.0) / std::log (1000.0), 0.0, 1.0) * 4.0;
    // p reaches 4 only at 20 kHz; capping the vowel at 3 keeps vowel + 1 inside the table, with t
    // = 1 then drawing the last vowel in full. A 632 Hz cutoff gives p = 2: vowel 2, t = 0.
    const int vowel = std::min (3, (int) p);
    const double t = p - vowel;
    // Relative bandwidth of each peak: 0.25 at resonance 0, 0.05 at resonance 1.
    const double u = 1.0 / (4.0 + 16.0 * resonance);
    constexpr double weights[VoiceFilter::numFormants] = { 1.0, 0.7, 0.45 };

    Complex sum = 0.0;
    for (int i = 0; i < VoiceFilter::numFormants; ++i)
    {
        const double from = VoiceFilter::vowelFormants[vowel][i], to = VoiceFilter::vowelFormants[vowel + 1][i];
        const double ri = f / (from + t * (to - from));
        // Each term is a band pass that reaches exactly its weight at ri = 1, the interpolated
        // formant frequency.
        sum += weights[i] * j * u * ri / (Complex (1.0 - ri * ri, 0.0) + j * u * ri);
    }
    return 1.6 * sum;
}
} // namespace

Complex filterResponse (int type, double f, double cutoff, double resonance)
{
    const double r = f / cutoff;
    switch (type)
    {
        case VoiceFilter::svfLowPass:
        case VoiceFilter::svfBandPass:
        case VoiceFilter::svfHighPass:
        case VoiceFilter::svfNotch: return stateVariable (type, r, resonance);
        case VoiceFilter::ladder24: return ladder (true, r, resonance);
        case VoiceFilter::ladder12: return ladder (false, r, resonance);
        case VoiceFilter::comb: return combResponse (r, resonance);
        // Takes f and the cutoff apart rather than r, since the cutoff picks the vowel, not a
        // frequency scale.
        case VoiceFilter::formant: return formantResponse (f, cutoff, resonance);
        default: return 0.0;
    }
}

double filterLevelDb (int type, double f, double cutoff, double resonance, double mix)
{
    // With mix 0.5 and a response of 0 the magnitude is 0.5, about -6 dB; the 1e-4 floor is -80
    // dB.
    const double magnitude = std::abs ((1.0 - mix) + mix * filterResponse (type, f, cutoff, resonance));
    // NaN (a cutoff of 0, say) lands on the floor like silence.
    return 20.0 * std::log10 (magnitude > 1.0e-4 ? magnitude : 1.0e-4);
}
} // namespace ui

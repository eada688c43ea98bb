// Sound-quality figures of the effects, measured against offline references:
//   orblith-fx-quality alias     each distortion mode at drive 1, MIDI 84 and 96, sine in: the
//                                strongest non-harmonic component re the strongest harmonic,
//                                beside the same figure of the ideal (alias-free) output
//   orblith-fx-quality reverb    the reverb alone on a saw chord: left/right correlation, loss
//                                when summed to mono, decay times
//   orblith-fx-quality rates     every effect at its defaults on a saw chord at 44.1, 48 and
//                                96 kHz: the largest difference of any third-octave band
//   orblith-fx-quality saw       a saw into each distortion mode (drive 0.5 and 1), MIDI 60-102, at
//                                44.1, 48 and 96 kHz: the strongest non-harmonic component re the
//                                strongest harmonic, for an ideal band-limited saw in (the
//                                distortion's own figure) and for the engine's saw in
//   orblith-fx-quality switch    every effect with a delayed dry path switched on and off under a
//                                sine at mix 0 and 0.5, at the three rates: the largest step at the
//                                switch beyond the wave's own, and any gap
//   orblith-fx-quality tuning    the comb filter and the resonator at resonance 0.5 and 0.9,
//                                55-1760 Hz, at the three rates: where they ring, in cents
// With no argument it prints all of these.

#include "core/Parameters.h"
#include "core/dsp/VoiceFilter.h"
#include "core/effects/FxRack.h"
#include "tests/support/EffectHarness.h"
#include "tests/support/EffectSwitch.h"
#include "tests/support/HarmonicSpectrum.h"
#include "tests/support/ResonancePeak.h"
#include "tests/support/SawChord.h"
#include "tests/support/WarpAlias.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace
{
const char* const modeNames[] = { "soft", "hard", "fold", "tube", "crush", "rectify" };

double midiHz (int note) { return 440.0 * std::pow (2.0, (note - 69) / 12.0); }

// The distortion's curve, as the effect's parameters define it, applied to a sine of amplitude
// a and read as a Fourier series at 2^16 points per period: the output with every harmonic above
// the Nyquist frequency simply absent, through the same one-pole tone filter.
std::vector<float> idealDistortion (int mode, float drive, double a, double f0, double rate, double tone, int length)
{
    const double gain = std::pow (10.0, 36.0 * drive / 20.0), w = 1.0 / (1.0 + 1.2 * drive), fold = 1.0 + 9.0 * drive;
    const auto curve = [&] (double u)
    {
        switch (mode)
        {
            case 1: return std::clamp (gain * u, -1.0, 1.0) * w;
            case 2: return 0.8 * std::sin (juce::MathConstants<double>::halfPi * fold * u);
            case 3: return u > 0.0 ? std::tanh (gain * u) * w : std::tanh (0.45 * gain * u) / 0.7 * w;
            case 5: return std::abs (std::tanh (gain * u)) * 1.6 * w;
            default: return std::tanh (gain * u) * w;
        }
    };
    constexpr size_t points = 1u << 16;
    std::vector<std::complex<double>> period (points);
    for (size_t i = 0; i < points; ++i)
        period[i] = curve (a * std::sin (juce::MathConstants<double>::twoPi * (double) i / (double) points));
    fft (period, false);
    // The tone filter runs at eight times the rate.
    const double pole = std::exp (-juce::MathConstants<double>::twoPi * tone / (8.0 * rate));
    std::vector<float> out ((size_t) length, 0.0f);
    for (int h = 1; h * f0 < rate / 2.0 && h < (int) points / 2; ++h)
    {
        // The tone filter's response at the harmonic: (1 - p) / (1 - p e^-iw).
        const double wh = juce::MathConstants<double>::twoPi * h * f0 / rate;
        const auto response = (1.0 - pole) / (1.0 - pole * std::polar (1.0, -wh / 8.0));
        const auto c = 2.0 * period[(size_t) h] / (double) points * response;
        for (int i = 0; i < length; ++i)
            out[(size_t) i] += (float) std::real (c * std::polar (1.0, wh * i));
    }
    return out;
}

// A sine of amplitude 0.5 through one distortion mode at drive 1, mix 1, tone 20 kHz: the left
// channel of the output.
std::vector<float> distortedSine (int mode, double frequency, float rate, int n)
{
    fxtest::FxParams params (rate);
    params.set ("dist_mode", (float) mode).set ("dist_drive", 1.0f).set ("dist_mix", 1.0f).set ("dist_tone", 20000.0f);
    DistortionEffect fx;
    fx.prepare (rate);
    auto left = fxtest::testSine (n, frequency, rate, 0.5f), right = left;
    fxtest::run (fx, params.ctx, left, right);
    return left;
}

void printAlias()
{
    constexpr float rate = 48000.0f;
    constexpr int length = 32768, settle = 4096;
    std::printf ("Distortion aliasing, drive 1, mix 1, tone 20 kHz, sine of amplitude 0.5 in, %g Hz: strongest\n"
                 "non-harmonic component re strongest harmonic (dB); the ideal output's figure is the\n"
                 "measurement's floor\n",
                 (double) rate);
    std::printf ("%-8s %10s %10s %10s %10s\n", "mode", "MIDI 84", "ideal", "MIDI 96", "ideal");
    for (int mode : { 0, 1, 2, 3, 5 })
    {
        std::printf ("%-8s", modeNames[mode]);
        for (int note : { 84, 96 })
        {
            const double f0 = midiHz (note);
            const auto left = distortedSine (mode, f0, rate, settle + length);
            const auto ideal = idealDistortion (mode, 1.0f, 0.5, f0, rate, 20000.0, length);
            std::printf (" %10.1f %10.1f", fxtest::aliasFigureDb (left, settle, length, rate, f0),
                         fxtest::aliasFigureDb (ideal, 0, length, rate, f0));
        }
        std::printf ("\n");
    }
}
// The spectral peaks of one distortion mode's output, to see where a figure comes from.
void printPeaks (int mode, int note)
{
    constexpr float rate = 48000.0f;
    constexpr int length = 32768, settle = 4096;
    const double f0 = midiHz (note);
    const auto left = distortedSine (mode, f0, rate, settle + length);
    const auto power = fxtest::blackmanHarrisPower (left, settle, length);
    const double top = *std::max_element (power.begin(), power.end()), binHz = rate / length;
    for (size_t k = 1; k + 1 < power.size(); ++k)
        if (power[k] > power[k - 1] && power[k] >= power[k + 1] && power[k] > top * 1.0e-9)
            std::printf ("%9.1f Hz  harmonic %7.2f  %6.1f dB\n", k * binHz, k * binHz / f0, 10.0 * std::log10 (power[k] / top));
}
void printReverb()
{
    constexpr float rate = 48000.0f;
    std::printf ("\nReverb alone, mix 1, width 1, 2 s of input, the second second measured: left/right\n"
                 "correlation and loss when summed to mono (dB), for a dense saw chord and for noise\n");
    std::printf ("%-6s %-6s %18s %18s\n", "size", "decay", "chord corr / loss", "noise corr / loss");
    for (float size : { 0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f })
        for (float decay : { 0.8f, 2.5f, 8.0f })
        {
            std::printf ("%-6.1f %-6.1f", (double) size, (double) decay);
            for (int input = 0; input < 2; ++input)
            {
                fxtest::FxParams params (rate);
                params.set ("rev_mix", 1.0f).set ("rev_width", 1.0f).set ("rev_size", size).set ("rev_decay", decay);
                ReverbEffect fx;
                fx.prepare (rate);
                auto left = input == 0 ? fxtest::sawChord (96000, rate) : fxtest::testNoise (96000, 0.5f), right = left;
                fxtest::run (fx, params.ctx, left, right);
                const auto image = fxtest::stereoImage (left, right, 48000);
                std::printf ("      %6.2f / %4.1f", image.correlation, image.monoLossDb);
            }
            std::printf ("\n");
        }
}
// The effect's gain (output level over input level) in each third-octave band of the saw chord.
std::vector<double> bandGains (int type, const std::function<void (fxtest::FxParams&)>& configure, float rate,
                               std::vector<double>* inputLevels = nullptr)
{
    fxtest::FxParams params (rate);
    params.switchOn ((FxType) type);
    params.ctx.tempo = 120.0f;
    configure (params);
    FxRack rack;
    rack.prepare (rate);
    const int n = (int) (3.0f * rate);
    const auto input = fxtest::sawChord (n, rate);
    auto left = input, right = input;
    fxtest::runRack (rack, left, right, params.ctx);
    const auto length = (size_t) (1.5f * rate);   // seconds 1 to 2.5
    auto gains = fxtest::thirdOctaveLevelsDb (left, (size_t) rate, length, rate);
    const auto in = fxtest::thirdOctaveLevelsDb (input, (size_t) rate, length, rate);
    for (size_t band = 0; band < gains.size(); ++band)
        gains[band] -= in[band];
    if (inputLevels != nullptr)
        *inputLevels = in;
    return gains;
}

// Each effect alone on the saw chord, at three rates: the largest difference of a third-octave
// band's gain between any two of them, and where.
void printRates()
{
    struct Case
    {
        std::string name;
        int type;
        std::function<void (fxtest::FxParams&)> configure;
    };
    std::vector<Case> cases;
    for (int type = 0; type < numFxTypes; ++type)
        cases.push_back ({ fxTypeId (type).toStdString(), type, [] (fxtest::FxParams&) {} });
    cases.push_back ({ "phaser, feedback 0.6, rate 0.08", (int) FxType::phaser,
                       [] (fxtest::FxParams& p) { p.set ("pha_feedback", 0.6f).set ("pha_rate", 0.08f); } });
    cases.push_back ({ "phaser, feedback 0.95", (int) FxType::phaser, [] (fxtest::FxParams& p) { p.set ("pha_feedback", 0.95f); } });
    cases.push_back ({ "distortion soft 0.28, mix 0.58", (int) FxType::distortion,
                       [] (fxtest::FxParams& p) { p.set ("dist_drive", 0.282f).set ("dist_mix", 0.581f); } });
    for (int mode : { 1, 2, 3, 4, 5 })
        cases.push_back ({ std::string ("distortion ") + modeNames[mode], (int) FxType::distortion,
                           [mode] (fxtest::FxParams& p) { p.set ("dist_mode", (float) mode); } });

    const float rates[] = { 44100.0f, 48000.0f, 96000.0f };
    std::printf ("\nEffects on a dense saw chord, at their defaults unless named: the largest difference\n"
                 "between 44.1, 48 and 96 kHz of the effect's gain (output over input) in any third-octave\n"
                 "band from 31.5 Hz to 12.5 kHz, and to 16 kHz with where (bands of the chord more than\n"
                 "60 dB below its loudest are left out)\n");
    for (const auto& c : cases)
    {
        std::vector<std::vector<double>> gains;
        std::vector<double> inputLevels;
        for (float rate : rates)
            gains.push_back (bandGains (c.type, c.configure, rate, rate == 48000.0f ? &inputLevels : nullptr));
        const double loudest = *std::max_element (inputLevels.begin(), inputLevels.end());
        double worst = 0.0, worstLow = 0.0;
        size_t worstBand = 0;
        for (size_t band = 0; band < inputLevels.size(); ++band)
            for (size_t a = 0; a < 3 && inputLevels[band] > loudest - 60.0; ++a)
                for (size_t b = a + 1; b < 3; ++b)
                {
                    const double apart = std::abs (gains[a][band] - gains[b][band]);
                    if (fxtest::thirdOctaveCentre (band) < 12600.0)
                        worstLow = std::max (worstLow, apart);
                    if (apart > worst)
                    {
                        worst = apart;
                        worstBand = band;
                    }
                }
        std::printf ("%-34s %5.2f dB to 12.5 kHz; %5.2f dB at %6.0f Hz (44.1 / 48 / 96: %6.2f %6.2f %6.2f)\n", c.name.c_str(),
                     worstLow, worst, fxtest::thirdOctaveCentre (worstBand), gains[0][worstBand], gains[1][worstBand],
                     gains[2][worstBand]);
    }
}
// The wet path's delay beyond the dry line's, in base-rate samples, at a few frequencies: the
// phase of the output of a quiet sine (drive 0, tone 20 kHz, mix 1) against the input delayed by
// the dry line, less the tone filter's analog phase.
void printLatency (int mode)
{
    for (float rate : { 44100.0f, 48000.0f, 96000.0f })
        for (double f : { 1000.0, 4000.0, 8000.0, 16000.0 })
        {
            fxtest::FxParams params (rate);
            params.set ("dist_mode", (float) mode).set ("dist_drive", 0.0f).set ("dist_mix", 1.0f).set ("dist_tone", 20000.0f);
            DistortionEffect fx;
            fx.prepare (rate);
            auto left = fxtest::testSine (16384, f, rate, 0.001f), right = left;
            fxtest::run (fx, params.ctx, left, right);
            std::complex<double> out, in;
            for (int i = 8192; i < 16384; ++i)
            {
                const auto e = std::polar (1.0, -juce::MathConstants<double>::twoPi * f * i / rate);
                out += (double) left[(size_t) i] * e;
                in += std::sin (juce::MathConstants<double>::twoPi * f * (i - DistortionEffect::latency) / rate) * e;
            }
            const double w = juce::MathConstants<double>::twoPi * f / rate;
            const double phase = std::arg (out / in) + std::atan (f / 20000.0);
            std::printf ("%6.0f Hz at %6.0f: wet later by %7.4f samples, gain %6.3f dB\n", f, (double) rate, -phase / w,
                         20.0 * std::log10 (std::abs (out / in) * std::sqrt (1.0 + f * f / 4.0e8)));
        }
}
const float bandRates[] = { 44100.0f, 48000.0f, 96000.0f };

// The engine's own saw (Basic Shapes, one voice, filter off) at a note, scaled to peak `amplitude`.
std::vector<float> engineSaw (int note, double rate, double amplitude)
{
    auto engine = std::make_unique<SynthEngine>();
    engine->prepare (rate);
    warpalias::Case plain;
    plain.mode = warpNone;
    warpalias::configure (*engine, plain);
    auto x = warpalias::renderNote (*engine, note, 0.3);
    const float top = fxtest::peak (x);
    for (auto& v : x)
        v = (float) (v * amplitude / std::max (top, 1.0e-9f));
    return x;
}

// The saw through one distortion setting, mix 1, tone 20 kHz: the alias figure of the output.
double distortedSawFigure (std::vector<float> input, int mode, float drive, double f0, float rate)
{
    constexpr int settle = 4096;
    const int length = (int) input.size() - settle;
    fxtest::FxParams params (rate);
    params.set ("dist_mode", (float) mode).set ("dist_drive", drive).set ("dist_mix", 1.0f).set ("dist_tone", 20000.0f);
    DistortionEffect fx;
    fx.prepare (rate);
    auto right = input;
    fxtest::run (fx, params.ctx, input, right);
    return fxtest::aliasFigureDb (input, settle, (size_t) length, rate, f0);
}

void printSawAlias()
{
    std::printf ("\nA saw of peak 0.5 into the distortion, mix 1, tone 20 kHz, MIDI 60-102: the strongest\n"
                 "non-harmonic component re the strongest harmonic (dB), the worst note; for an ideal\n"
                 "band-limited saw in (the distortion's own figure, target -60, rectify -40), for the\n"
                 "engine's saw in, and for the engine's saw alone\n");
    std::printf ("%-12s %6s %16s %16s %16s\n", "mode", "rate", "ideal saw in", "engine saw in", "engine saw");
    struct Setting { int mode; float drive; };
    const Setting settings[] { { 0, 0.5f }, { 0, 1.0f }, { 1, 0.5f }, { 1, 1.0f }, { 3, 0.5f }, { 3, 1.0f },
                               { 2, 0.5f }, { 2, 1.0f }, { 5, 0.5f }, { 5, 1.0f } };
    constexpr int length = 32768, settle = 4096;
    for (float rate : bandRates)
    {
        std::vector<std::vector<float>> engineInputs;
        double engineOwn = -300.0;
        int engineOwnNote = 0;
        for (int note = 60; note <= 102; ++note)
        {
            engineInputs.push_back (engineSaw (note, rate, 0.5));
            auto& x = engineInputs.back();
            x.insert (x.begin(), (size_t) settle, 0.0f);
            const double own = fxtest::aliasFigureDb (x, settle, length, rate, midiHz (note));
            if (own > engineOwn)
            {
                engineOwn = own;
                engineOwnNote = note;
            }
        }
        for (const auto& s : settings)
        {
            double ideal = -300.0, engine = -300.0;
            int idealNote = 0, engineNote = 0;
            for (int note = 60; note <= 102; ++note)
            {
                const double f0 = midiHz (note);
                const double a = distortedSawFigure (fxtest::bandLimitedSaw (settle + length, f0, rate, 0.5), s.mode, s.drive, f0, rate);
                const double b = distortedSawFigure (engineInputs[(size_t) (note - 60)], s.mode, s.drive, f0, rate);
                if (a > ideal)
                {
                    ideal = a;
                    idealNote = note;
                }
                if (b > engine)
                {
                    engine = b;
                    engineNote = note;
                }
            }
            char name[32];
            std::snprintf (name, sizeof name, "%s %.1f", modeNames[s.mode], (double) s.drive);
            std::printf ("%-12s %6.1f %8.1f (%3d) %8.1f (%3d) %8.1f (%3d)\n", name, rate / 1000.0, ideal, idealNote, engine,
                         engineNote, engineOwn, engineOwnNote);
        }
    }
}

void printSwitching()
{
    std::printf ("\nEffects with a delayed dry path switched on and off mid-note, a sine of amplitude 0.5 at\n"
                 "431 Hz and 97 Hz: the largest step in the 200 ms after the switch over the wave's own\n"
                 "largest step (dB; 0 or below is none beyond it) and the longest silence (ms)\n");
    std::printf ("%-28s %6s %22s %22s\n", "effect", "rate", "on: step dB / gap ms", "off: step dB / gap ms");
    struct Case
    {
        std::string name;
        FxType type;
        std::function<void (fxtest::FxParams&)> configure;
    };
    const Case cases[] {
        { "distortion soft, mix 0", FxType::distortion, [] (fxtest::FxParams& p) { p.set ("dist_mix", 0.0f); } },
        { "distortion soft, mix 0.5", FxType::distortion, [] (fxtest::FxParams& p) { p.set ("dist_mix", 0.5f); } },
        { "distortion hard, mix 0.5", FxType::distortion, [] (fxtest::FxParams& p) { p.set ("dist_mode", 1.0f).set ("dist_mix", 0.5f); } },
        { "phaser still, mix 0", FxType::phaser, [] (fxtest::FxParams& p) { p.set ("pha_depth", 0.0f).set ("pha_mix", 0.0f); } },
        { "phaser still, mix 0.5", FxType::phaser, [] (fxtest::FxParams& p) { p.set ("pha_depth", 0.0f).set ("pha_mix", 0.5f); } },
    };
    for (const auto& c : cases)
        for (float rate : bandRates)
        {
            fxtest::SwitchFigure on, off;
            for (double hz : { 431.0, 97.0 })
            {
                const auto a = fxtest::switchFigure (c.type, c.configure, hz, rate, true);
                const auto b = fxtest::switchFigure (c.type, c.configure, hz, rate, false);
                on.stepDb = std::max (on.stepDb, a.stepDb);
                on.gapMs = std::max (on.gapMs, a.gapMs);
                off.stepDb = std::max (off.stepDb, b.stepDb);
                off.gapMs = std::max (off.gapMs, b.gapMs);
            }
            std::printf ("%-28s %6.1f %13.1f / %5.2f %13.1f / %5.2f\n", c.name.c_str(), rate / 1000.0, on.stepDb, on.gapMs,
                         off.stepDb, off.gapMs);
        }
}

// Where the comb filter (a voice filter) and the resonator ring, in cents from where they should,
// at resonance 0.5 and 0.9 (the resonator's decay), 55 Hz to 1760 Hz, at the three rates.
void printTuning()
{
    std::printf ("\nComb filter and resonator tuning: the resonance peak re the cutoff or note, in cents\n"
                 "(target within +-1.5), the worst over 55-1760 Hz in whole-tone steps\n");
    std::printf ("%-22s %6s %24s\n", "", "rate", "worst (at Hz)");
    for (float resonance : { 0.5f, 0.9f })
        for (int which = 0; which < 2; ++which)
            for (float rate : bandRates)
            {
                double worst = 0.0, worstHz = 0.0;
                for (int note = 33; note <= 93; note += 2)
                {
                    const double hz = midiHz (note);
                    std::vector<float> h ((size_t) (rate / 2));
                    if (which == 0)
                    {
                        VoiceFilter f;
                        f.prepare (rate);
                        f.setCoefficients (VoiceFilter::comb, (float) hz, resonance, 0.0f, rate);
                        for (size_t i = 0; i < h.size(); ++i)
                        {
                            h[i] = f.process (0, i == 0 ? 1e-3f : 0.0f);
                            f.process (1, 0.0f);
                        }
                    }
                    else
                    {
                        ResonatorEffect res;
                        res.prepare (rate);
                        fxtest::FxParams params (rate);
                        params.set ("res_decay", resonance).set ("res_spread", 0.0f).set ("res_mix", 1.0f).hold ({ note });
                        h[0] = 1e-3f;
                        auto right = h;
                        fxtest::run (res, params.ctx, h, right);
                    }
                    const double cents = resonance::cents (resonance::peakHz (h, hz, rate, 60.0), hz);
                    if (std::abs (cents) > std::abs (worst))
                    {
                        worst = cents;
                        worstHz = hz;
                    }
                }
                char name[40];
                std::snprintf (name, sizeof name, "%s %.1f", which == 0 ? "comb, resonance" : "resonator, decay", (double) resonance);
                std::printf ("%-22s %6.1f %+12.2f (%6.0f Hz)\n", name, rate / 1000.0, worst, worstHz);
            }
}
} // namespace

int main (int argc, char** argv)
{
    std::setvbuf (stdout, nullptr, _IOLBF, 0);   // each figure as soon as it is measured
    const std::string what = argc > 1 ? argv[1] : "all";
    if (what == "alias" || what == "all")
        printAlias();
    if (what == "reverb" || what == "all")
        printReverb();
    if (what == "rates" || what == "all")
        printRates();
    if (what == "saw" || what == "all")
        printSawAlias();
    if (what == "switch" || what == "all")
        printSwitching();
    if (what == "tuning" || what == "all")
        printTuning();
    if (what == "latency")
        printLatency (argc > 2 ? std::atoi (argv[2]) : 0);
    if (what == "peaks" && argc > 3)
        printPeaks (std::atoi (argv[2]), std::atoi (argv[3]));
    return 0;
}

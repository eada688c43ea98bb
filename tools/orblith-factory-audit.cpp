// Measures the factory preset set as the app plays it, and prints the worst presets and how many
// miss each target:
//   orblith-factory-audit [--presets DIR] [--jobs N] [--worst N] [--csv FILE] [--top-band HZ]
// Every preset (resources/presets/<genre>/<name>.svpreset, or below DIR) is loaded as the app loads
// a document (missing or unknown values at their defaults) into a private engine and played as
// the factory levelling plays it: its category's played chord or note at full velocity, held two
// seconds, then one second of tail, in blocks of 256 samples. From those renders:
// - peak: the highest sample at 120 BPM (the app without a host) and at 124 BPM, 48 kHz;
// - DC: the mean of each channel over the held part (0.5 s to the release) re the RMS of the louder of
//   the held part and the whole note, worst channel;
// - correlation of left and right over the whole render, and the mono loss: the level of the
//   stereo pair (mean power of both channels) minus that of their mid (L + R) / 2;
// - rates: the power in each third-octave band (20 Hz .. 16 kHz) at 44.1, 48 and 96 kHz, 120 BPM;
//   the largest difference in any band within 30 dB of the preset's loudest band (and, apart, within
//   60 dB, where aliasing that differs between the rates shows, and within 30 dB up to 8 kHz, below
//   the top octave where the voice filters' response bends near 44.1 kHz's Nyquist frequency);
// - duplicates: presets whose 48 kHz renders at 120 BPM are identical sample for sample;
// - reverb alone: for each preset with its reverb on, that reverb (its size, decay, damping and
//   pre-delay; mix 1, width 1) on a dense saw chord at 48 kHz, the correlation and mono loss of its
//   second second, where the tail has built up: what the reverb itself does to the stereo image.
// Work is spread over threads preset by preset; each preset is measured alone, so the figures do
// not depend on the thread count.

#include "core/Parameters.h"
#include "core/engine/SynthEngine.h"
#include "core/wavetable/Fft.h"
#include "generator/AuditionPattern.h"
#include "generator/FactoryLevelling.h"
#include "presets/DocumentInput.h"
#include "tests/support/EffectHarness.h"
#include "tests/support/SawChord.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace
{
constexpr int blockSize = 256;
constexpr double heldFrom = 0.5;                // seconds: the attack is over
// Bands this far below the preset's loudest band are not compared: those that carry the sound,
// and (a second figure) also those where aliasing lies well below it.
constexpr float bandFloorDb = 30.0f;
constexpr float deepBandFloorDb = 60.0f;

// The targets the set is measured against.
constexpr float peakTargetDb = -1.0f;
constexpr float dcTargetDb = -40.0f;
constexpr float monoLossTargetDb = 3.0f;
constexpr float rateTargetDb = 1.5f;

std::string fixed (double value, int decimals = 1)
{
    char text[32];
    std::snprintf (text, sizeof (text), "%.*f", decimals, value);
    return text;
}

struct Preset
{
    std::string path;       // "<genre>/<name>"
    std::string category;
    std::vector<float> values;   // every parameter, in table order
};

struct Render
{
    std::vector<float> left, right;
    int releaseSample = 0;
};

struct Figures
{
    bool finite = true;
    float peak120 = -120.0f, peak124 = -120.0f;
    float dc = -120.0f;
    float correlation = 1.0f;
    float monoLoss = 0.0f;
    float rateDifference = 0.0f, deepRateDifference = 0.0f;
    float rateBandHz = 0.0f, deepRateBandHz = 0.0f;
    float lowRateDifference = 0.0f, lowRateBandHz = 0.0f;
    std::uint64_t digest = 0;
    bool reverb = false;
    float reverbCorrelation = 1.0f, reverbMonoLoss = 0.0f;
};

std::vector<Preset> readPresets (const juce::File& folder, std::string& error)
{
    std::vector<Preset> presets;
    auto files = folder.findChildFiles (juce::File::findFiles, true, "*.svpreset");
    std::sort (files.begin(), files.end(), [&] (const juce::File& a, const juce::File& b)
               { return a.getRelativePathFrom (folder) < b.getRelativePathFrom (folder); });
    for (const auto& file : files)
    {
        const auto document = juce::JSON::parse (file.loadFileAsString());
        if (! document.isObject())
        {
            error = "cannot read " + file.getFullPathName().toStdString();
            return {};
        }
        Preset preset;
        preset.path = file.getParentDirectory().getFileName().toStdString() + "/" + file.getFileNameWithoutExtension().toStdString();
        preset.category = document["category"].toString().toStdString();
        const auto params = document["params"];
        for (const auto& info : parameterTable())
            preset.values.push_back (documentParamValue (info, params));
        presets.push_back (std::move (preset));
    }
    return presets;
}

Render play (const Preset& preset, double rate, float tempo)
{
    auto engine = std::make_unique<SynthEngine>();
    // The master first, so the output gain starts at it instead of gliding there.
    engine->setParam (ParamIndex::master, preset.values[ParamIndex::master]);
    engine->prepare (rate);
    for (int i = 0; i < numParameters; ++i)
        engine->setParam (i, preset.values[(size_t) i]);
    engine->tempo = tempo;

    const auto pattern = sv::playedCheckPattern (preset.category);
    const int total = sv::patternRenderLength (pattern, rate);
    Render render;
    render.left.assign ((size_t) total, 0.0f);
    render.right.assign ((size_t) total, 0.0f);
    render.releaseSample = (int) ((pattern.front().start + pattern.front().length) * rate);
    sv::playPatternInBlocks (
        pattern, rate, total, blockSize, [&] (int note) { engine->noteOn (note, sv::factoryPlayedVelocity); },
        [&] (int note) { engine->noteOff (note); },
        [&] (int start, int n) { engine->render (render.left.data() + start, render.right.data() + start, n); });
    return render;
}

bool allFinite (const Render& render)
{
    const auto finite = [] (float x) { return std::isfinite (x); };
    return std::all_of (render.left.begin(), render.left.end(), finite) && std::all_of (render.right.begin(), render.right.end(), finite);
}

float peakDb (const Render& render)
{
    float peak = 0.0f;
    for (size_t i = 0; i < render.left.size(); ++i)
        peak = std::max ({ peak, std::abs (render.left[i]), std::abs (render.right[i]) });
    return sv::peakDecibels (peak);
}

float decibels (double power)
{
    return power > 1e-24 ? (float) (10.0 * std::log10 (power)) : -240.0f;
}

// The worse channel's mean over the held part, re the RMS of the louder of the held part and the
// whole note (onset to release). A pluck that has died away by the held part leaves only the DC
// blockers' own decay there, a subsonic tail 40 dB and more below what was heard: re the held
// part alone it would read as a large offset.
float dcDb (const Render& render, double rate)
{
    const size_t from = (size_t) (heldFrom * rate);
    const size_t to = std::min ((size_t) render.releaseSample, render.left.size());
    if (to <= from)
        return -120.0f;
    float worst = -120.0f;
    for (const auto* channel : { &render.left, &render.right })
    {
        double sum = 0.0, squares = 0.0, noteSquares = 0.0;
        for (size_t i = 0; i < to; ++i)
        {
            const double x = (*channel)[i];
            noteSquares += x * x;
            if (i >= from)
            {
                sum += x;
                squares += x * x;
            }
        }
        const double n = (double) (to - from);
        const double power = std::max (squares / n, noteSquares / (double) to);
        if (power <= 0.0)
            continue;
        worst = std::max (worst, decibels ((sum / n) * (sum / n) / power));
    }
    return worst;
}

// Correlation of left and right from `from` on, and the mono loss: the mean power of both channels
// over that of their mid (L + R) / 2. Silence in either channel leaves both at { 1, 0 }.
std::pair<float, float> correlationAndMonoLoss (const std::vector<float>& left, const std::vector<float>& right, size_t from = 0)
{
    double ll = 0.0, rr = 0.0, lr = 0.0;
    for (size_t i = from; i < left.size(); ++i)
    {
        ll += (double) left[i] * left[i];
        rr += (double) right[i] * right[i];
        lr += (double) left[i] * right[i];
    }
    if (ll <= 0.0 || rr <= 0.0)
        return { 1.0f, 0.0f };
    // Mid power: ((L + R) / 2)^2 summed is (ll + rr + 2 lr) / 4.
    return { (float) (lr / std::sqrt (ll * rr)), decibels ((ll + rr) / 2.0) - decibels ((ll + rr + 2.0 * lr) / 4.0) };
}

void stereoFigures (const Render& render, Figures& figures)
{
    std::tie (figures.correlation, figures.monoLoss) = correlationAndMonoLoss (render.left, render.right);
}

// The preset's reverb alone, fully wet and at full width, on the saw chord: its own stereo image,
// apart from what the voices and the other effects bring.
void reverbFigures (const Preset& preset, Figures& figures)
{
    constexpr float rate = 48000.0f;
    // The values as the engine holds them, clamped to their ranges.
    auto engine = std::make_unique<SynthEngine>();
    for (int i = 0; i < numParameters; ++i)
        engine->setParam (i, preset.values[(size_t) i]);
    const auto value = [&] (const char* id) { return engine->param (parameterIndexOf (id)); };
    if (value ("rev_on") <= 0.5f)
        return;
    fxtest::FxParams params (rate);
    for (const char* id : { "rev_size", "rev_decay", "rev_damp", "rev_predelay" })
        params.set (id, value (id));
    params.set ("rev_mix", 1.0f).set ("rev_width", 1.0f);
    ReverbEffect reverb;
    reverb.prepare (rate);
    auto left = fxtest::sawChord (2 * (int) rate, rate), right = left;
    fxtest::run (reverb, params.ctx, left, right);
    figures.reverb = true;
    std::tie (figures.reverbCorrelation, figures.reverbMonoLoss) = correlationAndMonoLoss (left, right, (size_t) rate);
}

// The third-octave bands compared: centres from 20 Hz up to this (16 kHz: the last band below
// 20 kHz that every rate holds); --top-band lowers it.
double topBandHz = 16000.0;
// The top octave is the hardest to keep alike: near the Nyquist frequency of 44.1 kHz the voice
// filters' bilinear design bends their response (a low-pass is 8-10 dB lower at 16 kHz than at
// 96 kHz). A second row leaves it out: the bands up to 8 kHz (its band ends at 9 kHz).
constexpr double belowTopOctaveHz = 8000.0;

std::vector<double> bandCentres()
{
    std::vector<double> centres;
    for (int k = -17; 1000.0 * std::pow (2.0, k / 3.0) <= topBandHz * 1.01; ++k)
        centres.push_back (1000.0 * std::pow (2.0, k / 3.0));
    return centres;
}

// Mean power of both channels in each band, in dB: the same for one sound at any rate.
std::vector<float> bandLevels (const Render& render, double rate)
{
    size_t n = 1;
    while (n < render.left.size())
        n <<= 1;
    // Left as the real part, right as the imaginary part: one transform gives both spectra.
    std::vector<std::complex<double>> z (n);
    for (size_t i = 0; i < render.left.size(); ++i)
        z[i] = { render.left[i], render.right[i] };
    fft (z, false);

    const auto centres = bandCentres();
    std::vector<float> levels;
    const double length = (double) render.left.size();
    for (const double centre : centres)
    {
        const double low = centre * std::pow (2.0, -1.0 / 6.0), high = centre * std::pow (2.0, 1.0 / 6.0);
        double power = 0.0;
        for (auto k = (size_t) std::ceil (low * (double) n / rate); k < n / 2 && (double) k * rate / (double) n < high; ++k)
        {
            // |L_k|^2 + |R_k|^2 from the packed transform.
            const auto a = z[k], b = std::conj (z[(n - k) % n]);
            power += (std::norm (a) + std::norm (b)) / 2.0;
        }
        // One-sided power per channel, per sample of the render.
        levels.push_back (decibels (2.0 * power / ((double) n * length) / 2.0));
    }
    return levels;
}

// The largest difference between the rates in any band up to maxHz within floorDb of the loudest
// band.
std::pair<float, float> largestBandDifference (const std::vector<std::vector<float>>& atRates, float floorDb,
                                               double maxHz = 1.0e9)
{
    const auto centres = bandCentres();
    float loudest = -240.0f;
    for (const auto& levels : atRates)
        loudest = std::max (loudest, *std::max_element (levels.begin(), levels.end()));
    std::pair<float, float> largest { 0.0f, 0.0f };
    for (size_t band = 0; band < centres.size(); ++band)
    {
        float low = 1e9f, high = -1e9f;
        for (const auto& levels : atRates)
        {
            low = std::min (low, levels[band]);
            high = std::max (high, levels[band]);
        }
        if (high >= loudest - floorDb && high - low > largest.first && centres[band] <= maxHz * 1.01)
            largest = { high - low, (float) centres[band] };
    }
    return largest;
}

void rateFigures (const std::vector<std::vector<float>>& atRates, Figures& figures)
{
    std::tie (figures.rateDifference, figures.rateBandHz) = largestBandDifference (atRates, bandFloorDb);
    std::tie (figures.deepRateDifference, figures.deepRateBandHz) = largestBandDifference (atRates, deepBandFloorDb);
    std::tie (figures.lowRateDifference, figures.lowRateBandHz) = largestBandDifference (atRates, bandFloorDb, belowTopOctaveHz);
}

std::uint64_t digestOf (const Render& render)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const auto* channel : { &render.left, &render.right })
    {
        const auto* bytes = reinterpret_cast<const unsigned char*> (channel->data());
        for (size_t i = 0; i < channel->size() * sizeof (float); ++i)
            hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    return hash;
}

Figures measure (const Preset& preset)
{
    Figures figures;
    const auto at120 = play (preset, 48000.0, 120.0f);
    const auto at124 = play (preset, 48000.0, 124.0f);
    const auto at44 = play (preset, 44100.0, 120.0f);
    const auto at96 = play (preset, 96000.0, 120.0f);
    figures.finite = allFinite (at120) && allFinite (at124) && allFinite (at44) && allFinite (at96);
    if (! figures.finite)
        return figures;
    figures.peak120 = peakDb (at120);
    figures.peak124 = peakDb (at124);
    figures.dc = dcDb (at120, 48000.0);
    stereoFigures (at120, figures);
    rateFigures ({ bandLevels (at44, 44100.0), bandLevels (at120, 48000.0), bandLevels (at96, 96000.0) }, figures);
    figures.digest = digestOf (at120);
    reverbFigures (preset, figures);
    return figures;
}

struct Check
{
    std::string what, target;
    std::function<float (const Figures&)> figure;
    bool higherIsWorse;
    std::function<bool (const Figures&)> misses;
    std::function<std::string (const Figures&)> detail;
};

int usage (const std::string& problem)
{
    std::cerr << "orblith-factory-audit: " << problem << "\n"
              << "usage: orblith-factory-audit [--presets DIR] [--jobs N] [--worst N] [--csv FILE] [--top-band HZ]\n";
    return 2;
}
} // namespace

int main (int argc, char** argv)
{
    auto folder = juce::File (ORBLITH_SOURCE_DIR).getChildFile ("resources/presets");
    int jobs = (int) std::max (1u, std::thread::hardware_concurrency());
    int worst = 5;
    juce::File csv;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg != "--presets" && arg != "--jobs" && arg != "--worst" && arg != "--csv" && arg != "--top-band")
            return usage ("unknown argument \"" + arg + "\"");
        if (i + 1 >= argc)
            return usage (arg + " needs a value");
        const juce::String value (argv[++i]);
        if (arg == "--presets")
            folder = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        else if (arg == "--csv")
            csv = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        else if (arg == "--top-band")
        {
            topBandHz = value.getDoubleValue();
            if (! value.containsOnly ("0123456789.") || ! (topBandHz >= 100.0 && topBandHz <= 16000.0))
                return usage ("--top-band needs a frequency from 100 to 16000 Hz, not \"" + value.toStdString() + "\"");
        }
        else if (value.isEmpty() || ! value.containsOnly ("0123456789") || value.length() > 4 || value.getIntValue() < 1)
            return usage (arg + " needs a count from 1, not \"" + value.toStdString() + "\"");
        else
            (arg == "--jobs" ? jobs : worst) = value.getIntValue();
    }

    std::string error;
    const auto presets = readPresets (folder, error);
    if (! error.empty() || presets.empty())
    {
        std::cerr << "orblith-factory-audit: " << (error.empty() ? "no presets below " + folder.getFullPathName().toStdString() : error) << "\n";
        return 1;
    }
    std::cout << "Measuring " << presets.size() << " presets from " << folder.getFullPathName() << " on " << jobs << " threads"
              << std::endl;

    const auto started = std::chrono::steady_clock::now();
    std::vector<Figures> figures (presets.size());
    std::atomic<size_t> next { 0 };
    auto worker = [&]
    {
        for (size_t i = next++; i < presets.size(); i = next++)
            figures[i] = measure (presets[i]);
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < std::min (jobs, (int) presets.size()); ++t)
        pool.emplace_back (worker);
    worker();
    for (auto& thread : pool)
        thread.join();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;

    const std::vector<Check> checks {
        { "peak at 120 BPM (dBFS)", "<= " + fixed (peakTargetDb), [] (const Figures& f) { return f.peak120; }, true,
          [] (const Figures& f) { return f.peak120 > peakTargetDb; }, nullptr },
        { "peak at 124 BPM (dBFS)", "<= " + fixed (peakTargetDb), [] (const Figures& f) { return f.peak124; }, true,
          [] (const Figures& f) { return f.peak124 > peakTargetDb; }, nullptr },
        { "DC in the held part re RMS (dB)", "<= " + fixed (dcTargetDb), [] (const Figures& f) { return f.dc; }, true,
          [] (const Figures& f) { return f.dc > dcTargetDb; }, nullptr },
        { "left/right correlation", ">= 0", [] (const Figures& f) { return f.correlation; }, false,
          [] (const Figures& f) { return f.correlation < 0.0f; }, nullptr },
        { "loss summed to mono (dB)", "<= " + fixed (monoLossTargetDb), [] (const Figures& f) { return f.monoLoss; }, true,
          [] (const Figures& f) { return f.monoLoss > monoLossTargetDb; }, nullptr },
        { "third-octave band apart at 44.1/48/96 kHz (dB)", "<= " + fixed (rateTargetDb),
          [] (const Figures& f) { return f.rateDifference; }, true, [] (const Figures& f) { return f.rateDifference > rateTargetDb; },
          [] (const Figures& f) { return " at " + fixed (f.rateBandHz, 0) + " Hz"; } },
        { "  the same, bands within 60 dB of the loudest", "<= " + fixed (rateTargetDb),
          [] (const Figures& f) { return f.deepRateDifference; }, true, [] (const Figures& f) { return f.deepRateDifference > rateTargetDb; },
          [] (const Figures& f) { return " at " + fixed (f.deepRateBandHz, 0) + " Hz"; } },
        { "  the same, bands up to 8 kHz (below the top octave)", "<= " + fixed (rateTargetDb),
          [] (const Figures& f) { return f.lowRateDifference; }, true, [] (const Figures& f) { return f.lowRateDifference > rateTargetDb; },
          [] (const Figures& f) { return " at " + fixed (f.lowRateBandHz, 0) + " Hz"; } },
    };

    std::vector<size_t> measured;
    int notFinite = 0;
    for (size_t i = 0; i < presets.size(); ++i)
    {
        if (figures[i].finite)
            measured.push_back (i);
        else
        {
            ++notFinite;
            std::cout << "NOT FINITE: " << presets[i].path << "\n";
        }
    }

    std::cout << "\n" << juce::String ("what").paddedRight (' ', 48) << juce::String ("target").paddedRight (' ', 10)
              << juce::String ("missed").paddedRight (' ', 8) << "worst\n";
    const auto report = [&] (const Check& check, const std::vector<size_t>& among)
    {
        auto order = among;
        std::stable_sort (order.begin(), order.end(), [&] (size_t a, size_t b)
                          { return check.higherIsWorse ? check.figure (figures[a]) > check.figure (figures[b])
                                                       : check.figure (figures[a]) < check.figure (figures[b]); });
        int missed = 0;
        for (const size_t i : among)
            missed += check.misses (figures[i]) ? 1 : 0;
        std::cout << juce::String (check.what).paddedRight (' ', 48) << juce::String (check.target).paddedRight (' ', 10)
                  << juce::String (missed).paddedRight (' ', 8);
        for (int w = 0; w < worst && w < (int) order.size(); ++w)
        {
            const auto& f = figures[order[(size_t) w]];
            std::cout << (w == 0 ? "" : juce::String ("\n").paddedRight (' ', 67)) << fixed (check.figure (f), 2)
                      << (check.detail ? check.detail (f) : std::string()) << "  " << presets[order[(size_t) w]].path;
        }
        std::cout << "\n";
    };
    for (const auto& check : checks)
        report (check, measured);

    // Identical renders, grouped in set order.
    std::map<std::uint64_t, std::vector<size_t>> byDigest;
    for (const size_t i : measured)
        byDigest[figures[i].digest].push_back (i);
    std::vector<std::vector<size_t>> groups;
    for (const auto& [digest, members] : byDigest)
        if (members.size() > 1)
            groups.push_back (members);
    std::sort (groups.begin(), groups.end());
    std::cout << juce::String ("presets that render identically (groups)").paddedRight (' ', 48) << juce::String ("none").paddedRight (' ', 10)
              << juce::String ((int) groups.size()).paddedRight (' ', 8);
    for (size_t g = 0; g < groups.size(); ++g)
    {
        std::cout << (g == 0 ? "" : juce::String ("\n").paddedRight (' ', 67));
        for (size_t m = 0; m < groups[g].size(); ++m)
            std::cout << (m == 0 ? "" : " = ") << presets[groups[g][m]].path;
    }
    std::cout << "\n";

    // The reverb alone, over the presets that have it on.
    std::vector<size_t> withReverb;
    double reverbCorrelationSum = 0.0, reverbLossSum = 0.0;
    for (const size_t i : measured)
        if (figures[i].reverb)
        {
            withReverb.push_back (i);
            reverbCorrelationSum += figures[i].reverbCorrelation;
            reverbLossSum += figures[i].reverbMonoLoss;
        }
    const double reverbCount = (double) std::max<size_t> (1, withReverb.size());
    std::cout << "\nreverb alone on a saw chord, " << withReverb.size() << " presets with it on (mean correlation "
              << fixed (reverbCorrelationSum / reverbCount, 2) << ", mean mono loss " << fixed (reverbLossSum / reverbCount, 2) << " dB):\n";
    report ({ "reverb alone: left/right correlation", ">= 0", [] (const Figures& f) { return f.reverbCorrelation; }, false,
              [] (const Figures& f) { return f.reverbCorrelation < 0.0f; }, nullptr },
            withReverb);
    report ({ "reverb alone: loss summed to mono (dB)", "<= " + fixed (monoLossTargetDb), [] (const Figures& f) { return f.reverbMonoLoss; },
              true, [] (const Figures& f) { return f.reverbMonoLoss > monoLossTargetDb; }, nullptr },
            withReverb);

    int aboveMinus30Dc = 0;
    for (const size_t i : measured)
        aboveMinus30Dc += figures[i].dc > -30.0f ? 1 : 0;
    std::cout << "\n" << notFinite << " renders not finite; " << aboveMinus30Dc << " presets with DC above -30 dB re RMS; "
              << fixed (took.count()) << " s on " << jobs << " threads" << std::endl;

    if (csv != juce::File())
    {
        juce::String text ("preset,category,peak120,peak124,dc,correlation,monoloss,rate_difference,rate_band_hz,rate_difference_60,rate_band_hz_60,rate_difference_8k,rate_band_hz_8k,digest,reverb_correlation,reverb_monoloss\n");
        for (size_t i = 0; i < presets.size(); ++i)
        {
            const auto& f = figures[i];
            text << "\"" << presets[i].path << "\"," << presets[i].category << "," << fixed (f.peak120, 3) << "," << fixed (f.peak124, 3)
                 << "," << fixed (f.dc, 2) << "," << fixed (f.correlation, 4) << "," << fixed (f.monoLoss, 3) << ","
                 << fixed (f.rateDifference, 3) << "," << fixed (f.rateBandHz, 0) << "," << fixed (f.deepRateDifference, 3) << ","
                 << fixed (f.deepRateBandHz, 0) << "," << fixed (f.lowRateDifference, 3) << "," << fixed (f.lowRateBandHz, 0) << ","
                 << juce::String::toHexString ((juce::int64) f.digest) << ","
                 << (f.reverb ? fixed (f.reverbCorrelation, 4) : std::string()) << "," << (f.reverb ? fixed (f.reverbMonoLoss, 3) : std::string())
                 << "\n";
        }
        if (! csv.replaceWithText (text))
        {
            std::cerr << "orblith-factory-audit: cannot write " << csv.getFullPathName() << "\n";
            return 1;
        }
    }
    return notFinite == 0 ? 0 : 1;
}

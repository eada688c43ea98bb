// Plays every factory preset as the app does (loaded into the processor, a C major chord C3 E3 G3
// C4 held for three seconds at 120 BPM, blocks of 256 at 48 kHz) and measures the held part,
// seconds 1 to 3: the DC of each channel re its RMS (the worse channel), the left/right
// correlation and the loss when summed to mono. Then, for each preset with its reverb on, that
// reverb alone (its size, decay, damping and pre-delay; mix 1, width 1) on a dense saw chord:
// correlation and mono loss of its second second.
//   orblith-factory-image [--list FILE.tsv]
// Prints a summary; --list writes one line per preset.

#include "processor/SylvorProcessor.h"
#include "tests/support/EffectHarness.h"
#include "tests/support/SawChord.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Results for one preset. Until measured, the defaults stand for nothing found: DC at -200 dB,
// correlation 1 and no mono loss. The list file writes these defaults for silent presets.
struct Image
{
    std::string name;
    // monoLossDb is 10 log10 of the mean channel power over the power of (L+R)/2. Identical
    // channels give 0 dB, uncorrelated channels of equal level give about 3 dB, and opposite
    // channels give a mono power of 0, which is clamped to 1e-30.
    double dcDb = -200.0, correlation = 1.0, monoLossDb = 0.0;
    bool silent = false;
    // Set only when the preset's rev_on exceeds 0.5; otherwise the two reverb fields keep their
    // defaults and the list writes 0 for them.
    bool reverb = false;
    double reverbCorrelation = 1.0, reverbMonoLossDb = 0.0;
};

// The mean under a Hann window: a lingering offset, with the partials kept out.
double windowedMean (const std::vector<float>& x, size_t from, size_t to)
{
    // The weights are divided out, so a constant input c returns exactly c. The range must hold at
    // least one sample (from < to).
    double sum = 0.0, weights = 0.0;
    const double n = (double) (to - from);
    for (size_t i = from; i < to; ++i)
    {
        // The +0.5 centres each weight within its sample, so no weight is zero, even at the ends.
        const double w = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * ((double) (i - from) + 0.5) / n);
        sum += w * x[i];
        weights += w;
    }
    return sum / weights;
}

Image measure (const juce::File& file)
{
    Image image;
    // A preset Glass.svpreset in a folder Pads is named "Pads/Glass".
    image.name = (file.getParentDirectory().getFileName() + "/" + file.getFileNameWithoutExtension()).toStdString();
    SylvorProcessor processor;
    // A preset that fails to load is marked silent, is not rendered and is left out of the
    // summary.
    if (! processor.loadJson (file.loadFileAsString()))
    {
        image.silent = true;
        return image;
    }
    constexpr double rate = 48000.0;
    // total is 144000 samples (3 s). from skips the first second, so the attack is excluded.
    // 144000 / 256 = 562.5, so the last block holds 128 samples, via the std::min below.
    constexpr int block = 256, total = 3 * 48000, from = 48000;
    // No input channels and two outputs: the processor only generates sound.
    processor.setPlayConfigDetails (0, 2, rate, block);
    processor.prepareToPlay (rate, block);
    processor.engine.tempo = 120.0f;
    std::vector<float> left ((size_t) total), right ((size_t) total);
    juce::MidiBuffer midi;
    for (int pos = 0; pos < total; pos += block)
    {
        midi.clear();
        // All four notes start at offset 0 of the first block with velocity 102 and are never
        // released, so they are held through the whole render.
        if (pos == 0)
            for (int note : { 48, 52, 55, 60 })
                midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 102), 0);
        // The buffer wraps the vectors' own memory, so processBlock writes its output straight
        // into left and right.
        float* channels[] { left.data() + pos, right.data() + pos };
        juce::AudioBuffer<float> buffer (channels, 2, std::min (block, total - pos));
        processor.processBlock (buffer, midi);
    }
    // The values the engine plays with, once the processor has pushed them.
    const auto value = [&] (const char* id) { return processor.engine.paramValues[parameterIndexOf (id)]; };
    // The reverb is measured apart from the chord render, with the preset's room settings but mix
    // and width forced to 1.
    if (value ("rev_on") > 0.5f)
    {
        fxtest::FxParams params ((float) rate);
        for (const char* id : { "rev_size", "rev_decay", "rev_damp", "rev_predelay" })
            params.set (id, value (id));
        params.set ("rev_mix", 1.0f).set ("rev_width", 1.0f);
        ReverbEffect reverb;
        reverb.prepare ((float) rate);
        // 96000 samples (2 s). Both channels get the same chord, so any decorrelation comes from
        // the reverb.
        auto wetLeft = fxtest::sawChord (2 * 48000, (float) rate), wetRight = wetLeft;
        fxtest::run (reverb, params.ctx, wetLeft, wetRight);
        double ll = 0.0, rr = 0.0, lr = 0.0, mono = 0.0;
        for (size_t i = 48000; i < wetLeft.size(); ++i)
        {
            ll += (double) wetLeft[i] * wetLeft[i];
            rr += (double) wetRight[i] * wetRight[i];
            lr += (double) wetLeft[i] * wetRight[i];
            const double m = 0.5 * ((double) wetLeft[i] + wetRight[i]);
            mono += m * m;
        }
        image.reverb = true;
        // This is set before the silence check below, so a preset that is silent on its chord can
        // still count in the reverb summary.
        image.reverbCorrelation = lr / std::sqrt (ll * rr);
        image.reverbMonoLossDb = 10.0 * std::log10 (0.5 * (ll + rr) / std::max (mono, 1e-30));
    }
    double ll = 0.0, rr = 0.0, lr = 0.0, mono = 0.0;
    for (size_t i = from; i < (size_t) total; ++i)
    {
        ll += (double) left[i] * left[i];
        rr += (double) right[i] * right[i];
        lr += (double) left[i] * right[i];
        const double m = 0.5 * ((double) left[i] + right[i]);
        mono += m * m;
    }
    // n is 96000, the number of held samples measured.
    const double n = (double) (total - from);
    // Silent when either channel's mean power is under 1e-12, that is an RMS under 1e-6 (-120 dB).
    if (ll < 1e-12 * n || rr < 1e-12 * n)
    {
        image.silent = true;
        return image;
    }
    // DC is the windowed mean over RMS: an RMS of 0.1 with a mean of 0.001 gives 0.01, which is
    // -40 dB.
    const double dcLeft = std::abs (windowedMean (left, from, (size_t) total)) / std::sqrt (ll / n);
    const double dcRight = std::abs (windowedMean (right, from, (size_t) total)) / std::sqrt (rr / n);
    // The 1e-12 keeps the logarithm finite when both means are 0, flooring the figure at -240 dB.
    image.dcDb = 20.0 * std::log10 (std::max (dcLeft, dcRight) + 1e-12);
    image.correlation = lr / std::sqrt (ll * rr);
    image.monoLossDb = 10.0 * std::log10 (0.5 * (ll + rr) / std::max (mono, 1e-30));
    return image;
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceInit;
    // The processor may look at the user's folders: give it an empty home.
    const auto home = juce::File::createTempFile ("home");
    home.createDirectory();
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    ::setenv ("XDG_CONFIG_HOME", home.getFullPathName().toRawUTF8(), 1);

    std::string listPath;
    // Arguments are read in pairs, so a trailing "--list" with no file after it is ignored.
    for (int i = 1; i + 1 < argc; i += 2)
        if (std::string (argv[i]) == "--list")
            listPath = argv[i + 1];

    const juce::File folder (juce::String (ORBLITH_SOURCE_DIR) + "/resources/presets");
    auto files = folder.findChildFiles (juce::File::findFiles, true, "*.svpreset");
    // Sorting fixes the order of the results and of the list, whatever order the threads finish
    // in.
    files.sort();
    // Sized up front: each worker writes only the slots it claims, so no lock is needed.
    std::vector<Image> images ((size_t) files.size());
    std::atomic<int> next { 0 };
    auto worker = [&]
    {
        // The atomic post-increment hands each index to exactly one thread. Threads stop once the
        // index passes the file count.
        for (int i = next++; i < files.size(); i = next++)
            images[(size_t) i] = measure (files[i]);
    };
    std::vector<std::thread> pool;
    // Three threads here plus the calling thread make four workers.
    for (int t = 1; t < 4; ++t)
        pool.emplace_back (worker);
    worker();
    for (auto& thread : pool)
        thread.join();

    int sounding = 0, dc30 = 0, dc40 = 0, antiPhase = 0, loss3 = 0;
    double correlationSum = 0.0, lossSum = 0.0;
    const Image* worstDc = nullptr;
    const Image* worstLoss = nullptr;
    for (const auto& image : images)
    {
        if (image.silent)
            continue;
        ++sounding;
        // The comparisons add 1 when true, 0 when false.
        dc30 += image.dcDb > -30.0;
        dc40 += image.dcDb > -40.0;
        antiPhase += image.correlation < 0.0;
        loss3 += image.monoLossDb > 3.0;
        correlationSum += image.correlation;
        lossSum += image.monoLossDb;
        // Worst means highest; on a tie the earlier preset in sorted order stays.
        if (worstDc == nullptr || image.dcDb > worstDc->dcDb)
            worstDc = &image;
        if (worstLoss == nullptr || image.monoLossDb > worstLoss->monoLossDb)
            worstLoss = &image;
    }
    std::printf ("%d presets sounding of %d\n", sounding, (int) images.size());
    std::printf ("DC re RMS above -30 dB: %d, above -40 dB: %d, worst %.1f dB (%s)\n", dc30, dc40, worstDc ? worstDc->dcDb : 0.0,
                 worstDc ? worstDc->name.c_str() : "");
    // std::max (1, ...) avoids dividing by zero when no preset sounds; the means then print as 0.
    std::printf ("left/right correlation below 0: %d, mean %.2f; mono loss above 3 dB: %d, mean %.2f dB, worst %.1f dB (%s)\n",
                 antiPhase, correlationSum / std::max (1, sounding), loss3, lossSum / std::max (1, sounding),
                 worstLoss ? worstLoss->monoLossDb : 0.0, worstLoss ? worstLoss->name.c_str() : "");
    int reverbs = 0, reverbAntiPhase = 0, reverbLoss3 = 0;
    double reverbCorrelationSum = 0.0, reverbLossSum = 0.0, reverbWorstLoss = 0.0;
    for (const auto& image : images)
        if (image.reverb)
        {
            ++reverbs;
            reverbAntiPhase += image.reverbCorrelation < 0.0;
            reverbLoss3 += image.reverbMonoLossDb > 3.0;
            reverbCorrelationSum += image.reverbCorrelation;
            reverbLossSum += image.reverbMonoLossDb;
            // Starts at 0, so the reported worst is never below 0 dB.
            reverbWorstLoss = std::max (reverbWorstLoss, image.reverbMonoLossDb);
        }
    std::printf ("reverb alone (%d presets): correlation below 0: %d, mean %.2f; mono loss above 3 dB: %d, mean %.2f dB, worst %.1f dB\n",
                 reverbs, reverbAntiPhase, reverbCorrelationSum / std::max (1, reverbs), reverbLoss3, reverbLossSum / std::max (1, reverbs),
                 reverbWorstLoss);
    // Every preset is written, including silent ones, with their default figures.
    if (! listPath.empty())
    {
        std::ofstream out (listPath);
        out << "preset\tdc_db\tcorrelation\tmono_loss_db\treverb_correlation\treverb_mono_loss_db\n";
        for (const auto& image : images)
            out << image.name << "\t" << image.dcDb << "\t" << image.correlation << "\t" << image.monoLossDb << "\t"
                << (image.reverb ? image.reverbCorrelation : 0.0) << "\t" << (image.reverb ? image.reverbMonoLossDb : 0.0) << "\n";
    }
    home.deleteRecursively();
    return 0;
}

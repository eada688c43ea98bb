// Listens to a recording of the app: its level, whether it is finite, when the sound starts and
// ends, and whether given notes sound at their pitch. The end-to-end scenarios record what the app
// plays through a real (paced) audio device and ask this tool what is in it.
//
//     orblith-listen FILE summary                  duration, first and last sound, peak, finite
//     orblith-listen FILE level FROM TO            rms and peak (dBFS) in a window, finite or not
//     orblith-listen FILE notes FROM TO NOTE...    each MIDI note's strongest partial near its
//                                                  pitch: frequency, deviation in cents, level
//     orblith-listen FILE pitch FROM TO NOTE       the period of one note (repeated or held) near
//                                                  NOTE's, by autocorrelation: frequency, cents
//
// Times are seconds after the first sound (the first 10 ms above -60 dBFS); a negative time counts
// back from the end of the file. `level` and `notes` print one line per result and exit 1 when a
// check fails: `level --above DB` / `--below DB` bound the window's rms; `notes --cents C` bounds
// the deviation (default 5) and a note counts as sounding only when its partial is within 30 dB of
// the window's strongest one. `pitch` suits a note struck again and again (an arpeggio), whose
// spectrum is a comb at the repetition rate when every stroke restarts the waveform: the waveform's
// period stays that of the note. It also takes `--cents C`.

#include "core/wavetable/Fft.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr double silenceDb = -60.0;
constexpr double blockSeconds = 0.01;

struct Recording
{
    std::vector<float> mono;
    double rate = 0.0;
    bool finite = true;
};

bool load (const char* path, Recording& out)
{
    juce::WavAudioFormat wav;
    auto stream = std::make_unique<juce::FileInputStream> (juce::File::getCurrentWorkingDirectory().getChildFile (path));
    if (! stream->openedOk())
        return false;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (stream.release(), true));
    if (reader == nullptr)
        return false;
    const auto length = (int) reader->lengthInSamples;
    const auto channels = (int) reader->numChannels;
    juce::AudioBuffer<float> buffer (channels, length);
    reader->read (&buffer, 0, length, 0, true, true);
    out.rate = reader->sampleRate;
    out.mono.assign ((size_t) length, 0.0f);
    for (int c = 0; c < channels; ++c)
    {
        const auto* data = buffer.getReadPointer (c);
        for (int i = 0; i < length; ++i)
        {
            if (! std::isfinite (data[i]))
                out.finite = false;
            out.mono[(size_t) i] += data[i] / (float) channels;
        }
    }
    // A non-finite sample makes every level meaningless; it is reported and counted as silence.
    for (auto& s : out.mono)
        if (! std::isfinite (s))
            s = 0.0f;
    return true;
}

double toDb (double amplitude) { return amplitude > 1.0e-12 ? 20.0 * std::log10 (amplitude) : -240.0; }

double blockRmsDb (const Recording& r, size_t start, size_t length)
{
    double sum = 0.0;
    for (size_t i = start; i < start + length && i < r.mono.size(); ++i)
        sum += (double) r.mono[i] * r.mono[i];
    return toDb (std::sqrt (sum / (double) std::max<size_t> (length, 1)));
}

// The first and last sample of the blocks louder than silenceDb; both negative in silence.
std::pair<long, long> soundSpan (const Recording& r)
{
    const auto block = (size_t) (r.rate * blockSeconds);
    long first = -1, last = -1;
    for (size_t start = 0; start + block <= r.mono.size(); start += block)
        if (blockRmsDb (r, start, block) > silenceDb)
        {
            if (first < 0)
                first = (long) start;
            last = (long) (start + block);
        }
    return { first, last };
}

// A time argument as a sample index: after the first sound, or back from the end when negative.
size_t sampleAt (const Recording& r, double seconds, long onset)
{
    const auto offset = (long) std::llround (seconds * r.rate);
    const auto index = seconds < 0.0 ? (long) r.mono.size() + offset : std::max (onset, 0L) + offset;
    return (size_t) std::clamp (index, 0L, (long) r.mono.size());
}

// The magnitude spectrum (dB, full scale sine = 0 dB) of a Hann-windowed stretch, zero-padded to at
// least four times its length so that a peak's interpolated frequency is accurate to a fraction of
// a cent.
std::vector<double> spectrumDb (const Recording& r, size_t from, size_t to, size_t& size)
{
    const auto length = to - from;
    size = 1;
    while (size < 4 * length)
        size <<= 1;
    std::vector<std::complex<double>> bins (size);
    double windowSum = 0.0;
    for (size_t i = 0; i < length; ++i)
    {
        const auto w = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * (double) i / (double) (length - 1));
        windowSum += w;
        bins[i] = r.mono[from + i] * w;
    }
    fft (bins, false);
    std::vector<double> db (size / 2);
    for (size_t k = 0; k < db.size(); ++k)
        db[k] = toDb (2.0 * std::abs (bins[k]) / windowSum);
    return db;
}

double midiToHz (double note) { return 440.0 * std::pow (2.0, (note - 69.0) / 12.0); }

int usage()
{
    std::fprintf (stderr, "usage: orblith-listen FILE summary | level FROM TO [--above DB] [--below DB] | "
                          "notes FROM TO [--cents C] NOTE... | pitch FROM TO [--cents C] NOTE\n");
    return 2;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 3)
        return usage();
    Recording rec;
    if (! load (argv[1], rec) || rec.rate <= 0.0)
    {
        std::fprintf (stderr, "orblith-listen: cannot read %s as a WAV file\n", argv[1]);
        return 2;
    }
    const std::string command = argv[2];
    const auto [first, last] = soundSpan (rec);

    if (command == "summary")
    {
        double peak = 0.0;
        for (auto s : rec.mono)
            peak = std::max (peak, (double) std::abs (s));
        std::printf ("duration %.3f s, rate %.0f Hz, first sound %.3f s, last sound %.3f s, peak %.1f dBFS, %s\n",
                     (double) rec.mono.size() / rec.rate, rec.rate, first < 0 ? -1.0 : (double) first / rec.rate,
                     last < 0 ? -1.0 : (double) last / rec.rate, toDb (peak), rec.finite ? "finite" : "NOT FINITE");
        return rec.finite ? 0 : 1;
    }

    if (argc < 5)
        return usage();
    const auto from = sampleAt (rec, std::atof (argv[3]), first);
    const auto to = sampleAt (rec, std::atof (argv[4]), first);
    if (to <= from + (size_t) (rec.rate * 0.05))
    {
        std::fprintf (stderr, "orblith-listen: the window %s..%s holds less than 50 ms of the recording\n", argv[3], argv[4]);
        return 1;
    }
    const bool heard = first >= 0;

    if (command == "level")
    {
        double above = -1.0e9, below = 1.0e9, peak = 0.0;
        for (int i = 5; i + 1 < argc; i += 2)
        {
            if (std::string (argv[i]) == "--above")
                above = std::atof (argv[i + 1]);
            else if (std::string (argv[i]) == "--below")
                below = std::atof (argv[i + 1]);
            else
                return usage();
        }
        for (auto i = from; i < to; ++i)
            peak = std::max (peak, (double) std::abs (rec.mono[i]));
        const auto rms = blockRmsDb (rec, from, to - from);
        const bool ok = rec.finite && rms > above && rms < below && (heard || above < -1.0e8);
        std::printf ("level %.3f..%.3f s: rms %.1f dBFS, peak %.1f dBFS, %s%s\n", (double) from / rec.rate,
                     (double) to / rec.rate, rms, toDb (peak), rec.finite ? "finite" : "NOT FINITE",
                     heard ? "" : ", no sound at all");
        return ok ? 0 : 1;
    }

    if (command == "notes")
    {
        if (! heard)
        {
            std::printf ("notes: no sound in the recording\n");
            return 1;
        }
        double tolerance = 5.0;
        std::vector<double> notes;
        for (int i = 5; i < argc; ++i)
        {
            if (std::string (argv[i]) == "--cents" && i + 1 < argc)
                tolerance = std::atof (argv[++i]);
            else
                notes.push_back (std::atof (argv[i]));
        }
        if (notes.empty())
            return usage();

        size_t size = 0;
        const auto db = spectrumDb (rec, from, to, size);
        const auto binHz = rec.rate / (double) size;
        double strongest = -240.0;
        for (size_t k = (size_t) (20.0 / binHz); k < db.size(); ++k)
            strongest = std::max (strongest, db[k]);

        bool ok = rec.finite;
        for (auto note : notes)
        {
            // The strongest bin within half a semitone of the note, refined by a parabola through
            // it and its neighbours (a Hann window's main lobe is close to one in dB).
            const auto expected = midiToHz (note);
            const auto lo = (size_t) (expected * std::pow (2.0, -0.5 / 12.0) / binHz);
            const auto hi = (size_t) (expected * std::pow (2.0, 0.5 / 12.0) / binHz);
            auto best = lo;
            for (auto k = lo; k <= hi && k + 1 < db.size(); ++k)
                if (db[k] > db[best])
                    best = k;
            double offset = 0.0;
            if (best > lo && best < hi)
            {
                const auto a = db[best - 1], b = db[best], c = db[best + 1];
                const auto d = a - 2.0 * b + c;
                offset = d < 0.0 ? 0.5 * (a - c) / d : 0.0;
            }
            const auto found = ((double) best + offset) * binHz;
            const auto cents = 1200.0 * std::log2 (found / expected);
            const bool peakInside = best > lo && best < hi;
            const bool sounding = peakInside && db[best] > strongest - 30.0;
            const bool good = sounding && std::abs (cents) <= tolerance;
            ok = ok && good;
            std::printf ("note %g: expected %.2f Hz, found %.2f Hz (%+.2f cents), %.1f dB%s\n", note, expected, found,
                         cents, db[best] - strongest,
                         ! sounding ? " below the strongest: NOT SOUNDING" : (good ? "" : ": OUT OF TUNE"));
        }
        if (! rec.finite)
            std::printf ("notes: the recording is NOT FINITE\n");
        return ok ? 0 : 1;
    }
    if (command == "pitch")
    {
        if (! heard || argc < 6)
            return heard ? usage() : (std::printf ("pitch: no sound in the recording\n"), 1);
        double tolerance = 5.0, note = 0.0;
        for (int i = 5; i < argc; ++i)
        {
            if (std::string (argv[i]) == "--cents" && i + 1 < argc)
                tolerance = std::atof (argv[++i]);
            else
                note = std::atof (argv[i]);
        }
        // The normalised autocorrelation at every whole lag within half a semitone of the note's
        // period; its highest point, refined by a parabola, is the period.
        const auto expected = midiToHz (note);
        const auto lo = (size_t) std::floor (rec.rate / (expected * std::pow (2.0, 0.5 / 12.0)));
        const auto hi = (size_t) std::ceil (rec.rate / (expected * std::pow (2.0, -0.5 / 12.0)));
        if (to - from <= hi + 1)
            return usage();
        std::vector<double> r (hi + 2, 0.0);
        for (auto lag = lo - 1; lag <= hi + 1; ++lag)
        {
            double xy = 0.0, xx = 0.0, yy = 0.0;
            for (auto i = from; i + lag < to; ++i)
            {
                const double x = rec.mono[i], y = rec.mono[i + lag];
                xy += x * y;
                xx += x * x;
                yy += y * y;
            }
            r[lag] = xx > 0.0 && yy > 0.0 ? xy / std::sqrt (xx * yy) : 0.0;
        }
        auto best = lo;
        for (auto lag = lo; lag <= hi; ++lag)
            if (r[lag] > r[best])
                best = lag;
        const auto a = r[best - 1], b = r[best], c = r[best + 1];
        const auto d = a - 2.0 * b + c;
        const auto period = (double) best + (d < 0.0 ? 0.5 * (a - c) / d : 0.0);
        const auto found = rec.rate / period;
        const auto cents = 1200.0 * std::log2 (found / expected);
        // A periodic waveform correlates with itself one period on almost perfectly; noise or a
        // chord does not.
        const bool periodic = b > 0.9;
        const bool ok = rec.finite && periodic && std::abs (cents) <= tolerance && best > lo && best < hi;
        std::printf ("pitch of note %g: expected %.2f Hz, found %.2f Hz (%+.2f cents), correlation %.3f%s\n", note, expected,
                     found, cents, b, ok ? "" : (periodic ? ": OUT OF TUNE" : ": NOT PERIODIC"));
        return ok ? 0 : 1;
    }
    return usage();
}

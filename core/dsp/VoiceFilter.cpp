#include "core/dsp/VoiceFilter.h"
#include "core/dsp/ResampleHistory.h"
#include "core/dsp/FastMath.h"
#include "core/dsp/FilterLanes.h"
#include "core/dsp/LoopTuning.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

namespace
{
// Coefficient of the one-pole low-pass that damps the comb's feedback.
constexpr float combDamping = 0.6f;

using SvfCoefficients = VoiceFilter::SvfCoefficients;

inline SvfCoefficients svfCoefficients (float g, float k) noexcept
{
    const float a1 = 1.0f / (1.0f + g * (g + k));
    return { a1, g * a1, g * g * a1 };
}

// One state-variable step: band-pass bp = s1 + g hp and low-pass lp = s2 + g bp with
// hp = (x - (k + g) s1 - s2) / (1 + g k + g^2), the integrators moving to bp + g hp and lp + g bp.
// Written in the equivalent form with the shortest chain from one sample's state to the next:
// bp = a1 s1 + a2 (x - s2), lp = s2 + a2 s1 + a3 (x - s2), s1 = 2 bp - s1, s2 = 2 lp - s2.
// Returns bp; lp through the reference (and hp = x - k bp - lp where wanted).
inline float svfStep (float x, const SvfCoefficients& c, float& s1, float& s2, float& lp) noexcept
{
    const float v3 = x - s2;
    const float bp = c.a1 * s1 + c.a2 * v3;
    lp = s2 + c.a2 * s1 + c.a3 * v3;
    s1 = 2.0f * bp - s1;
    s2 = 2.0f * lp - s2;
    return bp;
}
} // namespace

int VoiceFilter::combBufferLength (double rate) noexcept
{
    return 4 + (int) (rate / 15.0);
}

void VoiceFilter::prepare (double rate)
{
    const auto length = (size_t) std::max (combBufferLength (rate), 5);
    for (auto& buffer : combBuffer)
        buffer.assign (length, 0.0f);
    // A delay set for a longer buffer must not read outside this one before the next coefficients.
    combDelay = std::clamp (combDelay, 2.0f, (float) length - 3.0f);
    reset();
}

void VoiceFilter::changeRate (double rate)
{
    const auto length = (size_t) std::max (combBufferLength (rate), 5);
    if (length == combBuffer[0].size())
        return;
    // Both channels were written up to the same place.
    for (auto& buffer : combBuffer)
    {
        int write = combWrite;
        resampleHistory (buffer, write, length, sampleRate, rate);
    }
    combWrite = 0;
    combDelay = std::clamp (combDelay, 2.0f, (float) length - 3.0f);
}

void VoiceFilter::reset() noexcept
{
    for (auto& st : state)
        st = ChannelState {};
    for (auto& buffer : combBuffer)
        std::fill (buffer.begin(), buffer.end(), 0.0f);
    combWrite = 0;
}

void VoiceFilter::setCoefficients (int newType, float cutoff, float resonance, float drive, float newSampleRate) noexcept
{
    type = newType;
    sampleRate = newSampleRate;
    const float fc = std::clamp (cutoff, 10.0f, 0.49f * sampleRate);
    if (fc != tunedCutoff || sampleRate != tunedRate)
    {
        tunedCutoff = fc;
        tunedRate = sampleRate;
        g = std::tan (juce::MathConstants<float>::pi * fc / sampleRate);
    }
    const float r = std::clamp (resonance, 0.0f, 1.0f);

    k = 2.0f - 1.98f * r;
    ladderFeedback = 4.2f * r;
    G = g / (g + 1.0f);
    svf = svfCoefficients (g, k);
    G2 = G * G;
    G3 = G2 * G;
    ladderScale = 1.0f / (1.0f + g);
    ladderInputScale = 1.0f / (1.0f + ladderFeedback * (G2 * G2));
    driveGain = 1.0f + 9.0f * drive * drive;
    driveMakeUp = 1.0f / std::sqrt (driveGain);

    if (type == comb)
    {
        combFeedback = 0.5f + 0.48f * r;
        const float maxDelay = std::max ((float) combBuffer[0].size() - 3.0f, 2.0f);
        // The damping low-pass delays what the loop feeds back; the line gives that delay back, so
        // the first resonance lands on the cutoff. The output adds the input to what the line reads.
        // Worked out again only when the period or the feedback moves.
        const float period = sampleRate / fc;
        if (period != combTunedPeriod || combFeedback != combTunedFeedback)
        {
            combTunedPeriod = period;
            combTunedFeedback = combFeedback;
            combTunedDelay = loopDelayForPeriod (period, combFeedback, combDamping, 1.0f, 2.0f);
        }
        combDelay = std::clamp (combTunedDelay, 2.0f, maxDelay);
    }
    else if (type == formant && (fc != formantCutoff || r != formantResonance || sampleRate != formantRate))
    {
        formantCutoff = fc;
        formantResonance = r;
        formantRate = sampleRate;
        const float x = std::clamp (std::log (fc / 20.0f) / std::log (1000.0f), 0.0f, 1.0f) * 4.0f;
        const int row = std::min ((int) x, 3);
        const float t = x - (float) row;
        const float damping = 1.0f / (4.0f + 16.0f * r);
        for (int b = 0; b < 3; ++b)
        {
            const float centre = vowelFormants[row][b] + t * (vowelFormants[row + 1][b] - vowelFormants[row][b]);
            formantG[b] = std::tan (juce::MathConstants<float>::pi * std::min (centre, 0.45f * sampleRate) / sampleRate);
            formantDamping[b] = damping;
            formantSvf[b] = svfCoefficients (formantG[b], damping);
        }
    }
}

float VoiceFilter::drive (float x) const noexcept
{
    return fastmath::tanh (driveGain * x) * driveMakeUp * 1.5f;
}

float VoiceFilter::process (int channel, float x) noexcept
{
    if (driveGain > 1.0f)
        x = drive (x);

    auto& st = state[channel];
    switch (type)
    {
        case ladder24:
        case ladder12:
            return processLadder (st, x);
        case comb:
            return processComb (channel, st, x);
        case formant:
            return processFormant (st, x);
        case svfBandPass:
            return processSvf<svfBandPass> (st, x);
        case svfHighPass:
            return processSvf<svfHighPass> (st, x);
        case svfNotch:
            return processSvf<svfNotch> (st, x);
        default:
            return processSvf<svfLowPass> (st, x);
    }
}

template <bool driven, typename Filter>
void VoiceFilter::runBlock (float* left, float* right, int n, float mix, Filter&& filter) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        const float x = left[i];
        left[i] = x + mix * (filter (0, driven ? drive (x) : x) - x);
        const float y = right[i];
        right[i] = y + mix * (filter (1, driven ? drive (y) : y) - y);
    }
}

void VoiceFilter::processBlock (float* left, float* right, int n, float mix) noexcept
{
    // The channel states are copied out for the block: the compiler cannot keep members in
    // registers across the stores into the caller's buffers, which might overlap them.
    ChannelState st[2] { state[0], state[1] };
    const bool driven = driveGain > 1.0f;
    auto run = [&] (auto&& filter)
    {
        if (driven)
            runBlock<true> (left, right, n, mix, filter);
        else
            runBlock<false> (left, right, n, mix, filter);
    };
    switch (type)
    {
        case ladder24:
        case ladder12:
            run ([&] (int c, float x) { return processLadder (st[c], x); });
            break;
        case comb:
            run ([&] (int c, float x) { return processComb (c, st[c], x); });
            break;
        case formant:
            run ([&] (int c, float x) { return processFormant (st[c], x); });
            break;
        case svfBandPass:
            run ([&] (int c, float x) { return processSvf<svfBandPass> (st[c], x); });
            break;
        case svfHighPass:
            run ([&] (int c, float x) { return processSvf<svfHighPass> (st[c], x); });
            break;
        case svfNotch:
            run ([&] (int c, float x) { return processSvf<svfNotch> (st[c], x); });
            break;
        default:
            run ([&] (int c, float x) { return processSvf<svfLowPass> (st[c], x); });
            break;
    }
    state[0] = st[0];
    state[1] = st[1];
}

void VoiceFilter::processVoices (VoiceFilter* const* filters, float* const* left, float* const* right, const float* mix,
                                 int count, int n) noexcept
{
    namespace fl = filterlanes;
    // The lane kind of a filter type; any type outside the list plays as the low-pass.
    auto kindOf = [] (int t) { return t == comb ? -1 : (t == formant ? (int) fl::formant : (t >= 0 && t < comb ? t : 0)); };
    const int kind = count > 0 ? kindOf (filters[0]->type) : -1;
    bool together = count >= 2 && count <= fl::maxLanes && n > 0 && n <= fl::maxSamples && kind >= 0;
    for (int v = 1; v < count && together; ++v)
        together = kindOf (filters[v]->type) == kind;
    if (! together)
    {
        for (int v = 0; v < count; ++v)
            filters[v]->processBlock (left[v], right[v], n, mix[v]);
        return;
    }

    fl::Lanes lanes;
    lanes.kind = kind;
    lanes.count = count;
    lanes.n = n;
    for (int lane = 0; lane < fl::maxLanes; ++lane)
    {
        // Lanes past the last voice run the first voice's filter on silence and are dropped.
        const bool used = lane < count;
        const VoiceFilter& f = *filters[used ? lane : 0];
        for (int i = 0; i < n; ++i)
        {
            lanes.x[0][i][lane] = used ? left[lane][i] : 0.0f;
            lanes.x[1][i][lane] = used ? right[lane][i] : 0.0f;
        }
        lanes.mix[lane] = used ? mix[lane] : 0.0f;
        lanes.driveGain[lane] = f.driveGain;
        lanes.driveMakeUp[lane] = f.driveMakeUp;
        for (int c = 0; c < 2; ++c)
        {
            const ChannelState& st = f.state[c];
            const float values[fl::numStates] { st.s1, st.s2, st.z[0], st.z[1], st.z[2], st.z[3],
                                            st.formant[0][0], st.formant[0][1], st.formant[1][0], st.formant[1][1],
                                            st.formant[2][0], st.formant[2][1] };
            for (int k = 0; k < fl::numStates; ++k)
                lanes.state[c][k][lane] = used ? values[k] : 0.0f;
        }
        float* coefficient[fl::numCoefficients];
        for (int k = 0; k < fl::numCoefficients; ++k)
            coefficient[k] = &lanes.coefficient[k][lane];
        *coefficient[fl::svfA1] = f.svf.a1;
        *coefficient[fl::svfA2] = f.svf.a2;
        *coefficient[fl::svfA3] = f.svf.a3;
        *coefficient[fl::svfK] = f.k;
        *coefficient[fl::ladderG] = f.G;
        *coefficient[fl::ladderG2] = f.G2;
        *coefficient[fl::ladderG3] = f.G3;
        *coefficient[fl::ladderScale] = f.ladderScale;
        *coefficient[fl::ladderInputScale] = f.ladderInputScale;
        *coefficient[fl::ladderFeedback] = f.ladderFeedback;
        *coefficient[fl::ladderOutputGain] = 1.0f + 0.5f * f.ladderFeedback;
        const float weights[3] { f.formantDamping[0], 0.7f * f.formantDamping[1], 0.45f * f.formantDamping[2] };
        for (int b = 0; b < 3; ++b)
        {
            *coefficient[fl::formantA1 + b] = f.formantSvf[b].a1;
            *coefficient[fl::formantA2 + b] = f.formantSvf[b].a2;
            *coefficient[fl::formantA3 + b] = f.formantSvf[b].a3;
            *coefficient[fl::formantWeight + b] = weights[b];
        }
    }

    fl::run (lanes);

    for (int v = 0; v < count; ++v)
    {
        for (int i = 0; i < n; ++i)
        {
            left[v][i] = lanes.x[0][i][v];
            right[v][i] = lanes.x[1][i][v];
        }
        for (int c = 0; c < 2; ++c)
        {
            ChannelState& st = filters[v]->state[c];
            auto value = [&] (int k) { return lanes.state[c][k][v]; };
            st.s1 = value (fl::s1);
            st.s2 = value (fl::s2);
            for (int z = 0; z < 4; ++z)
                st.z[z] = value (fl::z0 + z);
            for (int b = 0; b < 3; ++b)
            {
                st.formant[b][0] = value (fl::formantState + 2 * b);
                st.formant[b][1] = value (fl::formantState + 2 * b + 1);
            }
        }
    }
}

template <int svfType>
float VoiceFilter::processSvf (ChannelState& st, float x) noexcept
{
    float lp;
    const float bp = svfStep (x, svf, st.s1, st.s2, lp);
    if constexpr (svfType == svfBandPass)
        return bp * k;
    else if constexpr (svfType == svfHighPass)
        return x - k * bp - lp;
    else if constexpr (svfType == svfNotch)
        return x - k * bp;
    else
        return lp;
}

float VoiceFilter::processLadder (ChannelState& st, float x) noexcept
{
    const float F = ladderFeedback;
    const float S = (G3 * st.z[0] + G2 * st.z[1] + G * st.z[2] + st.z[3]) * ladderScale;
    float in = fastmath::tanh ((x - F * S) * ladderInputScale);
    float y[4];
    for (int stage = 0; stage < 4; ++stage)
    {
        const float v = (in - st.z[stage]) * G;
        y[stage] = st.z[stage] + v;
        st.z[stage] = y[stage] + v;
        in = y[stage];
    }
    return (type == ladder24 ? y[3] : y[1]) * (1.0f + 0.5f * F);
}

float VoiceFilter::processComb (int channel, ChannelState& st, float x) noexcept
{
    auto& buffer = combBuffer[channel];
    const int n = (int) buffer.size();
    if (n < 5)   // not prepared: nothing to delay with
        return x;

    float a = (float) combWrite - combDelay;
    if (a < 0.0f)
        a += (float) n;
    // a lies in [0, n] (the delay is at most n - 3), so one conditional subtraction is the modulo.
    int j = (int) a;
    if (j >= n)
        j -= n;
    const int next = j + 1 < n ? j + 1 : 0;
    const float d = buffer[(size_t) j] + (a - std::floor (a)) * (buffer[(size_t) next] - buffer[(size_t) j]);
    st.combDamp = st.combDamp + combDamping * (d - st.combDamp);
    buffer[(size_t) combWrite] = fastmath::tanh (st.combDamp * combFeedback + x);
    if (channel == 1 && ++combWrite >= n)
        combWrite = 0;
    return (d + x) / 2.0f;
}

float VoiceFilter::processFormant (ChannelState& st, float x) noexcept
{
    float lp;
    const float b0 = svfStep (x, formantSvf[0], st.formant[0][0], st.formant[0][1], lp);
    const float b1 = svfStep (x, formantSvf[1], st.formant[1][0], st.formant[1][1], lp);
    const float b2 = svfStep (x, formantSvf[2], st.formant[2][0], st.formant[2][1], lp);
    return (formantDamping[0] * b0 + 0.7f * formantDamping[1] * b1 + 0.45f * formantDamping[2] * b2) * 1.6f;
}

#pragma once

#include <vector>

// One stereo voice filter: state-variable (low, band, high, notch), 24 and 12 dB ladders, comb and
// formant. A voice calls setCoefficients once per 16-sample step with the modulated values, then
// process for each sample, left channel before right channel (the comb advances on the right).
// prepare (from the engine's prepare, never on the audio thread) sizes the comb buffers.
class VoiceFilter
{
public:
    // A state-variable step's constants for g and damping k: a1 = 1 / (1 + g (g + k)), a2 = g a1,
    // a3 = g a2.
    struct SvfCoefficients
    {
        float a1, a2, a3;
    };

    enum Type : int { svfLowPass = 0, svfBandPass, svfHighPass, svfNotch, ladder24, ladder12, comb, formant, numTypes };

    // Band centres in Hz of the five vowels the formant filter glides through as the cutoff
    // rises from 20 Hz to 20 kHz.
    static constexpr int numVowels = 5, numFormants = 3;
    static constexpr float vowelFormants[numVowels][numFormants] = {
        { 730.0f, 1090.0f, 2440.0f }, { 530.0f, 1840.0f, 2480.0f }, { 270.0f, 2290.0f, 3010.0f },
        { 570.0f, 840.0f, 2410.0f },  { 300.0f, 870.0f, 2240.0f },
    };

    // 4 + trunc(sampleRate / 15): the comb's lowest pitch is about 15 Hz at any rate.
    static int combBufferLength (double sampleRate) noexcept;

    // Sizes both comb buffers for the rate and resets the filter. Allocates.
    void prepare (double sampleRate);
    // Sizes both comb buffers for another rate while the filter sounds: its state stays and the
    // comb keeps what it holds, resampled. Allocates.
    void changeRate (double sampleRate);

    void setCoefficients (int type, float cutoff, float resonance, float drive, float sampleRate) noexcept;
    float process (int channel, float x) noexcept;
    // n samples of both channels in place, each becoming x + mix (filtered - x), the left channel
    // before the right for every sample: exactly process for each, with the type and the drive
    // test decided once for the block.
    void processBlock (float* left, float* right, int n, float mix) noexcept;
    // processBlock for count filters at once, filter v over left[v] and right[v] with mix[v]: the
    // same results to the bit, with the voices side by side in SIMD lanes when they share a type
    // that runs so (all but the comb, whose delay lines are each voice's own).
    static void processVoices (VoiceFilter* const* filters, float* const* left, float* const* right, const float* mix,
                               int count, int n) noexcept;
    // Clears both channels' state, zero-fills the comb buffers (keeping their length), write index 0.
    void reset() noexcept;

    int getType() const noexcept { return type; }
    // Whether this step's drive saturates the input (a lopsided wave then leaves DC behind).
    bool isDriven() const noexcept { return driveGain > 1.0f; }
    float getCombDelay() const noexcept { return combDelay; }
    int getCombLength() const noexcept { return (int) combBuffer[0].size(); }

private:
    struct ChannelState
    {
        float s1 = 0.0f, s2 = 0.0f;                   // state-variable integrators
        float z[4] {};                                // ladder stages
        float combDamp = 0.0f;                        // comb feedback low-pass
        float formant[3][2] {};                       // one state-variable pair per formant band
    };

    template <int svfType>
    float processSvf (ChannelState& st, float x) noexcept;
    float drive (float x) const noexcept;
    template <bool driven, typename Filter>
    void runBlock (float* left, float* right, int n, float mix, Filter&& filter) noexcept;
    float processLadder (ChannelState& st, float x) noexcept;
    float processComb (int channel, ChannelState& st, float x) noexcept;
    float processFormant (ChannelState& st, float x) noexcept;

    ChannelState state[2];
    int combWrite = 0;
    std::vector<float> combBuffer[2];
    int type = 0;
    float sampleRate = 48000.0f;
    float g = 0.1f;
    float G = 0.1f;
    float k = 2.0f;
    float ladderFeedback = 0.0f;
    float driveGain = 1.0f;
    float driveMakeUp = 1.0f;
    float combDelay = 100.0f;
    float combFeedback = 0.5f;
    float combTunedPeriod = -1.0f;     // the period and feedback combTunedDelay was worked out for
    float combTunedFeedback = -1.0f;
    float combTunedDelay = 100.0f;
    float formantG[3] {};
    float formantDamping[3] {};
    // Per-step constants of the per-sample formulas: the state-variable step's (and each formant
    // band's), see SvfCoefficients; the ladder's powers of G and its two denominators 1 / (1 + g)
    // and 1 / (1 + F G^4).
    SvfCoefficients svf { 1.0f / (1.0f + 0.1f * (0.1f + 2.0f)), 0.1f / (1.0f + 0.1f * (0.1f + 2.0f)),
                          0.01f / (1.0f + 0.1f * (0.1f + 2.0f)) };
    SvfCoefficients formantSvf[3] { { 1.0f, 0.0f, 0.0f }, { 1.0f, 0.0f, 0.0f }, { 1.0f, 0.0f, 0.0f } };
    float G2 = 0.01f, G3 = 0.001f;
    float ladderScale = 1.0f / 1.1f, ladderInputScale = 1.0f;
    // What g and the formant coefficients were last worked out from (they move only with the
    // cutoff, resonance and rate, so a step that changes none of them keeps them).
    float tunedCutoff = -1.0f, tunedRate = -1.0f;
    float formantCutoff = -1.0f, formantResonance = -1.0f, formantRate = -1.0f;
};

#pragma once

#include <vector>

// One stereo voice filter: state-variable (low, band, high, notch), 24 and 12 dB ladders, comb and
// formant. A voice calls setCoefficients once per 16-sample step with the modulated values, then
// process for each sample, left channel before right channel (the comb advances on the right).
// prepare (from the engine's prepare, never on the audio thread) sizes the comb buffers.
class VoiceFilter
{
public:
    enum Type : int { svfLowPass = 0, svfBandPass, svfHighPass, svfNotch, ladder24, ladder12, comb, formant, numTypes };

    // 4 + trunc(sampleRate / 15): the comb's lowest pitch is about 15 Hz at any rate.
    static int combBufferLength (double sampleRate) noexcept;

    // Sizes both comb buffers for the rate and resets the filter. Allocates.
    void prepare (double sampleRate);

    void setCoefficients (int type, float cutoff, float resonance, float drive, float sampleRate) noexcept;
    float process (int channel, float x) noexcept;
    // Clears both channels' state, zero-fills the comb buffers (keeping their length), write index 0.
    void reset() noexcept;

    int getType() const noexcept { return type; }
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

    float processSvf (ChannelState& st, float x) noexcept;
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
};

#pragma once

// Up to sixteen voice filters of one type run together, one voice per SIMD lane: their states and
// coefficients gathered lane by lane and the samples transposed, so that one register holds one
// sample of every voice. A voice's filter is a chain of dependent steps from one sample to the
// next, so one voice at a time leaves the processor waiting; sixteen side by side keep it busy.
// Each lane does exactly the operations of the voice filter's per-sample formulas, in the same
// order and without fused multiply-adds, so the results are the same to the bit.
namespace filterlanes
{
constexpr int maxLanes = 16;
constexpr int maxSamples = 16;

enum Kind : int { svfLowPass = 0, svfBandPass, svfHighPass, svfNotch, ladder24, ladder12, formant };

// Per-lane states of one channel.
enum State : int { s1 = 0, s2, z0, z1, z2, z3, formantState, numStates = formantState + 6 };

// Per-lane coefficients.
enum Coefficient : int
{
    svfA1 = 0, svfA2, svfA3, svfK,
    ladderG, ladderG2, ladderG3, ladderScale, ladderInputScale, ladderFeedback, ladderOutputGain,
    formantA1, formantA2 = formantA1 + 3, formantA3 = formantA2 + 3, formantWeight = formantA3 + 3,
    numCoefficients = formantWeight + 3
};

struct Lanes
{
    int kind = svfLowPass;
    int count = 0;   // lanes in use
    int n = 0;       // samples, at most maxSamples
    // Channel, sample, lane: the input, replaced by x + mix (filtered - x).
    alignas (64) float x[2][maxSamples][maxLanes];
    alignas (64) float mix[maxLanes];
    alignas (64) float driveGain[maxLanes];   // a lane drives its input when this is above 1
    alignas (64) float driveMakeUp[maxLanes];
    alignas (64) float state[2][numStates][maxLanes];
    alignas (64) float coefficient[numCoefficients][maxLanes];
};

// Runs the lanes' filters over their n samples, in place.
void run (Lanes& lanes) noexcept;
} // namespace filterlanes

#pragma once

#include "core/resampling/CascadeDownsampler.h"
#include "core/resampling/CascadeUpsampler.h"

// A warped wave has partials far above the band limit of the table level it reads, and at a high
// note they fold back as inharmonic tones. An oscillator that warps at such a pitch therefore runs
// its voices at 2, 4 or 8 times the output rate (reading a richer table level) and comes down
// through a CascadeDownsampler. One of these per oscillator of a voice holds that state; it holds
// only fixed arrays, so the voice copies and allocates nothing.
//
// A change of rate mid-note (a bend, glide or modulation across a threshold, a warp switched on or
// off) runs the incoming rate beside the old one until its decimator holds a full history, then
// crossfades. Warps that read no other source render a decimator's latency ahead in phase, so
// every rate, the table's own included, comes out aligned; warps that read another source read it
// through a CascadeUpsampler and render that much behind, in time with it, so they come out
// CascadeUpsampler::latencyFor (factor) + CascadeDownsampler::latency samples late.
struct OversampledPath
{
    int factor = 1;          // 1: the table's own rate, no decimator
    bool ahead = false;      // phases rendered CascadeDownsampler::latency samples ahead, else behind
                             // by the source interpolators' latency
    CascadeDownsampler left, right, mono;
    CascadeUpsampler sources[2];   // the warp slots' sources at the fast rate
    int lastUnison = 0;      // 1: only mono was decimated; left and right follow from its gains
    float lastGain[2] {};
};

struct OscillatorOversampling
{
    static constexpr int warmSamples = 64;   // an incoming decimator's history fills
    static constexpr int fadeSamples = 32;

    bool started = false;
    int heard = 0;           // index of the path heard; the other is the incoming one
    bool changing = false;
    int changeSamples = 0;   // samples the incoming path has run
    OversampledPath paths[2];

    // The next note starts from scratch.
    void reset() noexcept
    {
        started = false;
        changing = false;
        changeSamples = 0;
        heard = 0;
    }
};

// The internal rate factor (1, 2, 4 or 8) for a warped oscillator whose fastest unison voice moves
// `increment` cycles per output sample: 2x when fewer than 32 harmonics fit below Nyquist (about
// MIDI 78 at 48 kHz), 4x under 24, 8x under 12. Below 32 the folded part of most warps lies
// under the note's own upper harmonics, and doubling the voices' work there (a busy patch plays
// many notes in that range) costs more than it is heard. current is the factor in use (0 for none
// yet); a lower factor is taken only 6 % past its threshold, so that a slow vibrato across a
// threshold does not switch back and forth.
int oversamplingFactorFor (double increment, int current) noexcept;

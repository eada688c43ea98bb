#pragma once

// One ADSR envelope of a voice. Times are in seconds, levels 0..1. Every segment follows the
// bent shape of envelopeCurve; attack starts from wherever the envelope stood when triggered, and
// release falls from the level it had when the key went up.
struct Envelope
{
    enum Stage : int { idle = 0, attackStage = 1, decayStage = 2, sustainStage = 3, releaseStage = 4 };

    float attack = 0.0f;
    float decay = 0.0f;
    float sustain = 0.0f;
    float release = 0.0f;
    float curve = 0.0f;
    float sampleRate = 48000.0f;
    float level = 0.0f;
    float startLevel = 0.0f;   // level at which the current segment began (1 during decay)
    float time = 0.0f;         // 0..1 progress through the current segment
    int stage = idle;

    void setParameters (float a, float d, float s, float r, float c, float rate) noexcept;
    // Starts the attack from the current level, so a sounding voice restarts without a jump.
    void trigger() noexcept;
    // Enters release from the current level; an idle envelope stays idle.
    void enterRelease() noexcept;
    // Advances one sample and returns the new level.
    float step() noexcept;
    // n steps at once, each level written to out; returns how many samples ran: n, or fewer when
    // the envelope went idle (the sample it went idle on included), where it stops.
    int render (float* out, int n) noexcept;
    // n steps at once for an envelope whose levels between steps nobody reads: the segment clock
    // runs through every sample exactly as step does, but the segment shape is evaluated only for
    // the last one. Leaves the envelope exactly where n calls of step would.
    void advance (int n) noexcept;
    void reset() noexcept;

private:
    float shape (float x) noexcept;
    template <bool everyLevel>
    int run (float* out, int n) noexcept;

    // envelopeCurve's constants for the current curve, refreshed when the curve changes.
    float cachedCurve = -1.0f;
    float cachedA = 0.0f;
    float cachedScale = 1.0f;
};

// Segment shape for progress x in 0..1: linear for curve 0, increasingly bent (fast start, slow
// end) towards curve 1.
float envelopeCurve (const Envelope& envelope, float x) noexcept;

#pragma once

#include <juce_core/juce_core.h>

namespace ui
{
// The header's animation, advanced one tick at a time with no timer: the time that drives the
// drifting glows and the short colour-split glitches, which start more often the louder the
// output's left channel is.
struct HeaderState
{
    static constexpr double tickSeconds = 1.0 / 30.0;
    static constexpr float chanceAtSilence = 0.012f, chancePerPeak = 0.05f;

    // Advances the time; counts a running glitch down, or starts one by chance (2 to 5 ticks, with
    // a new random amount). A non-finite peak counts as silence.
    void step (float leftPeak);

    // True when a draw from the generator (0..1) starts a glitch at that left-channel peak.
    static bool glitchStarts (float leftPeak, float draw) noexcept;

    bool isGlitching() const noexcept { return glitchTicks > 0; }

    double time = 0.0;
    int glitchTicks = 0;
    float glitchAmount = 0.5f;
    juce::Random random;
};
} // namespace ui

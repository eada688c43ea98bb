/*
 * Steps the header's animation one tick at a time and starts glitches by a chance that grows with
 * the left peak.
 */
#include "ui/shell/HeaderState.h"

#include <cmath>

namespace ui
{
bool HeaderState::glitchStarts (float leftPeak, float draw) noexcept
{
    const float peak = std::isfinite (leftPeak) ? leftPeak : 0.0f;
    // At peak 1.0 a draw below 0.062 starts one.
    return chancePerPeak * peak + chanceAtSilence > draw;
}

void HeaderState::step (float leftPeak)
{
    time += tickSeconds;
    if (glitchTicks > 0)
    {
        --glitchTicks;
        return;
    }
    if (glitchStarts (leftPeak, random.nextFloat()))
    {
        glitchTicks = 2 + random.nextInt (4);
        glitchAmount = random.nextFloat();
    }
}
} // namespace ui

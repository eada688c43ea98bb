/*
 * Levels one factory preset. It starts from the master that the generator's own levelling gives.
 * It then renders the played check at each played tempo and lowers the master until the higher of
 * two peaks sits at or below the ceiling: the audition peak and the loudest played peak. The
 * audition is never rendered again: its figures at a new master are derived from the first render
 * by a plain gain shift. The loop ends tamed, or untamed at the master floor or once the lowerings
 * run out.
 */
#include "generator/FactoryLevelling.h"

#include "generator/OfflineLevelling.h"

#include <algorithm>
#include <cmath>

namespace sv
{
namespace
{
constexpr float minimumMaster = -24.0f;
// Float rounding of the predicted audition peak may sit a hair above the ceiling it was set to.
constexpr float ceilingSlackDb = 0.001f;
// Each lowering overshoots by this much, so one re-render normally settles it.
constexpr float loweringMarginDb = 0.01f;
constexpr int maxLowerings = 8;

bool allFinite (const AuditionRender& render)
{
    const auto finite = [] (float x) { return std::isfinite (x); };
    return std::all_of (render.left.begin(), render.left.end(), finite)
           && std::all_of (render.right.begin(), render.right.end(), finite);
}

bool isChordal (const std::string& category)
{
    for (const char* chordal : { "Pad", "Keys", "Chord", "Stab", "Bell", "Pluck", "Arp" })
        if (category == chordal)
            return true;
    return false;
}
} // namespace

std::vector<AuditionNote> playedCheckPattern (const std::string& category)
{
    constexpr double held = 2.0;
    if (isChordal (category))
        return { { 48, 0.0, held }, { 60, 0.0, held }, { 64, 0.0, held }, { 67, 0.0, held } };
    return { { category == "Bass" ? 36 : 60, 0.0, held } };
}

float peakDecibels (float peak)
{
    // Zero or negative peaks give -120 directly, and tiny positive ones are clamped there too, so
    // the result is never -inf.
    return peak > 0.0f ? std::max (20.0f * std::log10 (peak), -120.0f) : -120.0f;
}

FactoryLevel levelFactoryPreset (const GeneratedPreset& preset)
{
    FactoryLevel level;
    // First exactly as Generate levels a preset.
    const auto levelled = levelAudition (preset);
    const auto& measured = levelled.render;
    // A non-finite first render returns at once with the levelled master, untamed.
    level.finite = allFinite (measured);
    level.levelledMaster = levelled.master;
    level.master = level.levelledMaster;
    if (! level.finite)
        return level;

    // The master is the last gain of the chain, so the audition scales with it exactly.
    const auto auditionAt = [&] (float master)
    {
        // The gain change in dB shifts loudness by the same amount and scales the peak linearly.
        // For example, measured at -3 and asked at -5: the gain is -2 dB, so loudness drops by 2
        // and the peak is multiplied by 10^(-0.1), about 0.794.
        const float gainDb = master - measured.master;
        LoudnessResult scaled;
        scaled.loudness = measured.measured.loudness + gainDb;
        scaled.peak = measured.measured.peak * std::pow (10.0f, gainDb / 20.0f);
        return scaled;
    };

    const auto pattern = playedCheckPattern (preset.category);
    // Rounds 0 to maxLowerings inclusive give up to nine checks and eight lowerings. If the last
    // round is still too loud, the loop falls through and returns untamed.
    for (int round = 0; round <= maxLowerings; ++round)
    {
        level.audition = auditionAt (level.master);
        bool first = true;
        for (const float tempo : factoryPlayedTempos)
        {
            const auto played = renderNotes (preset, pattern, factoryPlayedVelocity, level.master, tempo);
            if (! allFinite (played))
            {
                level.finite = false;
                return level;
            }
            // Across tempos, only the figures of the one that peaked highest are kept. The first
            // tempo always seeds them, so nothing from the previous round survives.
            if (first || played.measured.peak > level.played.peak)
                level.played = played.measured;
            first = false;
        }

        const float worst = std::max (peakDecibels (level.audition.peak), peakDecibels (level.played.peak));
        if (worst <= factoryPeakCeilingDb + ceilingSlackDb)
        {
            level.tamed = true;
            return level;
        }
        // At the floor no further lowering can help, so the preset is left untamed.
        if (level.master <= minimumMaster)
            return level;
        // The master drops by the overshoot plus the margin, never below the floor. For example,
        // with master -6, worst peak -0.5 and ceiling -1, the new master is -6 - 0.5 - 0.01 =
        // -6.51.
        level.master = std::max (minimumMaster, level.master - (worst - factoryPeakCeilingDb) - loweringMarginDb);
    }
    return level;
}

} // namespace sv

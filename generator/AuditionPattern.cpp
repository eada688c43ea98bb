/*
 * Picks a fixed note phrase per category name and counts the samples an offline render of it
 * needs.
 */
#include "generator/AuditionPattern.h"

#include <algorithm>

namespace sv
{
std::vector<AuditionNote> auditionPattern (const juce::String& name)
{
    if (name == "Bass")
        return { { 36, 0.0, 0.45 }, { 36, 0.5, 0.2 }, { 41, 0.75, 0.45 }, { 43, 1.25, 0.7 } };
    if (name == "FX")
        return { { 60, 0.0, 3.0 } };
    if (name == "Pad" || name == "Chord" || name == "Stab" || name == "Keys")
        return { { 60, 0.0, 1.6 }, { 64, 0.0, 1.6 }, { 67, 0.0, 1.6 }, { 71, 0.0, 1.6 } };
    if (name == "Arp")
        return { { 60, 0.0, 1.8 }, { 63, 0.0, 1.8 }, { 67, 0.0, 1.8 } };
    return { { 60, 0.0, 0.22 }, { 63, 0.25, 0.22 }, { 67, 0.5, 0.22 }, { 72, 0.75, 0.45 }, { 67, 1.25, 0.22 }, { 63, 1.5, 0.6 } };
}

int patternRenderLength (const std::vector<AuditionNote>& pattern, double sampleRate)
{
    double end = 0.0;
    for (const auto& note : pattern)
        end = std::max (end, note.start + note.length);
    // The Bass phrase ends at 1.25 + 0.7 = 1.95 s, so at 48000 Hz it needs (1.95 + 1) × 48000 =
    // 141,600 samples; an empty pattern gives one second.
    return (int) ((end + 1.0) * sampleRate);
}
} // namespace sv

/*
 * Renders a generated preset offline through a fresh SynthEngine and sets its master level from
 * the measured result. Parameters reach the engine by id lookup in the parameter table, with text
 * values mapped to choice indices. renderNotes plays a note pattern block by block into stereo
 * buffers and measures them. levelAudition chains the audition render with levelledMaster.
 * engineParameterValues gives the same mapping as a flat array without using an engine.
 */
#include "generator/OfflineLevelling.h"

#include "core/Parameters.h"
#include "core/engine/SynthEngine.h"

#include <algorithm>
#include <memory>

namespace sv
{
namespace
{
constexpr double renderRate = 48000.0;
constexpr int renderBlock = 256;
constexpr float auditionVelocity = 0.85f;

// Numbers pass through unchanged. A text is turned into the index of the choice whose id equals
// it, so a match with the third choice gives 2.
float engineValue (const ParamInfo& info, const PatchValue& value)
{
    if (! value.isText)
        return (float) value.number;

    // A text that names no choice renders as the first choice.
    const juce::String text (juce::CharPointer_UTF8 (value.text.c_str()));
    for (size_t i = 0; i < info.choices.size(); ++i)
        if (info.choices[i].id == text)
            return (float) i;
    return 0.0f;
}
} // namespace

void loadIntoEngine (SynthEngine& engine, const GeneratedPreset& preset)
{
    const auto& table = parameterTable();
    // Ids that the parameter table does not know are skipped, so a preset can carry extra keys
    // without failing.
    for (const auto& [id, value] : preset.params)
    {
        const int index = parameterIndexOf (juce::String (juce::CharPointer_UTF8 (id.c_str())));
        if (index < 0)
            continue;
        engine.setParam (index, engineValue (table[(size_t) index], value));
    }
}

std::vector<float> engineParameterValues (const GeneratedPreset& preset)
{
    const auto& table = parameterTable();
    std::vector<float> values;
    values.reserve (table.size());
    // Every slot starts at its default, so any parameter the preset leaves out keeps its default
    // value.
    for (const auto& info : table)
        values.push_back (info.defaultValue);
    for (const auto& [id, value] : preset.params)
    {
        const int index = parameterIndexOf (juce::String (juce::CharPointer_UTF8 (id.c_str())));
        if (index < 0)
            continue;
        // Clamped as the engine clamps (NaN lands on the minimum).
        const auto& info = table[(size_t) index];
        const float v = engineValue (info, value);
        values[(size_t) index] = v >= info.minValue ? (v <= info.maxValue ? v : info.maxValue) : info.minValue;
    }
    return values;
}

AuditionRender renderAudition (const GeneratedPreset& preset, std::optional<float> master)
{
    return renderNotes (preset, auditionPattern (juce::String (juce::CharPointer_UTF8 (preset.category.c_str()))),
                        auditionVelocity, master);
}

AuditionRender renderNotes (const GeneratedPreset& preset, const std::vector<AuditionNote>& notes, float velocity,
                            std::optional<float> master, float tempo)
{
    // The engine is large; keep it off the caller's stack.
    auto engine = std::make_unique<SynthEngine>();
    // A given master is set before prepare so the output gain starts there instead of gliding in.
    if (master)
        engine->setParam (ParamIndex::master, *master);
    engine->prepare (renderRate);
    loadIntoEngine (*engine, preset);
    // The master is set again after loading, so a master value among the preset's own parameters
    // cannot replace the one given.
    if (master)
        engine->setParam (ParamIndex::master, *master);

    engine->tempo = tempo;

    const int total = patternRenderLength (notes, renderRate);
    AuditionRender result;
    result.left.assign ((size_t) total, 0.0f);
    result.right.assign ((size_t) total, 0.0f);
    // This is read back after loading, so when no master was given it holds the preset's own
    // master as the engine stores it.
    result.master = engine->paramValues[ParamIndex::master];

    // The callbacks start and stop notes on the engine, and render n frames into both buffers at
    // offset start.
    playPatternAtBlockStarts (
        notes, renderRate, total, renderBlock, [&] (int note) { engine->noteOn (note, velocity); },
        [&] (int note) { engine->noteOff (note); },
        [&] (int start, int n) { engine->render (result.left.data() + start, result.right.data() + start, n); });

    result.measured = measureLoudness (result.left, result.right, renderRate);
    return result;
}

LevelledAudition levelAudition (const GeneratedPreset& preset)
{
    LevelledAudition levelled;
    // Rendered with no master override, so the measurement reflects the preset's own master, which
    // levelledMaster then shifts.
    levelled.render = renderAudition (preset);
    levelled.master = levelledMaster (levelled.render.master, levelled.render.measured, preset.category);
    return levelled;
}

float levelGeneratedPreset (const GeneratedPreset& preset)
{
    return levelAudition (preset).master;
}

} // namespace sv

#include "generator/OfflineLevelling.h"

#include "core/Parameters.h"
#include "core/engine/SynthEngine.h"
#include "generator/AuditionPattern.h"

#include <algorithm>
#include <memory>

namespace sv
{
namespace
{
constexpr double renderRate = 48000.0;
constexpr int renderBlock = 256;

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

int sampleOf (double seconds)
{
    return (int) (seconds * renderRate);
}
} // namespace

void loadIntoEngine (SynthEngine& engine, const GeneratedPreset& preset)
{
    const auto& table = parameterTable();
    for (const auto& [id, value] : preset.params)
    {
        const int index = parameterIndexOf (juce::String (juce::CharPointer_UTF8 (id.c_str())));
        if (index < 0)
            continue;
        engine.setParam (index, engineValue (table[(size_t) index], value));
    }
}

AuditionRender renderAudition (const GeneratedPreset& preset, std::optional<float> master)
{
    // The engine is large; keep it off the caller's stack.
    auto engine = std::make_unique<SynthEngine>();
    // A given master is set before prepare so the output gain starts there instead of gliding in.
    if (master)
        engine->setParam (ParamIndex::master, *master);
    engine->prepare (renderRate);
    loadIntoEngine (*engine, preset);
    if (master)
        engine->setParam (ParamIndex::master, *master);

    engine->tempo = 124.0f;

    const auto pattern = auditionPattern (juce::String (juce::CharPointer_UTF8 (preset.category.c_str())));
    double end = 0.0;
    for (const auto& note : pattern)
        end = std::max (end, note.start + note.length);
    const auto total = (int) ((end + 1.0) * renderRate);

    AuditionRender result;
    result.left.assign ((size_t) total, 0.0f);
    result.right.assign ((size_t) total, 0.0f);
    result.master = engine->paramValues[ParamIndex::master];

    for (int b = 0; b < total; b += renderBlock)
    {
        const int n = std::min (renderBlock, total - b);
        for (const auto& note : pattern)
        {
            const int on = sampleOf (note.start);
            if (b <= on && on < b + n)
                engine->noteOn (note.note, 0.85f);
            const int off = sampleOf (note.start + note.length);
            if (b <= off && off < b + n)
                engine->noteOff (note.note);
        }
        engine->render (result.left.data() + b, result.right.data() + b, n);
    }

    result.measured = measureLoudness (result.left, result.right, renderRate);
    return result;
}

float levelGeneratedPreset (const GeneratedPreset& preset)
{
    const auto render = renderAudition (preset);
    return levelledMaster (render.master, render.measured, preset.category);
}

} // namespace sv

/*
 * Turns a GeneratedPreset into a juce::var document. The params object holds each parameter as a
 * string for text values or a number otherwise, with master set last. The name, genre, category,
 * author, macros and version go to newPresetDocument. makeGeneratedDocument either renders a level
 * for master or uses the parameter table's default.
 */
#include "generator/GeneratedDocument.h"

#include "core/Parameters.h"
#include "generator/OfflineLevelling.h"
#include "presets/PresetDocument.h"

namespace sv
{
namespace
{
juce::String utf8 (const std::string& text)
{
    // Reads the std::string's bytes as UTF-8, so non-ASCII names survive the conversion.
    return juce::String (juce::CharPointer_UTF8 (text.c_str()));
}
} // namespace

juce::var generatedPresetDocument (const GeneratedPreset& preset, double master,
                                   const juce::String& author, int version)
{
    auto* params = new juce::DynamicObject();
    for (const auto& [id, value] : preset.params)
        params->setProperty (utf8 (id), value.isText ? juce::var (utf8 (value.text)) : juce::var (value.number));
    // Set after the loop, so it replaces any "master" value carried in preset.params.
    params->setProperty ("master", master);

    juce::StringArray macros;
    for (const auto& label : preset.macroNames)
        macros.add (utf8 (label));

    const auto root = newPresetDocument (utf8 (preset.name), utf8 (preset.genre), utf8 (preset.category), author,
                                         macros, version);
    // Wrapping the object in a var takes a reference to it, so params lives as long as the
    // document holds it.
    root->setProperty ("params", juce::var (params));
    return juce::var (root.get());
}

juce::var makeGeneratedDocument (const std::string& genre, const std::string& role, std::int32_t seed,
                                 const juce::String& author, int version, bool level)
{
    const auto preset = generatePreset (genre, role, seed);
    const double master = level ? (double) levelGeneratedPreset (preset)
                                : (double) parameterTable()[ParamIndex::master].defaultValue;
    return generatedPresetDocument (preset, master, author, version);
}

} // namespace sv

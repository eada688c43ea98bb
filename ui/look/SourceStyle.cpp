/*
 * Maps modulation source ids to a colour, a tag and a name. Range checks against the source
 * constants pick the envelope, LFO and macro groups; other ids are matched one by one or fall
 * back. The long name comes from the choice labels of the first mod slot's source parameter.
 */
#include "ui/look/SourceStyle.h"

#include "core/ModSource.h"
#include "core/Parameters.h"
#include "ui/look/Palette.h"

namespace ui
{
juce::Colour sourceColour (int source)
{
    if (source >= modEnv1 && source <= modEnv4)
        return Palette::lime;
    if (source >= modLfo1 && source <= modLfo8)
        return Palette::magenta;
    if (source >= modMacro1 && source <= modMacro4)
        return Palette::violet;
    return KitColours::amber;
}

juce::Colour sourceTextColour (int source)
{
    const auto colour = sourceColour (source);
    // Only violet is lifted, by brighter(0.2); every other source colour passes through unchanged.
    return colour == Palette::violet ? colour.brighter (0.2f) : colour;
}

juce::String sourceShortName (int source)
{
    if (source >= modEnv1 && source <= modEnv4)
        return "E" + juce::String (source);
    // Envelope tags use the id itself as their number, LFO tags the id less 4 and macro tags the
    // id less 16.
    if (source >= modLfo1 && source <= modLfo8)
        return "L" + juce::String (source - 4);
    if (source >= modMacro1 && source <= modMacro4)
        return "M" + juce::String (source - 16);
    switch (source)
    {
        case modVelocity:   return "VEL";
        case modNote:       return "KEY";
        case modModWheel:   return "MW";
        case modAftertouch: return "AT";
        case modNoteRandom: return "RND";
        default:            return "?";
    }
}

juce::String sourceLongName (int source)
{
    const auto& choices = parameterTable()[(size_t) ParamIndex::modSlot1 + ParamIndex::modSrc].choices;
    // An empty choice list yields an empty name instead of indexing into nothing.
    if (choices.empty())
        return {};
    // The id is clamped into the list, so a negative id takes the first label and an id past the
    // end takes the last.
    return choices[(size_t) juce::jlimit (0, (int) choices.size() - 1, source)].label;
}
} // namespace ui

#include "processor/SylvorProcessor.h"
#include "generator/GeneratedDocument.h"
#include "presets/PresetDocument.h"

juce::File SylvorProcessor::savePreset (const juce::String& name, const juce::String& genre, const juce::String& category)
{
    // The state's own members, not its text read back: a state with full user tables is megabytes.
    const auto state = writeStateDocument();
    const auto info = getPresetInfo();

    juce::StringArray macros;
    for (int i = 0; i < 4; ++i)
        macros.add (info.macros[i]);

    const auto root = newPresetDocument (name, genre, category, "User", macros);
    root->setProperty ("params", state.getProperty ("params", {}));
    root->setProperty ("extra", state.getProperty ("extra", {}));

    const auto file = presetLibrary.saveUserPreset (juce::JSON::toString (juce::var (root.get()), false, 15), genre, name);
    if (file == juce::File())
        return {};

    {
        const juce::ScopedLock lock (presetInfoLock);
        presetInfo.name = name;
        presetInfo.genre = genre;
        presetInfo.category = category;
    }

    // The entry just written, not a factory preset that happens to share its genre and name.
    currentPresetIndex = presetLibrary.indexOf (genre, name);
    for (size_t i = 0; i < presetLibrary.presets.size(); ++i)
        if (presetLibrary.presets[i].file == file)
        {
            currentPresetIndex = (int) i;
            break;
        }

    stateBroadcaster.sendChangeMessage();
    return file;
}

bool SylvorProcessor::loadLibraryPreset (int index)
{
    if (index < 0 || index >= (int) presetLibrary.presets.size())
        return false;

    // Read now (a user preset from its file, as it is on disk): a copy the load may outlive the
    // library with.
    juce::String json;
    if (! PresetLibrary::readDocument (presetLibrary.presets[(size_t) index], json))
        return false;
    return loadAsUndoStep ("Load preset", json, [this, index] { currentPresetIndex = index; });
}

int SylvorProcessor::stepTarget (int current, int delta, const std::vector<int>& order)
{
    if (order.empty())
        return -1;

    const int n = (int) order.size();
    int p = -1;
    for (int i = 0; i < n; ++i)
        if (order[(size_t) i] == current)
        {
            p = i;
            break;
        }
    if (p < 0)
        p = delta > 0 ? -1 : 0;

    // Wraps for any step size, negative sums included.
    const int k = (int) ((((long long) p + delta) % n + n) % n);
    return order[(size_t) k];
}

bool SylvorProcessor::stepPreset (int delta, const std::vector<int>& order)
{
    return loadLibraryPreset (stepTarget (currentPresetIndex, delta, order));
}

juce::String SylvorProcessor::loadGeneratedPreset (const juce::String& genre, const juce::String& role)
{
    const int seed = juce::Random::getSystemRandom().nextInt();
    const auto document = sv::makeGeneratedDocument (genre.toStdString(), role.toStdString(), seed, "Generated", documentVersion);
    const auto json = juce::JSON::toString (document, false);

    if (! loadAsUndoStep ("Generate", json, [this] { currentPresetIndex = -1; }))
        return {};
    return document["name"].toString();
}

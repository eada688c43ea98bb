/*
 * Loads a library preset through the processor. If the load fails, it shows a warning over `near`
 * that names the file's path, or the preset's quoted name when the entry has no file.
 */
#include "ui/browser/PresetLoading.h"

#include "processor/SylvorProcessor.h"
#include "ui/windows/Dialogs.h"

namespace ui
{
bool loadPresetOrSayWhy (SylvorProcessor& processor, int index, juce::Component& near)
{
    const auto& presets = processor.presetLibrary.presets;
    // An out-of-range index returns false without any warning.
    if (index < 0 || index >= (int) presets.size())
        return false;
    if (processor.loadLibraryPreset (index))
        return true;

    const auto& entry = presets[(size_t) index];
    const auto where = entry.file != juce::File() ? entry.file.getFullPathName() : "\"" + entry.name + "\"";
    dialogs().warn (near, "Load failed", "Could not read " + where + ". The preset file is missing, damaged or incomplete.");
    return false;
}
} // namespace ui

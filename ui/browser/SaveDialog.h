#pragma once

#include "presets/PresetInfo.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class SylvorProcessor;

namespace ui
{
// The categories offered by the save dialog, in order.
const juce::StringArray& saveCategories();

// What the save dialog proposes for the current preset: its name ("My Preset" for exactly
// "Init"), its genre ("User" when it has none) and its category's index among `saveCategories`
// (exact match, else the first).
struct SaveDefaults
{
    juce::String name, genre;
    int categoryIndex = 0;
};
SaveDefaults saveDialogDefaults (const PresetInfo& info);

// The "Save Preset" window: the fields "name", "genre" and "category" filled with the defaults,
// "Save" (result 1, Return) and "Cancel" (result 0, Escape). Made for `near`, a component of the
// editor: it shows at the editor's scale, over it.
std::unique_ptr<juce::AlertWindow> createSaveDialog (const PresetInfo& info, const juce::File& presetFolder,
                                                     juce::Component* near = nullptr);

// What the user entered: name and genre trimmed, the chosen category.
struct SaveRequest
{
    juce::String name, genre, category;
};
SaveRequest readSaveDialog (const juce::AlertWindow& window);

// Saves the request as a user preset through the processor. A blank name saves nothing and says
// nothing. When the file it would write exists and is not the loaded preset's own file, the user
// is asked first and "Cancel" saves nothing. A save that returns no file shows "Save failed".
// `afterwards` runs once the request is settled (at once, or after the answer) with the file
// written (an empty file when nothing was saved), unless `owner` is gone by then.
void saveFromDialog (SylvorProcessor& processor, const SaveRequest& request, juce::Component& owner,
                     std::function<void (const juce::File& saved)> afterwards);
} // namespace ui

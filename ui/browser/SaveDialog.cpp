/*
 * Builds the save dialog, reads its fields back and writes the request as a user preset through
 * the processor. createSaveDialog fills the window from saveDialogDefaults, and readSaveDialog
 * trims what was entered. saveFromDialog works out the target file and asks before replacing
 * another preset's file. Each path that reaches `afterwards` passes it the written file or an
 * empty one.
 */
#include "ui/browser/SaveDialog.h"

#include "processor/SylvorProcessor.h"
#include "presets/UserPresetPath.h"
#include "ui/windows/Dialogs.h"

namespace ui
{
namespace
{
const juce::String defaultGenre { "User" };

// The "User" fallback is used for the proposed default, the existence check and the save itself,
// so all three refer to the same folder.
juce::String genreOrDefault (const juce::String& genre) { return genre.isEmpty() ? defaultGenre : genre; }

// The file of the preset now playing, empty when it is no user preset of the library.
juce::File loadedPresetFile (const SylvorProcessor& processor)
{
    const auto& presets = processor.presetLibrary.presets;
    const int index = processor.currentPresetIndex;
    // A negative or out-of-range index yields an empty File, so the overwrite check below matches
    // no loaded file.
    return index >= 0 && index < (int) presets.size() ? presets[(size_t) index].file : juce::File();
}

juce::File save (SylvorProcessor& processor, const SaveRequest& request, juce::Component& owner)
{
    const auto file = processor.savePreset (request.name, genreOrDefault (request.genre), request.category);
    // An empty File from savePreset counts as failure; the warning names the preset folder, not
    // the target file.
    if (file == juce::File())
        dialogs().warn (owner, "Save failed", "Could not write to " + PresetLibrary::getPresetFolder().getFullPathName());
    return file;
}
} // namespace

const juce::StringArray& saveCategories()
{
    static const juce::StringArray categories { "Bass", "Lead", "Pad", "Pluck", "Keys", "Chord", "Stab", "Arp", "Bell", "FX" };
    return categories;
}

SaveDefaults saveDialogDefaults (const PresetInfo& info)
{
    SaveDefaults defaults;
    defaults.name = info.name == "Init" ? juce::String ("My Preset") : info.name;
    defaults.genre = genreOrDefault (info.genre);
    // indexOf gives -1 for a category not in the list, and jmax turns that into 0, the first entry
    // "Bass".
    defaults.categoryIndex = juce::jmax (0, saveCategories().indexOf (info.category));
    return defaults;
}

std::unique_ptr<juce::AlertWindow> createSaveDialog (const PresetInfo& info, const juce::File& presetFolder, juce::Component* near)
{
    const auto defaults = saveDialogDefaults (info);
    auto window = std::make_unique<juce::AlertWindow> ("Save Preset", "Saved to " + presetFolder.getFullPathName(),
                                                       juce::MessageBoxIconType::NoIcon, near);
    window->addTextEditor ("name", defaults.name, "Name");
    window->addTextEditor ("genre", defaults.genre, "Genre");
    window->addComboBox ("category", saveCategories(), "Category");
    // dontSendNotification sets the initial choice without notifying any combo box listener.
    window->getComboBoxComponent ("category")->setSelectedItemIndex (defaults.categoryIndex, juce::dontSendNotification);
    window->addButton ("Save", 1, juce::KeyPress (juce::KeyPress::returnKey));
    window->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));
    return window;
}

SaveRequest readSaveDialog (const juce::AlertWindow& window)
{
    SaveRequest request;
    request.name = window.getTextEditorContents ("name").trim();
    request.genre = window.getTextEditorContents ("genre").trim();
    if (const auto* box = window.getComboBoxComponent ("category"))
        request.category = box->getText();
    return request;
}

void saveFromDialog (SylvorProcessor& processor, const SaveRequest& request, juce::Component& owner,
                     std::function<void (const juce::File& saved)> afterwards)
{
    if (request.name.isEmpty())
    {
        afterwards ({});
        return;
    }

    const auto genre = genreOrDefault (request.genre);
    const auto target = userPresetFile (PresetLibrary::getPresetFolder(), genre, request.name);
    // Writing over the loaded preset's own file is a plain resave and needs no prompt.
    if (! target.exists() || target == loadedPresetFile (processor))
    {
        afterwards (save (processor, request, owner));
        return;
    }

    // Another preset's file would be replaced: only with the user's consent.
    juce::Component::SafePointer<juce::Component> safeOwner (&owner);
    // The callback copies the request and `afterwards` and checks a SafePointer, because the
    // answer may come after `owner` has been deleted; `processor` is captured by reference.
    dialogs().ask (owner, "Replace preset?", "\"" + request.name + "\" already exists in " + genre + ".", "Replace", "Cancel",
                   [&processor, request, safeOwner, afterwards] (bool replace)
                   {
                       if (safeOwner == nullptr)
                           return;
                       afterwards (replace ? save (processor, request, *safeOwner) : juce::File());
                   });
}
} // namespace ui

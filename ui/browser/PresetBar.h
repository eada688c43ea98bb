#pragma once

#include "presets/PresetInfo.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class SylvorProcessor;

namespace ui
{
// The strip in the top row that names the current sound and carries the preset buttons: "<" and
// ">" step through presets, "Save" opens the save dialog, "Generate" the menu of genres and roles,
// and a click on the name box opens or closes the browser. It does no work itself: it calls the
// four callbacks the main view fills, and repaints when the processor reports a loaded or saved
// preset.
class PresetBar : public juce::Component, private juce::ChangeListener
{
public:
    explicit PresetBar (SylvorProcessor& processor);
    ~PresetBar() override;

    // Open or close the preset browser.
    std::function<void()> onBrowse;
    // Open the save dialog.
    std::function<void()> onSave;
    // Step through the browser's list by -1 or +1.
    std::function<void (int)> onStep;
    // Generate a preset for a genre and a role.
    std::function<void (const juce::String& genre, const juce::String& role)> onGenerate;

    // Opens the Generate menu under its button, built anew.
    void showGenerateMenu();
    // The Generate menu as it would open now.
    juce::PopupMenu createGenerateMenu() const;
    // The menu's answer: "Again" repeats the last choice, a genre's role generates and becomes the
    // last choice, anything else (0 for a dismissed menu) does nothing.
    void generateMenuResult (int id);

    // The name box in the bar's coordinates: from x 32 to 168 px before the right edge, 4 px in
    // from top and bottom; empty when the bar is too small.
    juce::Rectangle<int> getNameBox() const;
    bool isBoxHovered() const noexcept { return boxHovered; }
    const juce::String& getLastGenre() const noexcept { return lastGenre; }
    const juce::String& getLastRole() const noexcept { return lastRole; }

    // The line under the name: genre + "  /  " + category, or an invitation to browse when the
    // preset has no genre.
    static juce::String secondLineOf (const PresetInfo& info);

    juce::TextButton& getPrevButton() noexcept { return prevButton; }
    juce::TextButton& getNextButton() noexcept { return nextButton; }
    juce::TextButton& getSaveButton() noexcept { return saveButton; }
    juce::TextButton& getGenerateButton() noexcept { return generateButton; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void setBoxHovered (bool hovered);

    SylvorProcessor& processor;
    juce::TextButton prevButton, nextButton, saveButton, generateButton;
    juce::String lastGenre, lastRole;
    bool boxHovered = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBar)
};
} // namespace ui

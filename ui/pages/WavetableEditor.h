#pragma once

#include "core/wavetable/UserTable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class SylvorProcessor;

namespace ui
{
// The overlay in which the user table of one oscillator is edited. It works on its own copy of
// the table and hands the copy to the processor on every commit. Until its views and tools are
// built it shows its outline and name.
class WavetableEditor : public juce::Component
{
public:
    explicit WavetableEditor (SylvorProcessor& processor);

    // Asks the main view to hide the editor.
    std::function<void()> onClose;

    // Keeps the current frame within the table and hands a copy of the table to the processor as
    // the oscillator's user table (which switches the oscillator to it when it has frames).
    void commitTable();

    void paint (juce::Graphics&) override;

    SylvorProcessor& processor;
    // The working copy of the table being edited.
    UserTable table;
    // The oscillator being edited, 0 to 2.
    int oscillator = 0;
    // Index of the frame shown, into table.frames.
    int currentFrame = 0;
};
} // namespace ui

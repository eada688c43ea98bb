#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class SylvorProcessor;

namespace ui
{
// Loads the library's preset `index` as a click on it does. A preset file that cannot be read (gone,
// or damaged since the library was built) is never a silent click: a "Load failed" box over
// `near` names the file, and the sound stays as it was. True when the preset was loaded.
bool loadPresetOrSayWhy (SylvorProcessor& processor, int index, juce::Component& near);
} // namespace ui

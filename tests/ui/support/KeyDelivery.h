#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace uitest
{
// Hands a key press to a component and, while nobody consumes it, to its parents in turn, as the
// framework does with a key that reaches the focused component. True when someone consumed it.
inline bool deliverKey (juce::Component& focused, const juce::KeyPress& key)
{
    for (auto* c = &focused; c != nullptr; c = c->getParentComponent())
        if (c->keyPressed (key))
            return true;
    return false;
}
} // namespace uitest

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>
#include <vector>

namespace uitest
{
// Mouse events on the desktop's main mouse source, delivered straight to a component's handlers
// (no window is needed). Mouse listeners registered on the component are not reached that way, so
// the sequences below also hand every event to the listeners named, after the component itself,
// as the framework does.
namespace buttons
{
inline const juce::ModifierKeys left { juce::ModifierKeys::leftButtonModifier };
inline const juce::ModifierKeys right { juce::ModifierKeys::rightButtonModifier };
inline const juce::ModifierKeys altLeft { juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier };
} // namespace buttons

juce::MouseEvent mouseEvent (juce::Component& component, juce::Point<float> position, juce::ModifierKeys mods,
                             juce::Point<float> downPosition, int clicks = 1, bool dragged = false);

class MouseSequence
{
public:
    MouseSequence (juce::Component& target, std::initializer_list<juce::MouseListener*> alsoTo = {});

    void down (juce::Point<float> position, juce::ModifierKeys mods = buttons::left, int clicks = 1);
    void dragTo (juce::Point<float> position);
    void up();

    // Press at `from`, move to `to` in `steps` equal drag steps, release there.
    void drag (juce::Point<float> from, juce::Point<float> to, juce::ModifierKeys mods = buttons::left, int steps = 4);
    // Press and release without moving.
    void click (juce::Point<float> at, juce::ModifierKeys mods = buttons::left);
    // Two clicks, then the double-click the framework sends after the second release.
    void doubleClick (juce::Point<float> at, juce::ModifierKeys mods = buttons::left);

private:
    template <typename Call>
    void deliver (const juce::MouseEvent& e, Call call);

    juce::Component& target;
    std::vector<juce::MouseListener*> listeners;
    juce::Point<float> downPosition, position;
    juce::ModifierKeys mods;
    int clicks = 1;
    bool moved = false;
};
} // namespace uitest

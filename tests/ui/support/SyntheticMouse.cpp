/*
 * Builds mouse events and plays them straight into a component's handlers. MouseSequence keeps the
 * press position, buttons, click count and whether the pointer has moved since the press, so drags
 * and the release carry what a press began. down must come before dragTo and up, which reuse its
 * state.
 */
#include "tests/ui/support/SyntheticMouse.h"

namespace uitest
{
juce::MouseEvent mouseEvent (juce::Component& component, juce::Point<float> position, juce::ModifierKeys mods,
                             juce::Point<float> downPosition, int clicks, bool dragged)
{
    // Event time and press time are the same moment, so no time passes between press and event.
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &component, &component, now, downPosition, now,
                             clicks, dragged);
}

MouseSequence::MouseSequence (juce::Component& t, std::initializer_list<juce::MouseListener*> alsoTo)
    : target (t), listeners (alsoTo)
{
}

template <typename Call>
void MouseSequence::deliver (const juce::MouseEvent& e, Call call)
{
    // The target is called first, as a MouseListener, then each extra listener in the order given.
    call (static_cast<juce::MouseListener&> (target), e);
    for (auto* listener : listeners)
        call (*listener, e);
}

void MouseSequence::down (juce::Point<float> at, juce::ModifierKeys buttonMods, int clickCount)
{
    downPosition = position = at;
    mods = buttonMods;
    clicks = clickCount;
    // Each press clears moved, so a new drag starts undragged.
    moved = false;
    deliver (mouseEvent (target, at, mods, downPosition, clicks, false),
             [] (juce::MouseListener& l, const juce::MouseEvent& e) { l.mouseDown (e); });
}

void MouseSequence::dragTo (juce::Point<float> at)
{
    position = at;
    // Once the pointer has left the press point, moved stays set, even if the pointer comes back.
    moved = moved || at != downPosition;
    deliver (mouseEvent (target, at, mods, downPosition, clicks, moved),
             [] (juce::MouseListener& l, const juce::MouseEvent& e) { l.mouseDrag (e); });
}

void MouseSequence::up()
{
    deliver (mouseEvent (target, position, mods, downPosition, clicks, moved),
             [] (juce::MouseListener& l, const juce::MouseEvent& e) { l.mouseUp (e); });
}

void MouseSequence::drag (juce::Point<float> from, juce::Point<float> to, juce::ModifierKeys buttonMods, int steps)
{
    down (from, buttonMods);
    // From (0,0) to (40,0) in 4 steps gives drags at 10, 20, 30 and 40, the last exactly at the
    // end; steps 0 gives no drags.
    for (int i = 1; i <= steps; ++i)
        dragTo (from + (to - from) * ((float) i / (float) steps));
    up();
}

void MouseSequence::click (juce::Point<float> at, juce::ModifierKeys buttonMods)
{
    down (at, buttonMods);
    up();
}

void MouseSequence::doubleClick (juce::Point<float> at, juce::ModifierKeys buttonMods)
{
    click (at, buttonMods);
    // The second press carries click count 2; the double-click event, also count 2, comes only
    // after its release.
    down (at, buttonMods, 2);
    up();
    deliver (mouseEvent (target, at, mods, downPosition, 2, false),
             [] (juce::MouseListener& l, const juce::MouseEvent& e) { l.mouseDoubleClick (e); });
}
} // namespace uitest

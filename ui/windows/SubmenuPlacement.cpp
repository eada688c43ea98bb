#include "ui/windows/SubmenuPlacement.h"

#include <cstdlib>

namespace ui
{
namespace
{
// Items of one column share its edges; a few pixels allow for the menu's border.
constexpr int edgeTolerance = 6;
} // namespace

int submenuXBesideItsColumn (juce::Rectangle<int> menu, juce::Rectangle<int> item, juce::Rectangle<int> submenu,
                             juce::Rectangle<int> screen)
{
    const bool firstColumn = item.getX() <= menu.getX() + edgeTolerance;
    const bool lastColumn = item.getRight() >= menu.getRight() - edgeTolerance;
    if (lastColumn)
        return submenu.getX();

    const int width = submenu.getWidth();
    const int left = menu.getX() - width, right = menu.getRight();
    const bool roomLeft = left >= screen.getX(), roomRight = right + width <= screen.getRight();
    if (firstColumn && roomLeft)
        return left;
    if (roomRight)
        return right;
    if (roomLeft)
        return left;
    return submenu.getX();
}

void placeSubmenuBesideItsColumn (juce::Component& window)
{
    if (window.getName() != "menu" || ! window.isOnDesktop())
        return;

    // The menu the submenu belongs to: another menu window under the mouse.
    const auto mouse = juce::Desktop::getMousePosition();
    auto& desktop = juce::Desktop::getInstance();
    juce::Component* menu = nullptr;
    for (int i = 0; i < desktop.getNumComponents(); ++i)
    {
        auto* c = desktop.getComponent (i);
        if (c != &window && c->getName() == "menu" && c->isVisible() && c->getScreenBounds().contains (mouse))
            menu = c;
    }
    if (menu == nullptr)
        return;
    auto* item = menu->getComponentAt (menu->getLocalPoint (nullptr, mouse));
    if (item == nullptr || item == menu || item->getParentComponent() != menu)
        return;

    const auto* display = desktop.getDisplays().getDisplayForRect (menu->getScreenBounds());
    if (display == nullptr)
        return;
    // Only a window the framework put against that item is its submenu (not a new menu that
    // happens to open while another is under the mouse).
    const auto placed = window.getScreenBounds();
    const auto itemArea = item->getScreenBounds();
    const bool againstItem = std::abs (placed.getX() - itemArea.getRight()) <= 8 || std::abs (placed.getRight() - itemArea.getX()) <= 8;
    if (! againstItem || placed.getBottom() < itemArea.getY() || placed.getY() > itemArea.getBottom())
        return;
    const int x = submenuXBesideItsColumn (menu->getScreenBounds(), itemArea, placed, display->userArea);
    if (x == placed.getX())
        return;
    // Screen coordinates to the window's own, which count in its scale.
    const float ownPerScreen = (float) window.getWidth() / (float) juce::jmax (1, placed.getWidth());
    window.setTopLeftPosition (juce::roundToInt ((float) x * ownPerScreen), window.getY());
}
} // namespace ui

/*
 * Shows the current preset's name, with its genre and category, in a box beside step, save and
 * generate buttons, and turns clicks into the onStep, onSave, onBrowse and onGenerate callbacks
 * its owner sets. It listens to the processor's stateBroadcaster and repaints on any change,
 * reading the preset info afresh on every paint, and stops listening in its destructor. Hovering
 * the box brightens its outline, and a release inside it asks to browse. The Generate button opens
 * a menu asynchronously and remembers the last genre and role chosen, which the next menu offers
 * again.
 */
#include "ui/browser/PresetBar.h"

#include "processor/SylvorProcessor.h"
#include "ui/browser/GenerateMenu.h"
#include "ui/look/Fonts.h"
#include "ui/look/KernedText.h"
#include "ui/look/Palette.h"

namespace ui
{
namespace
{
// The box starts 32 px in, past the 28 px "<" button, and is the width minus 200, so it ends 168
// px before the right edge; ">" starts at 164, leaving a 4 px gap.
constexpr int boxLeft = 32, boxRightMargin = 168, boxInset = 4;
constexpr int stepWidth = 28, saveSlot = 54, generateSlot = 82, slotInset = 2;
constexpr int textLeft = 44, iconGap = 4;
constexpr float boxCorner = 6.0f;
const juce::Colour boxFill { 0xD9070912 };
const juce::String generateTooltip { "Invent a brand-new preset for a genre and role" };
const juce::String noGenreText { "Click to browse presets" };
} // namespace

PresetBar::PresetBar (SylvorProcessor& p) : processor (p)
{
    prevButton.setButtonText ("<");
    nextButton.setButtonText (">");
    saveButton.setButtonText ("Save");
    generateButton.setButtonText ("Generate");
    generateButton.setTooltip (generateTooltip);

    // Each callback is optional; while one is unset, its button does nothing.
    prevButton.onClick = [this]
    {
        if (onStep)
            onStep (-1);
    };
    nextButton.onClick = [this]
    {
        if (onStep)
            onStep (1);
    };
    saveButton.onClick = [this]
    {
        if (onSave)
            onSave();
    };
    generateButton.onClick = [this] { showGenerateMenu(); };

    for (auto* button : { &prevButton, &nextButton, &saveButton, &generateButton })
        addAndMakeVisible (button);

    // Paired with the removal in the destructor, so the broadcaster never calls a deleted bar.
    processor.stateBroadcaster.addChangeListener (this);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

PresetBar::~PresetBar() { processor.stateBroadcaster.removeChangeListener (this); }

// Example: a 600 x 48 bar gives the box (32, 4, 400, 40).
juce::Rectangle<int> PresetBar::getNameBox() const
{
    return { boxLeft, boxInset, juce::jmax (0, getWidth() - 200), juce::jmax (0, getHeight() - 2 * boxInset) };
}

void PresetBar::resized()
{
    // Buttons are inset 6 px top and bottom. Example at width 600: Generate spans 520 to 598, Save
    // 466 to 516, and ">" 436 to 464.
    const int y = 6, h = juce::jmax (0, getHeight() - 12);
    const int w = getWidth();
    const int generateX = w - generateSlot;
    const int saveX = generateX - saveSlot;
    prevButton.setBounds (0, y, stepWidth, h);
    nextButton.setBounds (saveX - stepWidth, y, stepWidth, h);
    saveButton.setBounds (saveX + slotInset, y, saveSlot - 2 * slotInset, h);
    generateButton.setBounds (generateX + slotInset, y, generateSlot - 2 * slotInset, h);
}

void PresetBar::paint (juce::Graphics& g)
{
    const auto box = getNameBox();
    const auto boxArea = box.toFloat();
    g.setColour (boxFill);
    g.fillRoundedRectangle (boxArea, boxCorner);
    g.setColour (alpha (Palette::cyan, boxHovered ? 0.7f : 0.3f));
    g.drawRoundedRectangle (boxArea, boxCorner, 1.0f);

    const auto info = processor.getPresetInfo();
    // The icon is a 3 x 3 grid of 3 px squares on a 5 px pitch, 13 px across, placed 22 px in from
    // the box's right and centred on its height.
    const int iconX = box.getRight() - 22, iconY = boxInset + box.getHeight() / 2 - 7;
    // Both lines end a few pixels before the browse icon, so a long name's ellipsis and a long
    // genre never run under it.
    const int textWidth = juce::jmax (0, iconX - iconGap - textLeft);

    g.setColour (juce::Colours::white);
    g.setFont (makeFont (15.0f, true));
    g.drawText (info.name, juce::Rectangle<int> (textLeft, 7, textWidth, juce::jmax (0, box.getHeight() - 14)),
                juce::Justification::centredLeft, true);

    {
        // Kerned text is never shortened: the line is cut at its area instead of running out of the box.
        const juce::Rectangle<int> secondLine (textLeft, 21, textWidth, juce::jmax (0, box.getHeight() - 20));
        // The clip is restored when this block ends, so the icon below is drawn unclipped.
        const juce::Graphics::ScopedSaveState clip (g);
        g.reduceClipRegion (secondLine);
        g.setColour (alpha (Palette::cyan, 0.8f));
        drawKernedText (g, secondLineOf (info), secondLine.toFloat(), juce::Justification::centredLeft, 8.5f, 0.2f, false);
    }

    g.setColour (alpha (Palette::cyan, 0.7f));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            g.fillRect (iconX + 5 * i, iconY + 5 * j, 3, 3);
}

juce::String PresetBar::secondLineOf (const PresetInfo& info)
{
    // Example: genre "Ambient", category "Pad" gives "Ambient  /  Pad"; an empty genre shows the
    // browse hint even when a category is set.
    return info.genre.isNotEmpty() ? info.genre + "  /  " + info.category : noGenreText;
}

void PresetBar::mouseMove (const juce::MouseEvent& e) { setBoxHovered (getNameBox().contains (e.getPosition())); }

void PresetBar::mouseExit (const juce::MouseEvent&) { setBoxHovered (false); }

void PresetBar::mouseUp (const juce::MouseEvent& e)
{
    // Only the release position counts, wherever the press began.
    if (getNameBox().contains (e.getPosition()) && onBrowse)
        onBrowse();
}

void PresetBar::setBoxHovered (bool hovered)
{
    // Repaints only when the hover state actually changes, so moving inside the box doesn't
    // repaint on every move.
    if (hovered == boxHovered)
        return;
    boxHovered = hovered;
    repaint();
}

void PresetBar::changeListenerCallback (juce::ChangeBroadcaster*) { repaint(); }

juce::PopupMenu PresetBar::createGenerateMenu() const
{
    auto menu = buildGenerateMenu (lastGenre, lastRole);
    // The menu opens in a window of its own, which would otherwise take the framework's look.
    menu.setLookAndFeel (&getLookAndFeel());
    return menu;
}

void PresetBar::showGenerateMenu()
{
    // The bar may be deleted while the menu is open; the SafePointer then drops the result.
    createGenerateMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&generateButton),
                                        [safe = juce::Component::SafePointer<PresetBar> (this)] (int id)
                                        {
                                            if (safe != nullptr)
                                                safe->generateMenuResult (id);
                                        });
}

void PresetBar::generateMenuResult (int id)
{
    if (id == generateAgainId)
    {
        // Before any choice the Again item isn't offered, and the check on lastGenre keeps the id
        // from doing anything.
        if (lastGenre.isNotEmpty() && onGenerate)
            onGenerate (lastGenre, lastRole);
        return;
    }

    juce::String genre, role;
    // A dismissed menu or an unknown id returns and leaves the remembered choice as it was.
    if (! generateChoiceOf (id, genre, role))
        return;
    // Remembered before calling onGenerate, so the next menu offers Again for it even while the
    // callback is unset.
    lastGenre = genre;
    lastRole = role;
    if (onGenerate)
        onGenerate (lastGenre, lastRole);
}
} // namespace ui

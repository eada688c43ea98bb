/*
 * Checks that every text colour of the look stays readable, at a contrast ratio of at least 4.5,
 * on each surface it is drawn on. Surfaces are rebuilt the way they are painted, by compositing
 * translucent layers with uitest::over. Each text colour is composited over its surface before it
 * is measured, so partly transparent text is judged by the colour that ends up on screen. A first
 * test pins the ratio helper to known pairs. The others apply that one threshold to the palette,
 * the button states and the colours NeonLookAndFeel gives the framework's own widgets.
 */
#include "core/ModSource.h"
#include "ui/look/NeonLookAndFeel.h"
#include "ui/look/Palette.h"
#include "ui/look/SourceStyle.h"
#include "tests/ui/support/Contrast.h"

#include <gtest/gtest.h>

namespace
{
using uitest::contrastRatio;
using uitest::over;
using namespace ui;

TEST (Contrast, RatioOfKnownPairs)
{
    // Black on white and a colour on itself fix the two ends of the scale, 21 and 1, so any drift
    // in the luminance formula shows up here.
    EXPECT_NEAR (contrastRatio (juce::Colours::black, juce::Colours::white), 21.0, 1.0e-9);
    EXPECT_NEAR (contrastRatio (juce::Colours::white, juce::Colours::white), 1.0, 1.0e-9);
    // Mid grey 0x77 is the darkest grey that reads at 4.5:1 on white.
    EXPECT_GT (contrastRatio (juce::Colour (0xFF767676), juce::Colours::white), 4.5);
    // The 0x76 grey passes and the 0x77 grey fails, so the 4.5 threshold falls between these two
    // neighbouring greys.
    EXPECT_LT (contrastRatio (juce::Colour (0xFF777777), juce::Colours::white), 4.5);
    // Half-transparent white over black blends to half of full red, 0x80, which pins how over()
    // blends and rounds.
    EXPECT_EQ (over (juce::Colours::white.withAlpha (0.5f), juce::Colours::black).getRed(), 0x80);
}

// The surfaces that text of the editor and its windows is drawn on, each at its brightest: panels
// over the brightest glow of the main background, the header where a drifting glow peaks.
struct Surface
{
    // Reported in a failure message, so the failing surface can be found.
    const char* name;
    // Opaque colour of the surface once all of its layers are composited.
    juce::Colour colour;
};

const std::vector<Surface>& surfaces()
{
    // The lambda runs once, on the first call, and every later test reuses the list it builds; the
    // look is local, so only the colours read from it outlive it.
    static const std::vector<Surface> list = [] {
        // Layers are composited in the order they are painted: the cyan glow over the background,
        // then the translucent panel over that result.
        const auto glow = over (Palette::cyan.withAlpha ((juce::uint8) 0x1A), Palette::background);
        const auto panel = over (Palette::panel.withAlpha ((juce::uint8) 0xC7), glow);
        NeonLookAndFeel look;
        return std::vector<Surface> {
            { "editor background", Palette::background },
            { "panel over the brightest glow", panel },
            { "panel's foot", over (Palette::panelDark.withAlpha ((juce::uint8) 0x9E), juce::Colour (0xFF0A0718)) },
            { "display screen", over (KitColours::screenFill, panel) },
            { "matrix row", over (juce::Colours::white.withAlpha (0.03f), panel) },
            { "text field", KitColours::fieldFill },
            { "combo box", over (KitColours::comboFill, panel) },
            { "menu", over (look.findColour (juce::PopupMenu::backgroundColourId), Palette::background) },
            { "alert box", over (Palette::panel.withAlpha ((juce::uint8) 0xC7),
                                 look.findColour (juce::AlertWindow::backgroundColourId)) },
            { "dialog window", look.findColour (juce::ResizableWindow::backgroundColourId) },
            { "list in a dialog", look.findColour (juce::ListBox::backgroundColourId) },
        };
    }();
    return list;
}

// Composites the text over each surface before measuring, so a translucent text colour is judged
// as blended; each failure names both the text and the surface.
void expectReadableOnEverySurface (juce::Colour text, const char* what)
{
    for (const auto& surface : surfaces())
        EXPECT_GE (contrastRatio (over (text, surface.colour), surface.colour), 4.5) << what << " on " << surface.name;
}

TEST (TextContrast, TextAndSecondaryTextReadOnEverySurface)
{
    expectReadableOnEverySurface (Palette::text, "text");
    expectReadableOnEverySurface (Palette::textDim, "secondary text");
    expectReadableOnEverySurface (Palette::textDim.brighter (0.25f), "knob label");
    expectReadableOnEverySurface (Palette::cyan, "cyan readouts");
    // The same cyan with lowered alpha must still pass once it is blended into each surface.
    expectReadableOnEverySurface (Palette::cyan.withAlpha ((juce::uint8) 0xCC), "the custom LFO hint");
    expectReadableOnEverySurface (Palette::magenta, "magenta hints and readouts");
    expectReadableOnEverySurface (Palette::text.withAlpha (0.8f), "genre rows");
    // By the names used further down, this set of arguments is the unlit, enabled button.
    expectReadableOnEverySurface (NeonLookAndFeel::buttonTextColour (false, false, true), "unlit button");
    // One source of each listed kind, labelled in failures with its short name.
    for (const int source : { (int) modEnv1, (int) modLfo1, (int) modVelocity, (int) modMacro1 })
        expectReadableOnEverySurface (sourceTextColour (source), sourceShortName (source).toRawUTF8());
}

// The top row's buttons sit on the header, whose glows drift behind them: an unlit "Save" must
// read as well as the lit "A" does (and not as a disabled button).
TEST (TextContrast, UnlitButtonsReadOnTheHeaderWhereAGlowPeaks)
{
    for (const auto glow : { Palette::cyan, Palette::magenta, Palette::violet })
    {
        // The header at each glow's peak: the glow colour at 0.2 alpha over the background.
        const auto header = over (glow.withAlpha (0.2f), Palette::background);
        const auto unlit = NeonLookAndFeel::buttonTextColour (false, false, true);
        EXPECT_GE (contrastRatio (unlit, header), 4.5) << glow.toDisplayString (false);
        // The lit state, true in the first argument, must pass on the same header.
        EXPECT_GE (contrastRatio (NeonLookAndFeel::buttonTextColour (true, false, true), header), 4.5);
        // A disabled button stays visibly dimmer than an available one.
        const auto disabled = over (NeonLookAndFeel::buttonTextColour (false, false, false), header);
        // Disabled must trail the unlit ratio by more than 2, not merely be lower, so the two
        // states stay clearly apart.
        EXPECT_LT (contrastRatio (disabled, header), contrastRatio (unlit, header) - 2.0);
    }
}

// The colours the look gives the framework's own widgets in dialogs, menus and file choosers.
TEST (TextContrast, FrameworkWidgetTextReadsOnItsOwnBackground)
{
    // A fresh look supplies every colour; the window background is the base under all the other
    // backgrounds.
    NeonLookAndFeel look;
    const auto window = look.findColour (juce::ResizableWindow::backgroundColourId);
    // Each entry pairs two colour IDs of the framework, which are looked up in the look.
    struct Pair
    {
        const char* what;
        int text, background;
    };
    const Pair pairs[] = {
        { "menu item", juce::PopupMenu::textColourId, juce::PopupMenu::backgroundColourId },
        { "menu header", juce::PopupMenu::headerTextColourId, juce::PopupMenu::backgroundColourId },
        { "tooltip", juce::TooltipWindow::textColourId, juce::TooltipWindow::backgroundColourId },
        { "alert", juce::AlertWindow::textColourId, juce::AlertWindow::backgroundColourId },
        { "text field", juce::TextEditor::textColourId, juce::TextEditor::backgroundColourId },
        { "label", juce::Label::textColourId, juce::ResizableWindow::backgroundColourId },
        { "combo box", juce::ComboBox::textColourId, juce::ComboBox::backgroundColourId },
        { "list row", juce::ListBox::textColourId, juce::ListBox::backgroundColourId },
        { "file row", juce::DirectoryContentsDisplayComponent::textColourId, juce::ListBox::backgroundColourId },
        { "path box", juce::FileBrowserComponent::currentPathBoxTextColourId,
          juce::FileBrowserComponent::currentPathBoxBackgroundColourId },
        { "file name box", juce::FileBrowserComponent::filenameBoxTextColourId,
          juce::FileBrowserComponent::filenameBoxBackgroundColourId },
        { "chooser title", juce::FileChooserDialogBox::titleTextColourId, juce::ResizableWindow::backgroundColourId },
        { "window title", juce::DocumentWindow::textColourId, juce::ResizableWindow::backgroundColourId },
    };
    for (const auto& p : pairs)
    {
        // A background may be translucent, so it is laid over the window colour first, and the
        // text is then laid over that result.
        const auto background = over (look.findColour (p.background), window);
        EXPECT_GE (contrastRatio (over (look.findColour (p.text), background), background), 4.5) << p.what;
    }

    // Selected rows: highlighted text on the highlight laid over the list.
    const auto list = over (look.findColour (juce::ListBox::backgroundColourId), window);
    const std::pair<int, int> selections[] = {
        { juce::DirectoryContentsDisplayComponent::highlightedTextColourId, juce::DirectoryContentsDisplayComponent::highlightColourId },
        { juce::PopupMenu::highlightedTextColourId, juce::PopupMenu::highlightedBackgroundColourId },
    };
    for (const auto& [text, fill] : selections)
    {
        const auto selected = over (look.findColour (fill), list);
        // The failing text colour ID is printed in hex to identify the pair.
        EXPECT_GE (contrastRatio (over (look.findColour (text), selected), selected), 4.5) << std::hex << text;
    }
}
} // namespace

/*
 * Tests the Page base class on its own. It covers layoutRow's equal split of a width, the knob,
 * combo, toggle, text toggle and button makers and the lists they fill, and what a destroyed page
 * leaves behind. It also covers panel painting with optional badges and the cached panel layer.
 * makePage builds a 600 by 300 page that shares the fixture's allKnobs, so tests can see what each
 * page adds to that list and removes from it.
 */
#include "core/Parameters.h"
#include "ui/controls/Knob.h"
#include "ui/look/NeonLookAndFeel.h"
#include "ui/look/Palette.h"
#include "ui/pages/Page.h"
#include "tests/ui/support/ComponentPainting.h"
#include "tests/ui/support/PixelProbe.h"
#include "tests/ui/support/ProcessorFixture.h"
#include "tests/ui/support/Screenshots.h"

#include <cmath>
#include <memory>

namespace
{
struct PageTest : uitest::ProcessorFixture
{
    ui::NeonLookAndFeel lookAndFeel;
    std::vector<ui::Knob*> allKnobs;

    std::unique_ptr<ui::Page> makePage()
    {
        auto page = std::make_unique<ui::Page> (processor, allKnobs);
        page->setLookAndFeel (&lookAndFeel);
        page->setBounds (0, 0, 600, 300);
        page->setVisible (true);
        return page;
    }
};

TEST_F (PageTest, LayoutRowSharesTheWidthEquallyWithTruncation)
{
    juce::Component a, b, c;
    struct Case
    {
        std::vector<juce::Component*> components;
        juce::Rectangle<int> area;
        std::vector<juce::Rectangle<int>> expected;
    };
    // 340 / 3 truncates to 113, so the third part ends at 739 and the last pixel stays unused. 7 /
    // 2 gives two widths of 3. Width 2 over three parts gives 0 each, all at x 5. A negative width
    // clamps to 0.
    const Case cases[] = {
        { { &a, &b, &c }, { 400, 30, 340, 76 }, { { 400, 30, 113, 76 }, { 513, 30, 113, 76 }, { 626, 30, 113, 76 } } },
        { { &a, &b }, { 0, 0, 7, 10 }, { { 0, 0, 3, 10 }, { 3, 0, 3, 10 } } },
        { { &a, &b, &c }, { 5, 5, 2, 10 }, { { 5, 5, 0, 10 }, { 5, 5, 0, 10 }, { 5, 5, 0, 10 } } },
        { { &a }, { 10, 20, -30, 40 }, { { 10, 20, 0, 40 } } },
    };
    for (const auto& row : cases)
    {
        ui::Page::layoutRow (row.components, row.area);
        for (size_t i = 0; i < row.components.size(); ++i)
            EXPECT_EQ (row.components[i]->getBounds(), row.expected[i]) << row.area.toString() << " " << i;
    }

    // An empty list touches nothing.
    a.setBounds (1, 2, 3, 4);
    // An empty list must leave a's earlier bounds untouched.
    ui::Page::layoutRow (std::vector<juce::Component*> {}, { 0, 0, 100, 100 });
    EXPECT_EQ (a.getBounds(), juce::Rectangle<int> (1, 2, 3, 4));
}

TEST_F (PageTest, ControlMakersBindToTheirParametersAndJoinTheLists)
{
    auto page = makePage();
    auto* knob = page->addKnob (indexOf ("arp_gate"), "Gate");
    // Given no label, the knob takes "Cutoff" from the parameter.
    auto* unnamed = page->addKnob (indexOf ("flt_cutoff"));
    EXPECT_EQ (knob->getLabel(), "Gate");
    EXPECT_EQ (unnamed->getLabel(), "Cutoff");
    EXPECT_EQ (allKnobs, (std::vector<ui::Knob*> { knob, unnamed }));
    ASSERT_EQ (page->knobs.size(), 2u);
    EXPECT_EQ (page->knobs[0].get(), knob);

    auto* combo = page->addCombo (indexOf ("chord_type"));
    const auto& choices = parameterTable()[(size_t) indexOf ("chord_type")].choices;
    ASSERT_EQ (combo->getNumItems(), (int) choices.size());
    for (int k = 0; k < combo->getNumItems(); ++k)
    {
        EXPECT_EQ (combo->getItemText (k), choices[(size_t) k].label);
        // Item ids run from 1 because a JUCE ComboBox reserves id 0 for no selection.
        EXPECT_EQ (combo->getItemId (k), k + 1);
    }
    EXPECT_EQ (combo->getSelectedItemIndex(), 1);   // the parameter's default, Minor
    // Selecting item 12 writes the raw value 12 through the attachment.
    combo->setSelectedItemIndex (12, juce::sendNotificationSync);
    EXPECT_EQ (raw ("chord_type"), 12.0f);

    auto* toggle = page->addToggle (indexOf ("chord_on"));
    EXPECT_TRUE (toggle->getButtonText().isEmpty());
    toggle->setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (raw ("chord_on"), 1.0f);
    // The attachment carries the parameter change back, so the toggle is cleared.
    set ("chord_on", 0.0f);
    EXPECT_FALSE (toggle->getToggleState());

    auto* latch = page->addTextToggle (indexOf ("arp_latch"), "Latch", "Keep playing");
    EXPECT_EQ (latch->getButtonText(), "Latch");
    EXPECT_EQ (latch->getTooltip(), "Keep playing");
    EXPECT_TRUE (latch->getClickingTogglesState());
    latch->setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (raw ("arp_latch"), 1.0f);

    int clicks = 0;
    auto* button = page->addButton ("Rand", [&] { ++clicks; }, "Random shape");
    EXPECT_FALSE (button->getClickingTogglesState());
    EXPECT_EQ (button->getTooltip(), "Random shape");
    button->onClick();
    EXPECT_EQ (clicks, 1);

    EXPECT_EQ (page->toggles.size(), 1u);
    // The text toggle and the plain button count as buttons, the plain toggle counts under
    // toggles, and both toggles have attachments.
    EXPECT_EQ (page->buttons.size(), 2u);
    EXPECT_EQ (page->combos.size(), 1u);
    EXPECT_EQ (page->buttonAttachments.size(), 2u);
    EXPECT_EQ (page->comboAttachments.size(), 1u);

    // Every control is a visible child, in the order made.
    const std::vector<juce::Component*> order { knob, unnamed, combo, toggle, latch, button };
    for (size_t i = 0; i < order.size(); ++i)
    {
        EXPECT_EQ (page->getChildComponent ((int) i), order[i]) << i;
        EXPECT_TRUE (order[i]->isVisible()) << i;
    }
}

TEST_F (PageTest, ADestroyedPageLeavesNoListenerAndNoKnobBehind)
{
    // The nullptr entry stands for knobs owned by other pages; destroying the page must remove
    // only the page's own knob and keep that entry.
    std::vector<ui::Knob*> others { nullptr };
    allKnobs = others;
    {
        auto page = makePage();
        page->addToggle (indexOf ("arp_on"));
        page->addTextToggle (indexOf ("arp_latch"), "Latch", {});
        page->addCombo (indexOf ("arp_mode"));
        page->addKnob (indexOf ("arp_swing"), "Swing");
        // The nullptr entry plus the one Swing knob.
        EXPECT_EQ (allKnobs.size(), 2u);
    }
    EXPECT_EQ (allKnobs, others);
    // Changes after the page is gone reach no attachment (a stale one would touch freed controls).
    set ("arp_on", 1.0f);
    set ("arp_latch", 1.0f);
    set ("arp_mode", 3.0f);
    set ("arp_swing", 0.3f);
    // The processor still takes the value after the page is gone.
    EXPECT_EQ (raw ("arp_mode"), 3.0f);
}

TEST_F (PageTest, PanelsDrawTheirTitleAndABadgeOnlyWhenGiven)
{
    auto page = makePage();
    // addPanel returns the new panel's index in panels.
    EXPECT_EQ (page->addPanel ("Resonator", ui::Palette::magenta, 38.0f, "Exp"), 0);
    EXPECT_EQ (page->addPanel ("Chorus", ui::Palette::cyan, 38.0f), 1);
    EXPECT_EQ (page->addPanel ("Fracture", ui::Palette::magenta, 14.0f, "Exp"), 2);
    ASSERT_EQ (page->panels.size(), 3u);
    // A new panel starts with empty bounds; the test places the panels itself.
    EXPECT_TRUE (page->panels[0].bounds.isEmpty());
    EXPECT_EQ (page->panels[0].badge, "Exp");
    EXPECT_TRUE (page->panels[1].badge.isEmpty());
    page->panels[0].bounds = { 0, 0, 300, 140 };
    page->panels[1].bounds = { 0, 150, 300, 140 };
    page->panels[2].bounds = { 310, 0, 290, 140 };

    const auto image = uitest::paintComponent (*page);
    // The pill's fill is the panel colour blended 18 percent toward magenta.
    const auto pillFill = ui::Palette::panel.interpolatedWith (ui::Palette::magenta, 0.18f);
    // "Resonator": 9 characters from indent 38, so the pill starts at 38 + 99 + 14 = 151.
    const auto pillAt = [&] (int x, int y) { return uitest::closestIn (image, { x + 3, y + 3, 6, 3 }, pillFill); };
    EXPECT_LT (uitest::channelDistance (pillAt (151, 12), pillFill), 30);
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (image, { 151, 12, 34, 15 }, ui::Palette::magenta), ui::Palette::magenta, 40));
    // "Fracture" with indent 14: 310 + 14 + 88 + 14.
    EXPECT_LT (uitest::channelDistance (pillAt (426, 12), pillFill), 30);
    // No pill after "Chorus".
    EXPECT_GT (uitest::channelDistance (uitest::closestIn (image, { 38 + 66 + 14, 162, 34, 15 }, ui::Palette::magenta), ui::Palette::magenta), 120);
    // Titles in text colour past the indent.
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (image, { 38, 8, 60, 22 }, ui::Palette::text), ui::Palette::text, 30));
    // Left of the 38-pixel indent nothing is close to the text colour.
    EXPECT_GT (uitest::channelDistance (uitest::closestIn (image, { 6, 8, 28, 22 }, ui::Palette::text), ui::Palette::text), 60);

    for (const float scale : { 1.0f, 2.0f })
        EXPECT_TRUE (uitest::saveScreenshot (uitest::paintComponent (*page, scale), "page_panels_" + juce::String ((int) scale) + "x").existsAsFile());
}

// The panel layer shows what drawing the panels directly shows, and is rendered again exactly when
// the size, the pixel scale or a panel changed, never for a repaint alone.
TEST_F (PageTest, PanelLayerMatchesDirectDrawingAndFollowsSizeScaleAndPanels)
{
    auto page = makePage();
    page->addPanel ("Resonator", ui::Palette::magenta, 38.0f, "Exp");
    page->addPanel ("Chorus", ui::Palette::cyan, 14.0f);
    page->panels[0].bounds = { 0, 0, 300, 140 };
    page->panels[1].bounds = { 0, 150, 300, 140 };

    const auto direct = [&] (float scale)
    {
        // Reference image: the panels painted directly at the given scale, into an image whose
        // size is the page size times the scale, rounded up.
        juce::Image image (juce::Image::ARGB, (int) std::ceil ((float) page->getWidth() * scale),
                           (int) std::ceil ((float) page->getHeight() * scale), true);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        for (const auto& panel : page->panels)
            ui::Page::paintPanel (g, panel);
        return image;
    };
    const auto differing = [] (const juce::Image& a, const juce::Image& b)
    {
        int n = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
            {
                const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
                // A pixel counts as differing only when its four channel differences sum to more
                // than 4, which allows for rounding between the two paths.
                n += std::abs (p.getRed() - q.getRed()) + std::abs (p.getGreen() - q.getGreen())
                             + std::abs (p.getBlue() - q.getBlue()) + std::abs (p.getAlpha() - q.getAlpha()) > 4 ? 1 : 0;
            }
        return n;
    };

    // Applies a change, paints the page at the given scale, requires the result to match direct
    // drawing, and returns how many layer renders that paint caused.
    const auto rendersAfter = [&] (auto change, float scale)
    {
        const int before = page->getPanelLayerRenders();
        change();
        const auto image = uitest::paintComponent (*page, scale, false);
        EXPECT_EQ (differing (image, direct (scale)), 0) << "scale " << scale;
        return page->getPanelLayerRenders() - before;
    };
    // The first paint renders the layer once.
    EXPECT_EQ (rendersAfter ([] {}, 1.0f), 1);
    EXPECT_EQ (rendersAfter ([] {}, 1.0f), 0) << "a plain repaint";
    EXPECT_EQ (rendersAfter ([] {}, 2.0f), 1) << "the pixel scale";
    EXPECT_EQ (rendersAfter ([&] { page->setSize (640, 300); }, 2.0f), 1) << "the size";
    EXPECT_EQ (rendersAfter ([&] { page->panels[1].bounds = { 310, 0, 290, 140 }; }, 2.0f), 1) << "a panel's bounds";
    EXPECT_EQ (rendersAfter ([&] { page->panels[0].title = "Reverb"; }, 2.0f), 1) << "a title";
    EXPECT_EQ (rendersAfter ([] {}, 2.0f), 0);
}
} // namespace

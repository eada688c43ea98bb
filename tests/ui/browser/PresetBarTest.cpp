/*
 * Tests the preset bar on a real processor: its layout at two widths and at zero size, the
 * callbacks its buttons and name box fire, how the generate menu is built and how menu ids turn
 * into genre and role choices, painted pixels of the name box, the second-line text, and repaints
 * on state broadcasts. The fixture sizes the bar to 498 x 50 with the neon look and feel and
 * records every callback in counters and vectors that the tests then check. Mouse input is fed by
 * calling the bar's own handlers with synthetic events, so no window or message loop is involved.
 */
#include "ui/browser/GenerateMenu.h"
#include "ui/browser/PresetBar.h"
#include "ui/look/NeonLookAndFeel.h"
#include "ui/look/Palette.h"
#include "tests/ui/support/ComponentPainting.h"
#include "tests/ui/support/PixelProbe.h"
#include "tests/ui/support/ProcessorFixture.h"
#include "tests/ui/support/RepaintCounter.h"
#include "tests/ui/support/SyntheticMouse.h"

#include <map>

namespace
{
// The bar is built from the fixture's processor and is declared after the look and feel, so it is
// destroyed before the look and feel it points to.
struct PresetBarTest : uitest::ProcessorFixture
{
    ui::NeonLookAndFeel lookAndFeel;
    ui::PresetBar bar { processor };
    // browses and saves count calls; steps keeps each delta in call order; generated keeps each
    // (genre, role) pair the menu emits.
    int browses = 0, saves = 0;
    std::vector<int> steps;
    std::vector<std::pair<juce::String, juce::String>> generated;

    void SetUp() override
    {
        bar.setLookAndFeel (&lookAndFeel);
        bar.setBounds (0, 0, 498, 50);
        bar.setVisible (true);
        bar.onBrowse = [this] { ++browses; };
        bar.onSave = [this] { ++saves; };
        bar.onStep = [this] (int delta) { steps.push_back (delta); };
        bar.onGenerate = [this] (const juce::String& genre, const juce::String& role) { generated.emplace_back (genre, role); };
    }

    void TearDown() override { bar.setLookAndFeel (nullptr); }

    void moveTo (juce::Point<float> at)
    {
        bar.mouseMove (uitest::mouseEvent (bar, at, {}, at));
    }

    // A release alone is what the name box treats as a click, so no press is sent first.
    void releaseAt (juce::Point<float> at)
    {
        bar.mouseUp (uitest::mouseEvent (bar, at, uitest::buttons::left, at));
    }
};

TEST_F (PresetBarTest, GeometryAtFullAndNarrowWidths)
{
    struct Case
    {
        int width;
        juce::Rectangle<int> box, prev, next, save, generate;
    };
    // At 498 the box runs from x 32 to 330, and each button follows the last with a small gap
    // (next at 334, save at 364 = 334 + 28 + 2, generate at 418 = 364 + 50 + 4). At 200 the box
    // shrinks to width 0 and the buttons close up behind it (next at 36 = 32 + 0 + 4).
    const Case cases[] = {
        { 498, { 32, 4, 298, 42 }, { 0, 6, 28, 38 }, { 334, 6, 28, 38 }, { 364, 6, 50, 38 }, { 418, 6, 78, 38 } },
        { 200, { 32, 4, 0, 42 }, { 0, 6, 28, 38 }, { 36, 6, 28, 38 }, { 66, 6, 50, 38 }, { 120, 6, 78, 38 } },
    };
    for (const auto& c : cases)
    {
        bar.setSize (c.width, 50);
        EXPECT_EQ (bar.getNameBox(), c.box) << c.width;
        EXPECT_EQ (bar.getPrevButton().getBounds(), c.prev) << c.width;
        EXPECT_EQ (bar.getNextButton().getBounds(), c.next) << c.width;
        EXPECT_EQ (bar.getSaveButton().getBounds(), c.save) << c.width;
        EXPECT_EQ (bar.getGenerateButton().getBounds(), c.generate) << c.width;
    }

    // Without a name box there is nothing to hover or click.
    bar.setSize (200, 50);
    moveTo ({ 32.0f, 20.0f });
    EXPECT_FALSE (bar.isBoxHovered());
    releaseAt ({ 32.0f, 20.0f });
    EXPECT_EQ (browses, 0);

    bar.setSize (498, 50);
    // Going from full width to zero shows the layout clamps sizes instead of going negative: the
    // box keeps x 32 with no size, and the buttons keep no height.
    bar.setSize (0, 0);
    EXPECT_EQ (bar.getNameBox(), juce::Rectangle<int> (32, 4, 0, 0));
    EXPECT_EQ (bar.getSaveButton().getHeight(), 0);
}

TEST_F (PresetBarTest, ButtonsAndTheNameBoxCallTheirCallbacks)
{
    EXPECT_EQ (bar.getPrevButton().getButtonText(), "<");
    EXPECT_EQ (bar.getNextButton().getButtonText(), ">");
    EXPECT_EQ (bar.getSaveButton().getButtonText(), "Save");
    EXPECT_EQ (bar.getGenerateButton().getButtonText(), "Generate");
    EXPECT_EQ (bar.getGenerateButton().getTooltip(), "Invent a brand-new preset for a genre and role");
    EXPECT_TRUE (bar.getSaveButton().getTooltip().isEmpty());
    // The pointing hand is set on the bar as a whole, not only on the box.
    EXPECT_EQ (bar.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));

    // The handlers are called directly, so these checks cover the wiring to the callbacks, not the
    // buttons' mouse handling.
    bar.getPrevButton().onClick();
    bar.getNextButton().onClick();
    bar.getSaveButton().onClick();
    EXPECT_EQ (steps, (std::vector<int> { -1, 1 }));
    EXPECT_EQ (saves, 1);

    // Both points lie inside the box (x 32 to 330, y 4 to 46), even at its bottom-right corner;
    // 331 is just past its right edge and x 20 is over the previous button.
    releaseAt ({ 100.0f, 25.0f });
    releaseAt ({ 329.0f, 45.0f });
    EXPECT_EQ (browses, 2);
    releaseAt ({ 331.0f, 25.0f });
    releaseAt ({ 20.0f, 25.0f });
    EXPECT_EQ (browses, 2);

    // Callbacks that are not set are skipped.
    bar.onStep = nullptr;
    bar.onSave = nullptr;
    bar.onBrowse = nullptr;
    // These calls must do nothing with the callbacks cleared; the test fails only if one of them
    // crashes.
    bar.getPrevButton().onClick();
    bar.getSaveButton().onClick();
    releaseAt ({ 100.0f, 25.0f });
}

TEST_F (PresetBarTest, GenerateMenuListsEveryGenreWithEveryRole)
{
    // The plain iterator walks the top level only; the submenus are read by the recursive pass
    // below.
    const auto readMenu = [] (const juce::PopupMenu& menu)
    {
        std::vector<const juce::PopupMenu::Item*> top;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            top.push_back (&it.getItem());
        return top;
    };

    auto menu = bar.createGenerateMenu();
    auto top = readMenu (menu);
    // Before any choice the top level holds just the 79 genres, with no Again entry.
    ASSERT_EQ (top.size(), 79u);
    EXPECT_EQ (top.front()->text, "House");
    EXPECT_EQ (top.back()->text, "Hyperpop Club");

    std::map<int, juce::String> ids;
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (it.getItem().subMenu == nullptr)
        {
            EXPECT_TRUE (it.getItem().isEnabled);
            EXPECT_FALSE (it.getItem().isTicked);
            ids[it.getItem().itemID] = it.getItem().text;
        }
    // 79 genres x 11 roles give 869 distinct leaf ids. The ids checked fit 1000 + 100 x genre +
    // role: 1000 is genre 0 role 0, and 8810 is genre 78 (the last) role 10.
    EXPECT_EQ (ids.size(), (size_t) (79 * 11));
    EXPECT_EQ (ids[1000], "Any");
    EXPECT_EQ (ids[1010], "FX");
    EXPECT_EQ (ids[8810], "FX");
    EXPECT_EQ (ids[5501], "Bass");
    EXPECT_EQ (ids.count (1), 0u) << "no Again before a first choice";
    for (size_t g = 0; g < top.size(); ++g)
        EXPECT_EQ (top[g]->subMenu->getNumItems(), 11) << top[g]->text;

    // Once a choice is made, an Again item with id 1 and a separator sit above the genres, which
    // brings the top level to 81.
    bar.generateMenuResult (ui::generateMenuId (0, 1));
    menu = bar.createGenerateMenu();
    top = readMenu (menu);
    ASSERT_EQ (top.size(), 81u);
    EXPECT_EQ (top[0]->itemID, 1);
    EXPECT_EQ (top[0]->text, "Again: House / Bass");
    EXPECT_TRUE (top[1]->isSeparator);
    EXPECT_EQ (top[2]->text, "House");
}

TEST_F (PresetBarTest, MenuResultsGenerateOnlyForChoicesOfTheTables)
{
    using Choice = std::pair<juce::String, juce::String>;
    // 0, ids below 1000 and Again with nothing chosen must neither emit nor store a last choice.
    bar.generateMenuResult (0);
    bar.generateMenuResult (999);
    bar.generateMenuResult (1);   // "Again" before any choice
    EXPECT_TRUE (generated.empty());
    EXPECT_TRUE (bar.getLastGenre().isEmpty());

    // 5501 is genre 45, role 1 by the id pattern: 90s Rave / Bass.
    bar.generateMenuResult (5501);
    ASSERT_EQ (generated.size(), 1u);
    EXPECT_EQ (generated.back(), Choice ("90s Rave", "Bass"));

    bar.generateMenuResult (1);
    ASSERT_EQ (generated.size(), 2u);
    EXPECT_EQ (generated.back(), Choice ("90s Rave", "Bass"));

    // Ids past the genres or the roles, and other low ids, change nothing.
    for (const int id : { 9999, 8900, 1011, 1099, 2, 500, -4 })
        bar.generateMenuResult (id);
    // Ids past genre 78 or role 10, and low ids other than 1, are ignored: nothing is emitted and
    // the stored choice stays.
    EXPECT_EQ (generated.size(), 2u);
    EXPECT_EQ (bar.getLastGenre(), "90s Rave");
    EXPECT_EQ (bar.getLastRole(), "Bass");

    bar.generateMenuResult (8810);
    EXPECT_EQ (generated.back(), Choice ("Hyperpop Club", "FX"));
    bar.generateMenuResult (1);
    EXPECT_EQ (generated.back(), Choice ("Hyperpop Club", "FX"));
    // Four emits: the two from before, 8810, and the Again that repeats it.
    EXPECT_EQ (generated.size(), 4u);
}

TEST_F (PresetBarTest, NameBoxFillHoverOutlineAndTexts)
{
    const auto background = ui::Palette::background;
    // Right of the short name, inside the box, away from its edge.
    auto image = uitest::paintComponent (bar);
    // The box's fill composited over the panel background, sampled where the short default name
    // leaves the box bare.
    EXPECT_TRUE (uitest::colourNear (uitest::pixelAt (image, 250, 10), background.overlaidWith (juce::Colour (0xD9070912)), 2));

    // The outline straddles the box's left edge: half of the 1-px line falls on column 31.
    const auto edge = [&] (float alpha) { return background.overlaidWith (ui::Palette::cyan.withAlpha (alpha)); };
    // The box's left edge is x 32, so half of the 1-px outline falls on column 31. Its alpha is
    // 0.15 at rest and 0.35 while hovered.
    EXPECT_TRUE (uitest::colourNear (uitest::pixelAt (image, 31, 25), edge (0.15f), 4));
    moveTo ({ 100.0f, 25.0f });
    EXPECT_TRUE (bar.isBoxHovered());
    image = uitest::paintComponent (bar);
    EXPECT_TRUE (uitest::colourNear (uitest::pixelAt (image, 31, 25), edge (0.35f), 4));
    moveTo ({ 20.0f, 25.0f });
    EXPECT_FALSE (bar.isBoxHovered());
    moveTo ({ 100.0f, 25.0f });
    // A mouse exit clears the hover even though the last move was inside the box.
    bar.mouseExit (uitest::mouseEvent (bar, { 600.0f, 25.0f }, {}, { 600.0f, 25.0f }));
    EXPECT_FALSE (bar.isBoxHovered());

    // The browse icon: nine 3 x 3 squares from (box right - 22, box centre - 7).
    image = uitest::paintComponent (bar);
    const auto icon = ui::Palette::cyan.withAlpha (0.7f);
    // Box right 330 - 22 = 308 and box centre 25 - 7 = 18. The squares start every 5 px, at 308,
    // 313 and 318 in x and 18, 23 and 28 in y. So 309,19 falls in the first square, 319,29 falls
    // in the last, and 311,19 falls in the gap between them.
    EXPECT_TRUE (uitest::colourNear (uitest::pixelAt (image, 309, 19), background.overlaidWith (juce::Colour (0xD9070912)).overlaidWith (icon), 3));
    EXPECT_TRUE (uitest::colourNear (uitest::pixelAt (image, 319, 29), background.overlaidWith (juce::Colour (0xD9070912)).overlaidWith (icon), 3));
    EXPECT_TRUE (uitest::colourNear (uitest::pixelAt (image, 311, 19), background.overlaidWith (juce::Colour (0xD9070912)), 3));

    // The name in white.
    EXPECT_TRUE (uitest::colourNear (uitest::brightestIn (image, { 44, 10, 60, 16 }), juce::Colours::white, 40));
}

TEST_F (PresetBarTest, LongTextsStopBeforeTheBrowseIcon)
{
    ASSERT_TRUE (processor.loadJson (R"({"format": "sylvor-preset", "name": "A rather long preset name that will not fit in the box",
                                         "genre": "A genre of my own with a name far too long for one line", "category": "Bass"})"));
    const auto image = uitest::paintComponent (bar);
    const auto fill = ui::Palette::background.overlaidWith (juce::Colour (0xD9070912));

    // The name's ellipsis ends before the icon (x 308 to 321): no white from x 304 to the box edge.
    int whiteBeside = 0, whiteBefore = 0;
    // A red channel above 100 is taken as text: there must be none from 304 to 327, but some in
    // 270 to 299, so the name is cut at the icon rather than earlier.
    for (int y = 5; y < 46; ++y)
    {
        for (int x = 304; x < 328; ++x)
            whiteBeside += uitest::pixelAt (image, x, y).getRed() > 100;
        for (int x = 270; x < 300; ++x)
            whiteBefore += uitest::pixelAt (image, x, y).getRed() > 100;
    }
    EXPECT_EQ (whiteBeside, 0);
    EXPECT_GT (whiteBefore, 0) << "the name runs up to the icon";

    // The genre line is cut there too: below the icon's squares the box is bare to its edge and past it.
    for (int y = 31; y < 44; ++y)
        for (int x = 304; x < 328; ++x)
            ASSERT_TRUE (uitest::colourNear (uitest::pixelAt (image, x, y), fill, 3)) << x << ", " << y;
    // A strip just right of the box's edge at 330 stays plain background, so no text spills out of
    // the box.
    EXPECT_TRUE (uitest::colourNear (uitest::brightestIn (image, { 331, 21, 2, 22 }), ui::Palette::background, 3));
}

TEST_F (PresetBarTest, SecondLineNamesGenreAndCategoryOrAsksToBrowse)
{
    struct Case
    {
        const char* genre;
        const char* category;
        const char* expected;
    };
    // Any case with an empty genre asks to browse, even when a category is set. An empty category
    // with a genre still keeps the separator.
    const Case cases[] = {
        { "House", "Bass", "House  /  Bass" },
        { "House", "", "House  /  " },
        { "", "Bass", "Click to browse presets" },
        { "", "", "Click to browse presets" },
    };
    for (const auto& c : cases)
    {
        PresetInfo info;
        info.genre = c.genre;
        info.category = c.category;
        EXPECT_EQ (ui::PresetBar::secondLineOf (info), c.expected) << c.genre << "|" << c.category;
    }
}

TEST_F (PresetBarTest, BroadcastsRepaintTheBar)
{
    auto& counter = uitest::RepaintCounter::attachTo (bar);
    // Reset after attaching, so only repaints caused by the broadcast are counted.
    counter.count = 0;
    // The synchronous send delivers the change at once, so no message loop has to run before the
    // count is checked.
    processor.stateBroadcaster.sendSynchronousChangeMessage();
    EXPECT_GT (counter.count, 0);
    uitest::RepaintCounter::detach (bar);
}
} // namespace

#include "core/FxTypes.h"
#include "ui/displays/RackList.h"
#include "ui/look/Palette.h"
#include "tests/support/AllocationCounter.h"
#include "tests/ui/support/ComponentPainting.h"
#include "tests/ui/support/PixelProbe.h"
#include "tests/ui/support/ProcessorFixture.h"
#include "tests/ui/support/RepaintCounter.h"
#include "tests/ui/support/Screenshots.h"
#include "tests/ui/support/SyntheticMouse.h"

#include <memory>
#include <numeric>
#include <vector>

namespace
{
using Order = ui::RackList::Order;

Order startOrder()
{
    Order order;
    std::iota (order.begin(), order.end(), 0);
    return order;
}

TEST (RackListRows, RowUnderAPointAndTheDragTarget)
{
    // 474 px: rows of 39, so the rows end at 468 and the pixels 468..473 belong to no row.
    struct Case
    {
        float y;
        int height, row, target;
    };
    const Case cases[] = {
        { -0.5f, 474, -1, 0 },    // above the list: no row, a drag goes to the top
        { 0.0f, 474, 0, 0 },
        { 38.9f, 474, 0, 0 },
        { 39.0f, 474, 1, 1 },
        { 97.0f, 474, 2, 2 },
        { 467.9f, 474, 11, 11 },
        { 468.0f, 474, -1, 11 },  // below the last whole row: no hover row, a drag goes to the bottom
        { 473.0f, 474, -1, 11 },
        { 900.0f, 474, -1, 11 },
        { 5.0f, 11, -1, -1 },     // too short for rows: nothing is ever under the pointer
        { -5.0f, 11, -1, -1 },
        { 20.0f, 11, -1, -1 },
        { 0.0f, 0, -1, -1 },
        { 0.0f, 12, 0, 0 },       // the smallest list with rows: 1 px each
        { 11.5f, 12, 11, 11 },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (ui::RackList::rowAt (c.y, c.height), c.row) << c.y << " in " << c.height;
        EXPECT_EQ (ui::RackList::dragTargetAt (c.y, c.height), c.target) << c.y << " in " << c.height;
    }
}

TEST (RackListRows, MovingAnEntryShiftsTheOthersInsteadOfSwapping)
{
    struct Case
    {
        int from, to;
        Order expected;
    };
    const Case cases[] = {
        { 2, 0, { 2, 0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11 } },
        { 0, 11, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0 } },
        { 11, 0, { 11, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 } },
        { 3, 6, { 0, 1, 2, 4, 5, 6, 3, 7, 8, 9, 10, 11 } },
        { 5, 5, startOrder() },
        { -1, 4, startOrder() },   // no row pressed
        { 4, 12, startOrder() },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ui::RackList::moveEntry (startOrder(), c.from, c.to), c.expected) << c.from << " to " << c.to;

    // Back to where it started: the order as it was.
    const auto there = ui::RackList::moveEntry (startOrder(), 2, 0);
    EXPECT_EQ (ui::RackList::moveEntry (there, 0, 2), startOrder());
}

// The list at the page's size on a real processor.
struct RackListTest : uitest::ProcessorFixture
{
    std::unique_ptr<ui::RackList> list;
    std::vector<int> hovered;

    void SetUp() override
    {
        list = std::make_unique<ui::RackList> (processor);
        list->stopTimer();
        list->setBounds (0, 0, 184, 474);
        list->setVisible (true);
        list->onHover = [this] (int type) { hovered.push_back (type); };
    }

    void TearDown() override { list.reset(); }

    Order order() const
    {
        Order o;
        std::copy (processor.fxOrder, processor.fxOrder + numFxTypes, o.begin());
        return o;
    }

    static juce::Point<float> rowCentre (int row) { return { 92.0f, (float) row * 39.0f + 19.0f }; }
};

TEST_F (RackListTest, StartsItsTimerWithItsTooltip)
{
    ui::RackList fresh (processor);
    EXPECT_TRUE (fresh.isTimerRunning());
    EXPECT_EQ (fresh.getTimerInterval(), 100);
    EXPECT_EQ (fresh.getTooltip(), "Signal flow, top to bottom. Drag to reorder.");
    EXPECT_EQ (fresh.dragRow, -1);
    EXPECT_EQ (fresh.hoverRow, -1);
}

TEST_F (RackListTest, DraggingARowReordersTheRackAtEveryStep)
{
    uitest::MouseSequence mouse (*list);
    mouse.down (rowCentre (2));
    EXPECT_EQ (list->dragRow, 2);

    struct Step
    {
        float y;
        Order expected;
        int dragRow;
    };
    const Step steps[] = {
        { 85.0f, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }, 2 },   // still in its own row
        { 60.0f, { 0, 2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11 }, 1 },   // one row up: moved at once
        { 20.0f, { 2, 0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11 }, 0 },
        { -30.0f, { 2, 0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11 }, 0 },  // above the list: stays on top
        { 97.0f, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }, 2 },   // back where it started
        { 30.0f, { 2, 0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11 }, 0 },   // a jump of two rows is one move
    };
    for (const auto& step : steps)
    {
        mouse.dragTo ({ 92.0f, step.y });
        EXPECT_EQ (order(), step.expected) << "at y " << step.y;
        EXPECT_EQ (list->dragRow, step.dragRow) << "at y " << step.y;
        EXPECT_EQ (list->dragY, step.y);
    }
    // The engine runs the same order.
    for (int i = 0; i < numFxTypes; ++i)
        EXPECT_EQ (processor.engine.fx.orderAt (i), processor.fxOrder[i]);
    mouse.up();
    EXPECT_EQ (list->dragRow, -1);
    EXPECT_EQ (order(), (Order { 2, 0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11 }));

    // Below the list: to the bottom.
    mouse.drag (rowCentre (0), { 92.0f, 700.0f });
    EXPECT_EQ (order(), (Order { 0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 2 }));
}

TEST_F (RackListTest, HoverNamesTheEffectOfTheRowAndClearsOnExit)
{
    const Order shuffled { 9, 3, 0, 1, 2, 4, 5, 6, 7, 8, 10, 11 };
    processor.setFxOrder (shuffled.data());

    const auto move = [&] (float y) { list->mouseMove (uitest::mouseEvent (*list, { 92.0f, y }, {}, { 92.0f, y })); };
    move (rowCentre (0).y);
    move (rowCentre (0).y + 5.0f);   // the same row: no second call
    move (rowCentre (2).y);
    move (470.0f);                   // below the last whole row: none
    move (rowCentre (1).y);
    list->mouseExit (uitest::mouseEvent (*list, { 92.0f, 600.0f }, {}, { 92.0f, 600.0f }));
    EXPECT_EQ (hovered, (std::vector<int> { 9, 0, -1, 3, -1 }));
    EXPECT_EQ (list->hoverRow, -1);
}

TEST_F (RackListTest, AListTooShortForRowsReordersNothing)
{
    list->setSize (184, 11);
    uitest::MouseSequence mouse (*list);
    mouse.down ({ 92.0f, 5.0f });
    EXPECT_EQ (list->dragRow, -1);
    mouse.dragTo ({ 92.0f, -40.0f });
    mouse.dragTo ({ 92.0f, 60.0f });
    mouse.up();
    EXPECT_EQ (order(), startOrder());
    // Painting rows of no height is harmless.
    EXPECT_FALSE (uitest::paintComponent (*list).isNull());
}

TEST_F (RackListTest, TimerRepaintsOnlyWhenTheOrderOrAPowerSwitchChanged)
{
    auto& repaints = uitest::RepaintCounter::attachTo (*list);
    const auto tickRepaints = [&] (auto change)
    {
        repaints.reset();
        change();
        list->timerCallback();
        return repaints.count;
    };
    EXPECT_EQ (tickRepaints ([] {}), 0);
    EXPECT_EQ (tickRepaints ([&] { set ("rev_on", 1.0f); }), 1);
    EXPECT_EQ (tickRepaints ([] {}), 0);
    // A loaded sound replaces the order.
    const Order reversed { 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0 };
    EXPECT_EQ (tickRepaints ([&] { processor.setFxOrder (reversed.data()); }), 1);

    const auto before = allocationsOnThisThread();
    list->timerCallback();
    EXPECT_EQ (allocationsOnThisThread(), before);
    uitest::RepaintCounter::detach (*list);
}

TEST_F (RackListTest, RowsShowNumberPowerAndNameInTheRackOrder)
{
    set ("dist_on", 1.0f);
    const auto image = uitest::paintComponent (*list);

    // Row 0, Distortion, is on: a cyan dot at (34, 17.5) and its name in bright text.
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (image, { 31, 15, 6, 6 }, ui::Palette::cyan), ui::Palette::cyan, 40));
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (image, { 46, 8, 70, 20 }, ui::Palette::text), ui::Palette::text, 40));
    // Row 1, Fracture, is off: no cyan at its dot, its name dim.
    EXPECT_GT (uitest::channelDistance (uitest::closestIn (image, { 31, 54, 6, 6 }, ui::Palette::cyan), ui::Palette::cyan), 100);
    EXPECT_GT (uitest::channelDistance (uitest::closestIn (image, { 46, 47, 70, 20 }, ui::Palette::text), ui::Palette::text), 40);
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (image, { 46, 47, 70, 20 }, ui::Palette::textDim), ui::Palette::textDim, 40));
    // The numbers in dim text at the left.
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (image, { 4, 4 + 11 * 39, 20, 27 }, ui::Palette::textDim), ui::Palette::textDim, 40));
}

TEST_F (RackListTest, DraggedRowFollowsThePointerWithACyanOutline)
{
    uitest::MouseSequence mouse (*list);
    mouse.down (rowCentre (5));
    mouse.dragTo ({ 92.0f, 205.0f });   // the same row, 9 px above its centre
    const auto image = uitest::paintComponent (*list);
    // The box is 35 high centred on the pointer: its top edge at 205 - 17.5 = 187.5.
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (image, { 80, 186, 20, 3 }, ui::Palette::cyan), ui::Palette::cyan, 60));
    // Nothing cyan where the row would rest (its top edge at 195).
    EXPECT_GT (uitest::channelDistance (uitest::closestIn (image, { 80, 194, 20, 3 }, ui::Palette::cyan), ui::Palette::cyan), 100);

    for (const float scale : { 1.0f, 2.0f })
        EXPECT_TRUE (uitest::saveScreenshot (uitest::paintComponent (*list, scale),
                                             "rack_list_dragging_" + juce::String ((int) scale) + "x").existsAsFile());
    mouse.up();
}
} // namespace

#pragma once

#include "ui/controls/Knob.h"
#include "ui/look/NeonLookAndFeel.h"
#include "tests/ui/support/ProcessorFixture.h"

#include <memory>
#include <vector>

namespace uitest
{
// A page at the main view's page size, in the editor's look, on a fresh processor. A test's
// fixture stops the page's timers in its own SetUp, so that ticks come only when a test asks.
template <typename PageType>
struct PageFixture : ProcessorFixture
{
    ui::NeonLookAndFeel lookAndFeel;
    std::vector<ui::Knob*> allKnobs;
    std::unique_ptr<PageType> page;

    void SetUp() override
    {
        page = std::make_unique<PageType> (processor, allKnobs);
        page->setLookAndFeel (&lookAndFeel);
        page->setBounds (0, 0, 1168, 520);
        page->setVisible (true);
    }

    void TearDown() override { page.reset(); }
};
} // namespace uitest

#pragma once

#include "ui/look/NeonLookAndFeel.h"
#include "ui/shell/MainView.h"
#include "tests/ui/support/ProcessorFixture.h"

#include <memory>
#include <vector>

namespace uitest
{
// A main view whose "mouse button held" answer the test sets, as a held button on the desktop
// would give.
struct TestMainView : ui::MainView
{
    using ui::MainView::MainView;

    bool buttonHeld = false;
    bool isMouseButtonHeld() const override { return buttonHeld; }
};

// A main view on a real processor, in the editor's look, visible (so repaints are announced) but
// on no window. Its own 33 ms timer runs whenever a test pumps the message loop.
struct MainViewFixture : ProcessorFixture
{
    ui::NeonLookAndFeel lookAndFeel;
    std::unique_ptr<TestMainView> view;

    void SetUp() override
    {
        view = std::make_unique<TestMainView> (processor);
        view->setLookAndFeel (&lookAndFeel);
        view->setVisible (true);
    }

    void TearDown() override { view.reset(); }

    // All 326 raw parameter values.
    std::vector<float> allValues() const
    {
        std::vector<float> values;
        for (auto* value : processor.rawValues)
            values.push_back (value->load());
        return values;
    }

    // The indices of the view's children that are these components, in the order given.
    std::vector<int> stackingOf (std::initializer_list<const juce::Component*> components) const
    {
        std::vector<int> indices;
        for (const auto* c : components)
            indices.push_back (view->getIndexOfChildComponent (c));
        return indices;
    }
};
} // namespace uitest

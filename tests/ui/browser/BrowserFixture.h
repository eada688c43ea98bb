#pragma once

#include "processor/SylvorProcessor.h"
#include "ui/browser/PresetBrowser.h"
#include "ui/look/NeonLookAndFeel.h"
#include "tests/support/ScopedTestHome.h"
#include "tests/ui/support/SyntheticMouse.h"

#include <gtest/gtest.h>

#include <memory>

namespace uitest
{
// A preset browser at its size in the main view, on a real processor whose music folder is a
// fresh temporary one (no user presets, no marks), visible but on no window.
struct BrowserFixture : ::testing::Test
{
    static constexpr int width = 1168, height = 624;

    ScopedTestHome home;
    SylvorProcessor processor;
    ui::NeonLookAndFeel lookAndFeel;
    std::unique_ptr<ui::PresetBrowser> browser;
    int closes = 0;

    void SetUp() override
    {
        browser = std::make_unique<ui::PresetBrowser> (processor);
        browser->setLookAndFeel (&lookAndFeel);
        browser->setBounds (0, 0, width, height);
        browser->setVisible (true);
        browser->onClose = [this] { ++closes; };
    }

    void TearDown() override { browser.reset(); }

    PresetLibrary& library() { return processor.presetLibrary; }
    const PresetEntry& entryOfRow (int row) { return library().presets[(size_t) browser->filtered[(size_t) row]]; }

    // The list's component for a shown row; rows are 30 px high.
    juce::Component& rowComponent (int row)
    {
        auto& list = browser->getPresetList();
        if (auto* rows = list.getViewport()->getViewedComponent())
            for (auto* child : rows->getChildren())
                if (list.getRowNumberOfComponent (child) == row)
                    return *child;
        ADD_FAILURE() << "no component for row " << row;
        return *browser;
    }

    // Lets the framework deliver what it posted (button clicks, text changes).
    static void settle() { juce::MessageManager::getInstance()->runDispatchLoopUntil (20); }

    void clickRow (int row, int x)
    {
        MouseSequence mouse (rowComponent (row));
        mouse.click ({ (float) x, 15.0f });
    }

    int rowWidth() { return browser->getPresetList().getVisibleRowWidth(); }
};
} // namespace uitest

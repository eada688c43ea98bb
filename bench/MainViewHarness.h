#pragma once

#include "processor/SylvorProcessor.h"
#include "ui/look/NeonLookAndFeel.h"
#include "ui/shell/MainView.h"

#include <memory>

// One main view on a real processor for the editor benchmarks, in the editor's look, visible but
// on no window, with its own timer stopped (benchmarks tick it themselves) and two ticks behind
// it, so every knob has read its modulation.
struct MainViewHarness
{
    juce::ScopedJuceInitialiser_GUI framework;
    SylvorProcessor processor;
    ui::NeonLookAndFeel lookAndFeel;
    std::unique_ptr<ui::MainView> view;

    MainViewHarness()
    {
        view = std::make_unique<ui::MainView> (processor);
        view->stopTimer();
        view->setLookAndFeel (&lookAndFeel);
        view->setVisible (true);
        view->timerCallback();
        view->timerCallback();
    }

    ~MainViewHarness() { view.reset(); }

    static MainViewHarness& get()
    {
        static MainViewHarness harness;
        return harness;
    }
};

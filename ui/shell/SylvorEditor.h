#pragma once

#include "ui/look/NeonLookAndFeel.h"
#include "ui/shell/MainView.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class SylvorProcessor;

// The instrument's editor: the neon look, a tooltip window and the main view, which is laid out in
// 1200 x 840 and scaled as a whole to the window's width. Resizable from 900 x 630 to 2400 x 1680,
// always 10:7. Opens at the width it last had (kept in the processor's stored state).
class SylvorEditor : public juce::AudioProcessorEditor
{
public:
    static constexpr int minWidth = 900, minHeight = 630, maxWidth = 2400, maxHeight = 1680;
    static constexpr int tooltipDelayMs = 600;

    explicit SylvorEditor (SylvorProcessor& processor);
    ~SylvorEditor() override;

    ui::MainView& getMainView() noexcept { return *mainView; }
    juce::TooltipWindow& getTooltipWindow() noexcept { return tooltipWindow; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    SylvorProcessor& sylvor;
    ui::NeonLookAndFeel lookAndFeel;
    std::unique_ptr<ui::MainView> mainView;
    juce::TooltipWindow tooltipWindow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SylvorEditor)
};

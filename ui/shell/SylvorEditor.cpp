#include "ui/shell/SylvorEditor.h"

#include "processor/SylvorProcessor.h"
#include "ui/kit/Palette.h"

SylvorEditor::SylvorEditor (SylvorProcessor& p)
    : juce::AudioProcessorEditor (p),
      tooltipWindow (this, tooltipDelayMs)
{
    // Installed before any child exists, so every child inherits the look.
    setLookAndFeel (&lookAndFeel);

    mainView = std::make_unique<ui::MainView> (p);
    addAndMakeVisible (*mainView);

    setResizable (true, true);
    setResizeLimits (minWidth, minHeight, maxWidth, maxHeight);
    getConstrainer()->setFixedAspectRatio ((double) ui::MainView::viewWidth / (double) ui::MainView::viewHeight);
    setSize (ui::MainView::viewWidth, ui::MainView::viewHeight);
}

SylvorEditor::~SylvorEditor()
{
    // The view and its children go while the look they use still exists.
    mainView.reset();
    setLookAndFeel (nullptr);
}

void SylvorEditor::paint (juce::Graphics& g) { g.fillAll (ui::Palette::background); }

void SylvorEditor::resized()
{
    if (mainView == nullptr)
        return;
    const float scale = (float) getWidth() / (float) ui::MainView::viewWidth;
    mainView->setTransform (juce::AffineTransform::scale (scale));
}

#include "ui/shell/SylvorEditor.h"

#include "processor/SylvorProcessor.h"
#include "ui/look/Palette.h"

#include <cmath>

SylvorEditor::SylvorEditor (SylvorProcessor& p)
    : juce::AudioProcessorEditor (p),
      sylvor (p),
      tooltipWindow (this, tooltipDelayMs)
{
    // Read first: setting the resize limits already reports a size.
    const int savedWidth = p.getEditorWidth();

    // Installed before any child exists, so every child inherits the look; and the application's
    // default, so that every window of its own (menus, alerts, file choosers, the wrapper's Options
    // menu and audio settings) wears it too.
    setLookAndFeel (&lookAndFeel);
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);

    // It fills all of itself, so the window behind it never needs painting for its repaints.
    setOpaque (true);
    mainView = std::make_unique<ui::MainView> (p);
    addAndMakeVisible (*mainView);

    setResizable (true, true);
    setResizeLimits (minWidth, minHeight, maxWidth, maxHeight);
    getConstrainer()->setFixedAspectRatio ((double) ui::MainView::viewWidth / (double) ui::MainView::viewHeight);
    const int width = savedWidth > 0 ? juce::jlimit (minWidth, maxWidth, savedWidth) : ui::MainView::viewWidth;
    setSize (width, juce::roundToInt (width * (double) ui::MainView::viewHeight / (double) ui::MainView::viewWidth));
}

SylvorEditor::~SylvorEditor()
{
    // Windows that outlive the editor (an alert still open, the wrapper's own) fall back to the
    // framework's look before this one goes; a look another editor installed since stays.
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == &lookAndFeel)
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    // The view and its children go while the look they use still exists.
    mainView.reset();
    setLookAndFeel (nullptr);
}

void SylvorEditor::paint (juce::Graphics& g)
{
    // The scaled view paints its own opaque background, so the fill keeps to what the view may leave
    // uncovered: the rounding sliver at its right and bottom edges. Filled whole, it would run under
    // every repaint of the view.
    if (mainView != nullptr && mainView->isVisible())
    {
        const auto covered = mainView->getBounds().toFloat().transformedBy (mainView->getTransform());
        const int left = (int) std::ceil (covered.getX()), top = (int) std::ceil (covered.getY());
        const int right = (int) std::floor (covered.getRight()) - 1, bottom = (int) std::floor (covered.getBottom()) - 1;
        if (right > left && bottom > top)
            g.excludeClipRegion ({ left, top, right - left, bottom - top });
    }
    if (! g.isClipEmpty())
        g.fillAll (ui::Palette::background);
}

void SylvorEditor::resized()
{
    if (mainView == nullptr)
        return;
    const float scale = (float) getWidth() / (float) ui::MainView::viewWidth;
    mainView->setTransform (juce::AffineTransform::scale (scale));
    sylvor.setEditorPlacement (getWidth(), sylvor.getEditorPage());
}

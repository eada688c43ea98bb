/*
 * Draws one 46-px cell per frame, starting at the frame index in scroll, each with a 65-point
 * thumbnail and its 1-based number. A click turns into a frame choice that is committed through
 * the editor. Every change to scroll passes through limitScroll. reveal is what commitTable calls
 * to bring the current frame into view.
 */
#include "ui/pages/WavetableEditor.h"

#include "ui/look/Fonts.h"
#include "ui/look/Palette.h"
#include "ui/look/Surfaces.h"

#include <algorithm>
#include <cmath>

namespace ui
{
WavetableEditor::Strip::Strip (WavetableEditor& editor) : owner (&editor) {}

int WavetableEditor::Strip::maxScroll() const
{
    // The frame count minus the whole cells that fit. A 460-px strip fits 10 cells, so 32 frames
    // give a maximum of 22.
    return std::max (0, (int) owner->table.frames.size() - getHeight() / pitch);
}

void WavetableEditor::Strip::limitScroll() { scroll = juce::jlimit (0, maxScroll(), scroll); }

void WavetableEditor::Strip::reveal (int frame)
{
    // At least one cell counts as visible, so a strip shorter than a cell still reveals the frame.
    const int visible = std::max (1, getHeight() / pitch);
    // With scroll 0 and 10 cells visible, revealing frame 15 sets scroll to 15 − 10 + 1 = 6.
    if (frame < scroll)
        scroll = frame;
    else if (frame >= scroll + visible)
        scroll = frame - visible + 1;
    limitScroll();
}

void WavetableEditor::Strip::paint (juce::Graphics& g)
{
    drawDisplayScreen (g, getLocalBounds().toFloat());

    const auto& frames = owner->table.frames;
    const float width = (float) getWidth();
    g.setFont (makeMonoFont (9.0f));
    for (int c = std::max (0, scroll); c < (int) frames.size(); ++c)
    {
        const int top = (c - scroll) * pitch;
        // Painting stops at the first cell that starts below the strip.
        if (top >= getHeight())
            break;
        const float y = (float) top;
        const bool current = c == owner->currentFrame;

        g.setColour (current ? alpha (Palette::cyan, 0.18f) : alpha (juce::Colours::white, 0.03f));
        g.fillRoundedRectangle ({ 4.0f, y + 4.0f, width - 8.0f, 40.0f }, 4.0f);

        const auto& samples = frames[(size_t) c];
        // A frame louder than full scale is drawn smaller, so it stays inside its cell.
        float peak = 1.0f;
        // The peak is taken from the same 65 samples the thumbnail uses. Its floor of 1 leaves
        // frames within full scale at their true size.
        for (int i = 0; i <= 64; ++i)
            peak = std::max (peak, std::abs (samples[(size_t) (i * 2047 / 64)]));
        juce::Path thumbnail;
        for (int i = 0; i <= 64; ++i)
        {
            const juce::Point<float> point (28.0f + (width - 36.0f) * (float) i / 64.0f,
                                            y + 24.0f - 16.0f * samples[(size_t) (i * 2047 / 64)] / peak);
            if (i == 0)
                thumbnail.startNewSubPath (point);
            else
                thumbnail.lineTo (point);
        }
        g.setColour (current ? Palette::cyan : alpha (Palette::violet, 0.7f));
        g.strokePath (thumbnail, juce::PathStrokeType (1.0f));

        g.setColour (Palette::textDim);
        g.drawText (juce::String (c + 1), juce::Rectangle<float> (4.0f, y + 4.0f, 22.0f, 40.0f), juce::Justification::centred, true);
    }
}

void WavetableEditor::Strip::mouseDown (const juce::MouseEvent& e)
{
    const int y = e.getPosition().y;
    const int frame = y / pitch + scroll;
    // Integer division rounds toward zero, so y = −10 would otherwise land on the first visible
    // cell. For example, y = 100 with scroll 3 selects frame 100 / 46 + 3 = 5.
    if (y < 0 || frame >= (int) owner->table.frames.size())
        return;
    owner->currentFrame = frame;
    owner->commitTable();
}

void WavetableEditor::Strip::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    const int previous = scroll;
    // The wheel moves 8 frames per unit of deltaY, truncated, so a delta under 0.125 does not
    // scroll.
    scroll -= (int) (wheel.deltaY * 8.0f);
    limitScroll();
    if (scroll != previous)
        repaint();
}
} // namespace ui

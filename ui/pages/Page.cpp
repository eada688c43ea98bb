/*
 * Provides the shared machinery of the parameter pages: helpers that create controls, attach them
 * to parameters by table index and keep ownership of both, plus the cached drawing of the titled
 * panels. Every knob also goes on the editor-wide list when it is made, and comes off it in the
 * destructor. Panels are drawn into one image that is rebuilt only when the size, pixel scale,
 * backdrop or panel list changes, and `paint` and children such as the LFO editor read that image
 * through `layerAt`.
 */
#include "ui/pages/Page.h"

#include "core/Parameters.h"
#include "processor/SylvorProcessor.h"
#include "ui/controls/Knob.h"
#include "ui/look/KernedText.h"
#include "ui/look/Palette.h"
#include "ui/look/Surfaces.h"
#include "ui/render/OpaqueImage.h"

#include <algorithm>
#include <cmath>

namespace ui
{
Page::Page (SylvorProcessor& p, std::vector<Knob*>& all) : processor (p), parameters (p.apvts), allKnobs (all) {}

Page::~Page()
{
    // The list outlives the page in the main view; a page removed earlier leaves no stale entry.
    allKnobs.erase (std::remove_if (allKnobs.begin(), allKnobs.end(),
                                    [this] (Knob* k)
                                    {
                                        // Compares pointers only, so knobs that other pages added
                                        // stay on the list.
                                        return std::any_of (knobs.begin(), knobs.end(),
                                                            [k] (const std::unique_ptr<Knob>& own) { return own.get() == k; });
                                    }),
                    allKnobs.end());
}

juce::RangedAudioParameter& Page::parameterAt (int index) const
{
    // Both checks are debug assertions only; release builds return the reference without checking.
    jassert (index >= 0 && index < numParameters);
    auto* parameter = processor.parameterObjects[(size_t) index];
    jassert (parameter != nullptr);
    return *parameter;
}

int Page::addPanel (const juce::String& title, juce::Colour accent, float titleIndent, const juce::String& badge)
{
    panels.push_back ({ {}, title, badge, accent, titleIndent });
    // Panels are only ever appended, so the returned index stays valid for the page's lifetime.
    return (int) panels.size() - 1;
}

Knob* Page::addKnob (int index, const juce::String& label)
{
    auto* knob = knobs.emplace_back (std::make_unique<Knob> (parameters, index, label)).get();
    addAndMakeVisible (*knob);
    // The page keeps ownership, and the shared list holds a plain pointer until the destructor
    // removes it.
    allKnobs.push_back (knob);
    return knob;
}

juce::ToggleButton* Page::addToggle (int index)
{
    auto* toggle = toggles.emplace_back (std::make_unique<juce::ToggleButton>()).get();
    // The toggle exists before its attachment, and the reverse member order destroys the
    // attachment first.
    buttonAttachments.push_back (std::make_unique<juce::ButtonParameterAttachment> (parameterAt (index), *toggle));
    addAndMakeVisible (*toggle);
    return toggle;
}

juce::TextButton* Page::addTextToggle (int index, const juce::String& text, const juce::String& tooltip)
{
    auto* button = buttons.emplace_back (std::make_unique<juce::TextButton> (text)).get();
    button->setClickingTogglesState (true);
    button->setTooltip (tooltip);
    buttonAttachments.push_back (std::make_unique<juce::ButtonParameterAttachment> (parameterAt (index), *button));
    addAndMakeVisible (*button);
    return button;
}

juce::TextButton* Page::addButton (const juce::String& text, std::function<void()> onClick, const juce::String& tooltip)
{
    auto* button = buttons.emplace_back (std::make_unique<juce::TextButton> (text)).get();
    button->onClick = std::move (onClick);
    button->setTooltip (tooltip);
    addAndMakeVisible (*button);
    return button;
}

juce::ComboBox* Page::addCombo (int index)
{
    auto* combo = combos.emplace_back (std::make_unique<juce::ComboBox>()).get();
    const auto& choices = parameterTable()[(size_t) index].choices;
    for (size_t k = 0; k < choices.size(); ++k)
        combo->addItem (choices[k].label, (int) k + 1);
    comboAttachments.push_back (std::make_unique<juce::ComboBoxParameterAttachment> (parameterAt (index), *combo));
    addAndMakeVisible (*combo);
    return combo;
}

juce::Rectangle<int> Page::rowSlot (juce::Rectangle<int> area, int i, int n)
{
    // Width is floored: 184 px over 3 slots gives 61 each and leaves 1 px unused at the right,
    // while n <= 0 gives zero-width slots.
    const int width = n > 0 ? std::max (0, area.getWidth() / n) : 0;
    return { area.getX() + i * width, area.getY(), width, std::max (0, area.getHeight()) };
}

bool Page::Panel::operator== (const Panel& o) const noexcept
{
    // Every field counts, so a title, badge or accent change alone also forces the layer to be
    // redrawn.
    return bounds == o.bounds && title == o.title && badge == o.badge && accent == o.accent && titleIndent == o.titleIndent;
}

void Page::paint (juce::Graphics& g)
{
    // The panels never move on their own: they are drawn once per size, pixel scale and panel
    // list into a layer, and every repaint after that (a display's tick, a knob) is one blit of
    // the part it asks for.
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // Scaling the layer down by 1 / scale maps one layer pixel to one physical pixel.
    drawOpaqueImage (g, layerAt (scale), juce::AffineTransform::scale (1.0f / scale));
}

const juce::Image& Page::layerAt (float scale)
{
    // Rounds up and never goes below 1 pixel: a 401 px wide page at scale 1.5 gets a 602 px layer.
    const int pixelW = std::max (1, (int) std::ceil ((float) getWidth() * scale));
    const int pixelH = std::max (1, (int) std::ceil ((float) getHeight() * scale));
    if (panelLayer.isNull() || scale != panelLayerScale || panelLayer.getWidth() != pixelW
        || panelLayer.getHeight() != pixelH || panels != panelsInLayer)
    {
        // An opaque page gets an RGB layer, and a transparent one a cleared ARGB layer.
        panelLayer = juce::Image (backdrop ? juce::Image::RGB : juce::Image::ARGB, pixelW, pixelH, true);
        panelLayerScale = scale;
        // The panel list is copied so later edits to `panels` can be detected by comparison.
        panelsInLayer = panels;
        ++panelLayerRenders;
        juce::Graphics lg (panelLayer);
        lg.addTransform (juce::AffineTransform::scale (scale));
        if (backdrop)
            backdrop (lg, scale);
        for (const auto& panel : panels)
            paintPanel (lg, panel);
    }
    return panelLayer;
}

void Page::setBackdrop (Backdrop newBackdrop)
{
    backdrop = std::move (newBackdrop);
    setOpaque (backdrop != nullptr);
    // Clearing the layer makes the next `layerAt` render it again in the new RGB or ARGB format.
    panelLayer = {};
    // The hook runs before the repaint, so a subclass can rewire its children before the next
    // frame.
    backdropChanged();
    repaint();
}

void Page::paintPanel (juce::Graphics& g, const Panel& panel)
{
    const auto area = panel.bounds.toFloat();
    if (area.isEmpty())
        return;
    drawPanel (g, area, panel.accent);

    g.setColour (Palette::text);
    drawKernedText (g, panel.title, { area.getX() + panel.titleIndent, area.getY() + 8.0f, 220.0f, 22.0f },
                    juce::Justification::centredLeft, 12.0f, 0.3f, true);

    if (panel.badge.isNotEmpty())
    {
        // The pill's position assumes 11 px per title character: a "Filter" title with indent 38
        // puts it 118 px into the panel.
        const juce::Rectangle<float> pill (area.getX() + panel.titleIndent + 11.0f * (float) panel.title.length() + 14.0f,
                                           area.getY() + 12.0f, 34.0f, 15.0f);
        g.setColour (Palette::magenta.withAlpha ((juce::uint8) 0x2E));
        g.fillRoundedRectangle (pill, 7.0f);
        g.setColour (Palette::magenta);
        drawKernedText (g, panel.badge, pill, juce::Justification::centred, 7.5f, 0.2f, true);
    }
}
} // namespace ui

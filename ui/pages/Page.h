#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

class SylvorProcessor;

namespace ui
{
class Knob;

// The base of the editor's parameter pages: a set of titled panels and the controls placed on
// them, every one made here and bound to its parameter by table index. Knobs also join the
// editor-wide list that the main view's timer refreshes. Subclasses make their panels and controls
// in their constructors, set each panel's bounds in `resized` and may draw more after `paint`.
class Page : public juce::Component
{
public:
    // One titled panel.
    struct Panel
    {
        juce::Rectangle<int> bounds;   // page coordinates; empty until the page lays it out
        juce::String title;
        juce::String badge;            // a small tag after the title ("Exp"); empty for none
        juce::Colour accent;
        float titleIndent = 0.0f;      // 38 where a power switch sits left of the title

        bool operator== (const Panel& other) const noexcept;
        bool operator!= (const Panel& other) const noexcept { return ! (*this == other); }
    };

    Page (SylvorProcessor& processor, std::vector<Knob*>& allKnobs);
    // Takes the page's knobs off the editor-wide list.
    ~Page() override;

    // Appends a panel with empty bounds and returns its index.
    int addPanel (const juce::String& title, juce::Colour accent, float titleIndent, const juce::String& badge = {});
    // A knob on parameter `index`; an empty label takes the parameter's name.
    Knob* addKnob (int index, const juce::String& label = {});
    // A switch without text on a parameter.
    juce::ToggleButton* addToggle (int index);
    // A text button that toggles a parameter when clicked.
    juce::TextButton* addTextToggle (int index, const juce::String& text, const juce::String& tooltip);
    // A plain button that runs `onClick`.
    juce::TextButton* addButton (const juce::String& text, std::function<void()> onClick, const juce::String& tooltip = {});
    // A combo box of the parameter's choice labels (item ids 1, 2, 3 ...).
    juce::ComboBox* addCombo (int index);

    // Lays the components side by side across the area: each area.width / n wide (never below
    // 0) and the area's full height. An empty list does nothing.
    template <typename ComponentPointer>
    static void layoutRow (const std::vector<ComponentPointer>& components, juce::Rectangle<int> area)
    {
        const int n = (int) components.size();
        for (int i = 0; i < n; ++i)
            components[(size_t) i]->setBounds (rowSlot (area, i, n));
    }
    static void layoutRow (std::initializer_list<juce::Component*> components, juce::Rectangle<int> area)
    {
        layoutRow (std::vector<juce::Component*> (components), area);
    }
    // Slot i of n equal slots across the area.
    static juce::Rectangle<int> rowSlot (juce::Rectangle<int> area, int i, int n);

    // Draws every panel with its title and badge, in order, from a layer rendered again only when
    // the size, the pixel scale or the panels changed.
    void paint (juce::Graphics&) override;
    // One panel with its title and badge, drawn directly.
    static void paintPanel (juce::Graphics&, const Panel&);
    // What lies behind the page (the main view's background), drawn in page coordinates at a
    // pixel scale. Given one, the page draws it into its panel layer and is opaque: a repaint
    // inside the page then paints nothing behind it.
    using Backdrop = std::function<void (juce::Graphics&, float scale)>;
    void setBackdrop (Backdrop newBackdrop);
    bool hasBackdrop() const noexcept { return backdrop != nullptr; }
    // The panel layer (with the backdrop, if any, under the panels) at a pixel scale, its pixel
    // (0, 0) at the page's origin; rendered again first when the size, the scale or the panels
    // changed. A child that draws what lies behind itself reads it from here.
    const juce::Image& layerAt (float scale);
    // How often the panel layer has been rendered.
    int getPanelLayerRenders() const noexcept { return panelLayerRenders; }

    SylvorProcessor& processor;
    juce::AudioProcessorValueTreeState& parameters;
    std::vector<Knob*>& allKnobs;
    std::vector<Panel> panels;
    // The controls, owned here; destroyed in reverse, so every attachment goes before its control.
    std::vector<std::unique_ptr<Knob>> knobs;
    std::vector<std::unique_ptr<juce::ToggleButton>> toggles;
    std::vector<std::unique_ptr<juce::TextButton>> buttons;
    std::vector<std::unique_ptr<juce::ComboBox>> combos;
    std::vector<std::unique_ptr<juce::ButtonParameterAttachment>> buttonAttachments;
    std::vector<std::unique_ptr<juce::ComboBoxParameterAttachment>> comboAttachments;

protected:
    // Called after the backdrop was set or taken away.
    virtual void backdropChanged() {}

private:
    juce::RangedAudioParameter& parameterAt (int index) const;

    Backdrop backdrop;
    juce::Image panelLayer;
    float panelLayerScale = 0.0f;
    std::vector<Panel> panelsInLayer;
    int panelLayerRenders = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Page)
};
} // namespace ui

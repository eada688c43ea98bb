/*
 * Builds one component holding knobs, combo boxes, buttons, toggles, sliders, panels, a display
 * screen and a menu amount row, each in a fixed state under NeonLookAndFeel. The fixture's
 * parameter values and modulation routes are set first, the controls are created and configured,
 * and layOut then places them and fills the caption list that paint draws. The test paints the
 * sheet at scales 1 and 2, saves screenshots and checks the image width. It also checks that the
 * hot knob lights the same spot at both scales.
 */
#include "core/ModSource.h"
#include "ui/controls/Knob.h"
#include "ui/controls/KnobAmountItem.h"
#include "ui/look/KernedText.h"
#include "ui/look/NeonLookAndFeel.h"
#include "ui/look/Palette.h"
#include "ui/look/SliderProperties.h"
#include "ui/look/Surfaces.h"
#include "tests/ui/support/ComponentPainting.h"
#include "tests/ui/support/PixelProbe.h"
#include "tests/ui/support/ProcessorFixture.h"
#include "tests/ui/support/Screenshots.h"

#include <memory>
#include <vector>

namespace
{
// Every piece of the look in its states, on one sheet, for looking at.
class LookSheet : public juce::Component
{
public:
    explicit LookSheet (uitest::ProcessorFixture& f) : fixture (f)
    {
        // Children with no look of their own use this member; the destructor clears it again.
        setLookAndFeel (&lookAndFeel);
        setSize (780, 560);

        f.set ("flt_drive", 0.6f);
        f.set ("osc_a_pan", 0.3f);
        f.set ("flt_cutoff", 2000.0f);
        f.set ("osc_a_pos", 0.3f);
        f.set ("osc_b_pos", 0.5f);
        f.set ("osc_a_detune", 0.4f);
        f.set ("osc_a_warp1_amt", 0.45f);
        // Route counts give the knobs their captions: flt_cutoff has one route, osc_a_level two
        // and osc_a_detune three. Slot 6 routes modLfo3 to osc_a_pos, which the "highlighted" knob
        // and the amount row both refer to.
        f.route (0, modLfo1, "flt_cutoff", 0.35f);
        f.route (1, modEnv2, "osc_a_level", -0.3f);
        f.route (2, modLfo2, "osc_a_level", 0.2f);
        f.route (3, modEnv1, "osc_a_detune", 0.3f);
        f.route (4, modMacro1, "osc_a_detune", 0.2f);
        f.route (5, modLfo1, "osc_a_detune", 0.1f);
        f.route (6, modLfo3, "osc_a_pos", 0.4f);
        f.route (7, modLfo1, "osc_a_warp1_amt", 0.85f);

        // Pages give short labels; the first keeps the parameter's own name.
        addKnob ("idle", "flt_reso", 0.0f, 0, {});
        addKnob ("hot", "flt_drive", 0.0f, 0, "Drive").setHot (true);
        addKnob ("bipolar", "osc_a_pan", 0.0f, 0, "Pan");
        addKnob ("one mod", "flt_cutoff", 0.1f, 0, {});
        addKnob ("two mods", "osc_a_level", -0.05f, 0, "Level");
        addKnob ("three mods", "osc_a_detune", 0.3f, 0, "Detune");
        // Sets the drop-hover state directly so it shows without a real drag.
        addKnob ("drop hover", "osc_b_pos", 0.0f, 0, "Position").dragHover = true;
        addKnob ("highlighted", "osc_a_pos", 0.2f, modLfo3, "Position");
        addKnob ("readout", "osc_a_warp1_amt", 0.0f, 0, "Warp 1").setReadout ("LFO 1 +85%");

        combo.addItemList ({ "Poly", "Mono", "Legato" }, 1);
        combo.setSelectedId (1, juce::dontSendNotification);
        addAndMakeVisible (combo);
        longCombo.addItem ("Ladder LP24 with a long name", 1);
        longCombo.setSelectedId (1, juce::dontSendNotification);
        addAndMakeVisible (longCombo);

        const char* buttonTexts[] = { "Osc", "Mod", "Copy", "Undo" };
        for (int i = 0; i < 4; ++i)
        {
            // Indices 0 to 3 take the states off, on, hovered and disabled, in the order of
            // buttonCaptions in layOut.
            auto& b = *buttons.emplace_back (std::make_unique<juce::TextButton> (buttonTexts[i]));
            addAndMakeVisible (b);
        }
        buttons[1]->setToggleState (true, juce::dontSendNotification);
        buttons[2]->setState (juce::Button::buttonOver);
        buttons[3]->setEnabled (false);

        for (int i = 0; i < 3; ++i)
            addAndMakeVisible (*toggles.emplace_back (std::make_unique<juce::ToggleButton> ("XYZ")));
        toggles[1]->setToggleState (true, juce::dontSendNotification);
        toggles[2]->setState (juce::Button::buttonOver);

        // Each pair is a value and whether the slider is bipolar; bipolar ones get the range -1 to
        // 1 and carry the flag under bipolarProperty.
        const std::pair<double, bool> sliderStates[] = { { 0.3, false }, { -0.5, true }, { 0.4, true }, { 0.0, true } };
        for (const auto& [value, bipolar] : sliderStates)
        {
            auto& s = *sliders.emplace_back (std::make_unique<juce::Slider> (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox));
            s.setRange (bipolar ? -1.0 : 0.0, 1.0);
            s.setValue (value, juce::dontSendNotification);
            s.getProperties().set (ui::bipolarProperty(), bipolar);
            addAndMakeVisible (s);
        }

        // Slot 6 with modLfo3 is the route set up above, so the row has a live amount to show.
        amountItem = std::make_unique<ui::Knob::AmountItem> (f.tree, 6, modLfo3);
        addAndMakeVisible (*amountItem);
        // Runs after every child exists, because it indexes buttons, toggles and sliders by
        // position and appends to captions.
        layOut();
    }

    ~LookSheet() override { setLookAndFeel (nullptr); }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (ui::Palette::background);
        g.setColour (ui::Palette::textDim);
        for (const auto& [text, area] : captions)
            ui::drawKernedText (g, text, area, juce::Justification::centred, 9.0f, 0.1f, false);

        ui::drawPanel (g, panelArea, ui::Palette::cyan);
        ui::drawPanel (g, panelArea2, ui::Palette::magenta);
        ui::drawPanel (g, tinyPanel, ui::Palette::lime);
        ui::drawDisplayScreen (g, screenArea);

        // The popup background behind the amount row, as a menu shows it (it fills its whole clip).
        g.saveState();
        // Clipping to popupArea and moving the origin there makes the menu background, which fills
        // its whole clip, cover only that rectangle; restoreState undoes both.
        g.reduceClipRegion (popupArea.toNearestInt());
        g.setOrigin (popupArea.getPosition().toInt());
        lookAndFeel.drawPopupMenuBackground (g, (int) popupArea.getWidth(), (int) popupArea.getHeight());
        g.restoreState();
    }

    // Public so the test can pick the hot knob by its index.
    std::vector<std::unique_ptr<ui::Knob>> knobs;

private:
    ui::Knob& addKnob (const char* caption, const char* id, float live, int highlight, const juce::String& label)
    {
        // The knob, its caption and its live offset with highlight are pushed together, so the
        // three vectors share an index.
        auto& knob = *knobs.emplace_back (std::make_unique<ui::Knob> (fixture.tree, parameterIndexOf (id), label));
        addAndMakeVisible (knob);
        knobCaptions.push_back (caption);
        liveOffsets.push_back ({ live, highlight });
        return knob;
    }

    void layOut()
    {
        for (size_t i = 0; i < knobs.size(); ++i)
        {
            // Knobs sit 82 pixels apart from x 20, so the ninth starts at 676 and ends at 740,
            // inside the 780 width. Each caption starts 9 pixels left of its knob and is 82 wide,
            // so its centre, x + 32, is the 64-wide knob's centre.
            const int x = 20 + 82 * (int) i;
            knobs[i]->setBounds (x, 40, 64, 80);
            // Applied only now that the knob has its bounds, using the pair stored by addKnob.
            knobs[i]->refreshModulation (liveOffsets[i].first, liveOffsets[i].second);
            captions.push_back ({ knobCaptions[i], { (float) x - 9.0f, 20.0f, 82.0f, 14.0f } });
        }

        panelArea = { 20.0f, 150.0f, 220.0f, 140.0f };
        panelArea2 = { 260.0f, 150.0f, 120.0f, 140.0f };
        tinyPanel = { 400.0f, 150.0f, 20.0f, 40.0f };
        screenArea = { 440.0f, 150.0f, 320.0f, 140.0f };
        captions.push_back ({ "panel", { 20.0f, 132.0f, 220.0f, 14.0f } });
        captions.push_back ({ "panel 20 px", { 370.0f, 132.0f, 80.0f, 14.0f } });
        captions.push_back ({ "display screen", { 440.0f, 132.0f, 320.0f, 14.0f } });

        combo.setBounds (20, 330, 120, 24);
        longCombo.setBounds (160, 330, 120, 24);
        captions.push_back ({ "combo", { 20.0f, 312.0f, 260.0f, 14.0f } });

        const char* buttonCaptions[] = { "off", "on", "hovered", "disabled" };
        for (int i = 0; i < 4; ++i)
        {
            buttons[(size_t) i]->setBounds (310 + 70 * i, 330, 60, 26);
            captions.push_back ({ buttonCaptions[i], { 310.0f + 70.0f * (float) i, 312.0f, 60.0f, 14.0f } });
        }

        const char* toggleCaptions[] = { "off", "on", "hovered" };
        for (int i = 0; i < 3; ++i)
        {
            toggles[(size_t) i]->setBounds (610 + 50 * i, 330, 30, 30);
            // Captions start 10 pixels left of their 30-wide toggle and are 50 wide, so both
            // centre on 625 + 50i.
            captions.push_back ({ toggleCaptions[i], { 600.0f + 50.0f * (float) i, 312.0f, 50.0f, 14.0f } });
        }

        const char* sliderCaptions[] = { "0.3", "bipolar -0.5", "bipolar +0.4", "bipolar 0" };
        for (int i = 0; i < 4; ++i)
        {
            sliders[(size_t) i]->setBounds (20 + 180 * i, 410, 160, 20);
            captions.push_back ({ sliderCaptions[i], { 20.0f + 180.0f * (float) i, 392.0f, 160.0f, 14.0f } });
        }

        popupArea = { 20.0f, 470.0f, 280.0f, 44.0f };
        // Inset 10 pixels from the left and right of popupArea and 8 from its top and bottom, so
        // the row sits centred on the menu background.
        amountItem->setBounds (30, 478, 260, 28);
        captions.push_back ({ "menu amount row", { 20.0f, 452.0f, 280.0f, 14.0f } });
    }

    uitest::ProcessorFixture& fixture;
    ui::NeonLookAndFeel lookAndFeel;
    // Holds the string literals passed to addKnob, which live for the whole program.
    std::vector<const char*> knobCaptions;
    std::vector<std::pair<float, int>> liveOffsets;
    std::vector<std::pair<juce::String, juce::Rectangle<float>>> captions;
    juce::ComboBox combo, longCombo;
    std::vector<std::unique_ptr<juce::TextButton>> buttons;
    std::vector<std::unique_ptr<juce::ToggleButton>> toggles;
    std::vector<std::unique_ptr<juce::Slider>> sliders;
    std::unique_ptr<ui::Knob::AmountItem> amountItem;
    juce::Rectangle<float> panelArea, panelArea2, tinyPanel, screenArea, popupArea;
};

using LookSheetTest = uitest::ProcessorFixture;

TEST_F (LookSheetTest, PaintsEveryStateAtScaleOneAndTwo)
{
    LookSheet sheet (*this);
    for (const float scale : { 1.0f, 2.0f })
    {
        const auto image = uitest::paintComponent (sheet, scale);
        EXPECT_EQ (image.getWidth(), (int) (780 * scale));
        const auto file = uitest::saveScreenshot (image, "LookSheet_scale" + juce::String ((int) scale));
        EXPECT_TRUE (file.existsAsFile());
        // At scale 2, rows 0 to 260 cover the sheet's first 130 rows: the knob captions and the
        // knob row from y 40 to 120.
        if (scale == 2.0f)   // the knob row on its own, for a closer look
            uitest::saveScreenshot (image.getClippedImage ({ 0, 0, image.getWidth(), 260 }), "LookSheet_knobs_scale2");

        // Scaling keeps the drawing: the same spot of the hot knob's pointer region lights alike.
        const auto& hot = *sheet.knobs[1];
        // Knob 1 is the hot one, at x 102; the offset of 32 reaches the middle of its 64-wide box.
        // The 40 by 40 probe area is scaled with the image, so both scales read the same drawn
        // region.
        const auto centre = hot.getBounds().getTopLeft().toFloat() + juce::Point<float> (32.0f, 32.0f);
        const auto lit = uitest::brightestIn (image, juce::Rectangle<float> (centre.x - 20.0f, centre.y - 20.0f, 40.0f, 40.0f)
                                                         .transformedBy (juce::AffineTransform::scale (scale)).toNearestInt());
        EXPECT_GT (lit.getGreen(), 200);
    }
}
} // namespace

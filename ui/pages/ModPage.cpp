/*
 * Builds and lays out the modulation page: four envelope sections, a tabbed LFO panel with a
 * shared editor and shape buttons, and a macros panel with draggable source chips. The LFO tabs,
 * the editor and the per-LFO control sets all follow `selectedLfo`, which only `selectLfo`
 * changes. `loadShapePoints` switches that LFO's shape parameter to the drawn wave and then hands
 * the points to the processor. The timer keeps each LFO's visible controls in line with its sync
 * parameter. Layout uses fixed pixel positions, and only the column widths follow the page size.
 */
#include "ui/pages/ModPage.h"

#include "core/ModSource.h"
#include "core/ParameterChoices.h"
#include "core/Parameters.h"
#include "processor/SylvorProcessor.h"
#include "ui/controls/Knob.h"
#include "ui/look/KernedText.h"
#include "ui/look/Palette.h"
#include "ui/parameters/SetParameterValue.h"

#include <iterator>

namespace ui
{
namespace
{
// The LFO count comes from the engine, so the tabs, the control sets and the clamp in `selectLfo`
// always match it.
constexpr int numEnvelopes = 4, numLfos = SynthEngine::numLfos, numMacros = 4;

struct OtherSource
{
    int id;
    const char* label;
};
// The order here is the order of the chips after the four macro chips in `sourceChips`, and
// `resized` places them by that index.
constexpr OtherSource otherSources[] = { { modVelocity, "Velo" }, { modNote, "Note" }, { modModWheel, "Wheel" },
                                         { modAftertouch, "AT" }, { modNoteRandom, "Rand" } };
} // namespace

const char* ModPage::shapePresetName (int k)
{
    static const char* const names[numShapePresets] = { "Ramp", "Decay", "Tri", "Pump", "Steps" };
    // Any k outside 0..numShapePresets-1 gets an empty name and does not index the array.
    return k >= 0 && k < numShapePresets ? names[k] : "";
}

std::vector<LfoPoint> ModPage::shapePreset (int k)
{
    switch (k)
    {
        case 0: return { { 0.0f, -1.0f, 0.0f }, { 1.0f, 1.0f, 0.0f } };
        case 1: return { { 0.0f, 1.0f, 0.0f }, { 1.0f, -1.0f, -0.6f } };
        case 2: return { { 0.0f, -1.0f, 0.0f }, { 0.5f, 1.0f, 0.0f }, { 1.0f, -1.0f, 0.0f } };
        case 3: return { { 0.0f, -1.0f, 0.0f }, { 0.15f, 1.0f, 0.4f }, { 1.0f, 1.0f, 0.0f } };
        case 4:
            // Steps puts pairs of points 0.001 apart (0.249 and 0.25, and so on), so the shape
            // jumps almost straight up between four flat levels.
            return { { 0.0f, -1.0f, 0.0f }, { 0.249f, -1.0f, 0.0f }, { 0.25f, 0.5f, 0.0f }, { 0.499f, 0.5f, 0.0f },
                     { 0.5f, 0.0f, 0.0f },  { 0.749f, 0.0f, 0.0f },  { 0.75f, 1.0f, 0.0f }, { 1.0f, 1.0f, 0.0f } };
        // An unknown k gives no points.
        default: return {};
    }
}

std::vector<LfoPoint> ModPage::randomShape (juce::Random& random)
{
    // nextInt (6) gives 0..5, so n is 4..9 segments, and the loop makes n + 1 points; for n = 4
    // they sit at x = 0, 0.25, 0.5, 0.75 and 1.
    const int n = random.nextInt (6) + 4;
    std::vector<LfoPoint> points;
    for (int i = 0; i <= n; ++i)
    {
        LfoPoint point;
        point.x = (float) i / (float) n;
        // Height is drawn before bend for each point, so a seeded generator gives the same shape
        // only while this order stays.
        point.y = random.nextFloat() * 2.0f - 1.0f;
        // The bend falls in -0.6 to just under 0.6.
        point.curve = random.nextFloat() * 1.2f - 0.6f;
        points.push_back (point);
    }
    return points;
}

ModPage::ModPage (SylvorProcessor& p, std::vector<Knob*>& all) : Page (p, all), lfoEditor (p)
{
    // The reserve happens before any emplace_back, so no later emplace_back in this loop
    // reallocates and moves an earlier section.
    envSections.reserve (numEnvelopes);
    for (int e = 0; e < numEnvelopes; ++e)
        envSections.emplace_back (*this, e);

    lfoPanel = addPanel ("LFO", Palette::magenta, 14.0f);
    lfoControls.reserve (numLfos);
    for (int i = 0; i < numLfos; ++i)
    {
        auto& tab = *lfoTabs.emplace_back (std::make_unique<LfoTab> (i));
        tab.onSelect = [this] (int lfo) { selectLfo (lfo); };
        addAndMakeVisible (tab);
        lfoControls.emplace_back (*this, i);
    }
    addAndMakeVisible (lfoEditor);

    for (int k = 0; k < numShapePresets; ++k)
        shapeButtons.push_back (addButton (shapePresetName (k), [this, k] { loadShapePoints (shapePreset (k)); },
                                           "Load this shape into the custom editor"));
    shapeButtons.push_back (addButton ("Rand", [this] { randomiseShape(); }, "Random custom shape"));

    macrosPanel = addPanel ("Macros", Palette::violet, 14.0f);
    for (int m = 0; m < numMacros; ++m)
    {
        macroKnobs.push_back (addKnob (ParamIndex::macro1 + m, "Macro " + juce::String (m + 1)));
        // Macro chips come first in `sourceChips`, one per macro knob, so index m pairs chip m
        // with knob m in `resized`.
        addAndMakeVisible (*sourceChips.emplace_back (std::make_unique<SourceChip> (modMacro1 + m, "M" + juce::String (m + 1))));
    }
    for (const auto& source : otherSources)
        addAndMakeVisible (*sourceChips.emplace_back (std::make_unique<SourceChip> (source.id, source.label)));

    // This runs after all tabs and control sets exist, because it lights a tab and shows controls
    // by index.
    selectLfo (0);
    startTimer (timerIntervalMs);
}

// The timer is stopped first, so no callback reaches controls that are being destroyed.
ModPage::~ModPage() { stopTimer(); }

void ModPage::setMacroNames (const juce::StringArray& names)
{
    for (int i = 0; i < (int) macroKnobs.size(); ++i)
    {
        const auto name = names[i];
        macroKnobs[(size_t) i]->setLabel (name.isNotEmpty() ? name : "Macro " + juce::String (i + 1));
    }
}

void ModPage::selectLfo (int i)
{
    // An out-of-range index is clamped: selectLfo (99) selects the last LFO.
    selectedLfo = juce::jlimit (0, numLfos - 1, i);
    lfoEditor.lfo = selectedLfo;
    lfoEditor.repaint();
    for (auto& tab : lfoTabs)
        tab->setSelected (tab->index == selectedLfo);
    updateLfoControls();
}

void ModPage::loadShapePoints (const std::vector<LfoPoint>& points)
{
    // The parameter index is that LFO's block start plus the shape offset, and it is set to the
    // drawn wave before the points are handed over.
    setParameterValue (parameters, ParamIndex::lfo1 + ParamIndex::lfoStride * selectedLfo + ParamIndex::lfoShape,
                       (float) LfoWave::drawn);
    processor.setLfoShape (selectedLfo, points);
    lfoEditor.repaint();
}

void ModPage::randomiseShape() { loadShapePoints (randomShape (random)); }

void ModPage::updateLfoControls()
{
    for (int i = 0; i < (int) lfoControls.size(); ++i)
    {
        // Reads the processor's raw atomic value with no ordering, and treats any value above 0.5
        // as sync on.
        const float sync = processor.rawValues[(size_t) (ParamIndex::lfo1 + ParamIndex::lfoStride * i + ParamIndex::lfoSync)]
                               ->load (std::memory_order_relaxed);
        // Every LFO's controls get a call, so the previously selected set is hidden as well.
        lfoControls[(size_t) i].show (i == selectedLfo, sync > 0.5f);
    }
}

void ModPage::timerCallback() { updateLfoControls(); }

void ModPage::backdropChanged()
{
    if (hasBackdrop())
        lfoEditor.setBehind ([this] (float scale) { return LfoEditor::Behind { &layerAt (scale), getPanelLayerRenders() }; });
    else
        lfoEditor.setBehind (nullptr);
}

void ModPage::resized()
{
    const int w = getWidth(), h = getHeight();
    // Three 8 px gaps take 24 px: at w = 1000 the columns are 244 wide and start at 0, 252, 504
    // and 756.
    const int column = (w - 24) / 4;
    for (int e = 0; e < (int) envSections.size(); ++e)
        envSections[(size_t) e].layout (*this, e * (column + 8), column);

    panels[(size_t) lfoPanel].bounds = { 0, 232, 772, juce::jmax (0, h - 232) };
    for (int i = 0; i < (int) lfoTabs.size(); ++i)
        lfoTabs[(size_t) i]->setBounds (70 + 60 * i, 240, 56, 22);
    lfoEditor.setBounds (10, 270, 560, juce::jmax (0, h - 280));
    for (const auto& controls : lfoControls)
        controls.layout();
    for (int k = 0; k < (int) shapeButtons.size(); ++k)
        shapeButtons[(size_t) k]->setBounds (580 + 60 * (k % 3), 416 + 28 * (k / 3), 57, 24);

    panels[(size_t) macrosPanel].bounds = { 780, 232, juce::jmax (0, w - 780), juce::jmax (0, h - 232) };
    // f is the macros area's inner width and g one macro column; at w = 1000, f = 200 and g = 50.
    const int f = w - 800, g = f / 4;
    for (int m = 0; m < (int) macroKnobs.size(); ++m)
    {
        macroKnobs[(size_t) m]->setBounds (790 + g * m, 272, juce::jmax (0, g), 80);
        // Centres the 46 px chip under its knob: at g = 50 it sits 2 px into the column.
        sourceChips[(size_t) m]->setBounds (790 + g * m + (g - 46) / 2, 360, 46, 20);
    }
    for (int j = 0; j < (int) std::size (otherSources); ++j)
        sourceChips[(size_t) (numMacros + j)]->setBounds (792 + (f / 5) * j, 432, juce::jmax (0, f / 5 - 4), 20);
}

void ModPage::paint (juce::Graphics& g)
{
    Page::paint (g);

    const auto panel = panels[(size_t) macrosPanel].bounds.toFloat();
    g.setColour (Palette::textDim);
    // The hint is drawn after the panel layer, 176 px below the macros panel's top and inset 14 px
    // on each side.
    drawKernedText (g, "Sources  drag onto a knob", { panel.getX() + 14.0f, panel.getY() + 176.0f, panel.getWidth() - 28.0f, 16.0f },
                    juce::Justification::centredLeft, 8.5f, 0.2f, false);
}
} // namespace ui

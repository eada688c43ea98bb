/*
 * Builds and draws the effects page: a rack list on the left and a three-column grid of effect
 * modules, each registered by addEffectModule with its power toggle, optional choice boxes and
 * knobs. resized derives each grid cell's size from the page size. paint draws the base page, then
 * the hover outline and the three live displays. A frame timer reads a fresh LiveState, compares
 * it with the shown copy, and repaints only the areas whose values changed. The raw parameter
 * atomics are bound by reference in the constructor and read with relaxed loads.
 */
#include "ui/pages/FxPage.h"

#include "core/Parameters.h"
#include "processor/SylvorProcessor.h"
#include "ui/controls/Knob.h"
#include "ui/look/Fonts.h"
#include "ui/look/Glow.h"
#include "ui/look/Palette.h"
#include "ui/look/Surfaces.h"
#include "ui/parameters/NoteNames.h"

#include <algorithm>
#include <cmath>

namespace ui
{
namespace
{
// The distortion modes are 0..5: readLiveState clamps the raw mode into this range, and
// distortionCurveValue's switch covers every value in it.
constexpr int numDistortionModes = 6;

// The assertion flags an unknown id only in debug builds; in release builds the index is returned
// whatever its value.
int parameterOf (const char* id)
{
    const int index = parameterIndexOf (id);
    jassert (index >= 0);
    return index;
}

// The switch that turns an effect on: the first parameter of its block.
int powerParameter (int type) { return ParamIndex::fxFirst + fxFirstParamOffset (type); }
} // namespace

// The comparisons group the fields by display so timerCallback can repaint each area on its own.
// Floats compare exactly, so any change in drive or glow counts as a change.
bool FxPage::LiveState::sameDistortion (const LiveState& o) const noexcept
{
    return distortionOn == o.distortionOn && drive == o.drive && mode == o.mode && glow == o.glow;
}

bool FxPage::LiveState::sameFracture (const LiveState& o) const noexcept
{
    return fractureOn == o.fractureOn && fractureStep == o.fractureStep && fractureActive == o.fractureActive;
}

bool FxPage::LiveState::sameResonator (const LiveState& o) const noexcept
{
    return resonatorOn == o.resonatorOn && noteCount == o.noteCount && notes == o.notes;
}

// The parameter atomics are bound once, in the initializer list; rawOf dereferences the
// processor's stored pointer, so those entries must exist before the page is built.
FxPage::FxPage (SylvorProcessor& p, std::vector<Knob*>& knobList)
    : Page (p, knobList),
      rackList (p),
      distOn (rawOf ("dist_on")),
      distDrive (rawOf ("dist_drive")),
      distMode (rawOf ("dist_mode")),
      frcOn (rawOf ("frc_on")),
      resOn (rawOf ("res_on"))
{
    rackPanel = addPanel ("Rack", Palette::cyan, 14.0f);
    addAndMakeVisible (rackList);
    rackList.onHover = [this] (int type) { setHoveredEffect (type); };

    // Reserving keeps push_back from reallocating while the modules are added. The order of these
    // calls is the grid order that resized uses, three modules per row.
    modules.reserve (numFxTypes);
    addEffectModule (FxType::distortion, Palette::magenta,
                     { { "Drive", "dist_drive" }, { "Tone", "dist_tone" }, { "Mix", "dist_mix" } }, "dist_mode");
    addEffectModule (FxType::fracture, Palette::magenta,
                     { { "Chance", "frc_chance" }, { "Reverse", "frc_reverse" }, { "Pitch", "frc_pitch" }, { "Mix", "frc_mix" } },
                     "frc_grid", "frc_repeat", true);
    addEffectModule (FxType::chorus, Palette::cyan, { { "Rate", "cho_rate" }, { "Depth", "cho_depth" }, { "Mix", "cho_mix" } });
    addEffectModule (FxType::flanger, Palette::cyan,
                     { { "Rate", "fla_rate" }, { "Depth", "fla_depth" }, { "Feedback", "fla_feedback" }, { "Mix", "fla_mix" } });
    addEffectModule (FxType::phaser, Palette::cyan,
                     { { "Rate", "pha_rate" }, { "Depth", "pha_depth" }, { "Feedback", "pha_feedback" }, { "Mix", "pha_mix" } });
    addEffectModule (FxType::hyper, Palette::cyan,
                     { { "Detune", "hyp_detune" }, { "Rate", "hyp_rate" }, { "Dimension", "hyp_size" }, { "Mix", "hyp_mix" } });
    addEffectModule (FxType::freqshift, Palette::violet,
                     { { "Shift", "fsh_shift" }, { "Feedback", "fsh_feedback" }, { "Mix", "fsh_mix" } });
    addEffectModule (FxType::resonator, Palette::magenta,
                     { { "Decay", "res_decay" }, { "Bright", "res_bright" }, { "Spread", "res_spread" }, { "Mix", "res_mix" } },
                     "res_octave", nullptr, true);
    addEffectModule (FxType::delay, Palette::violet,
                     { { "Time", "dly_time" }, { "Feedback", "dly_feedback" }, { "Tone", "dly_tone" }, { "Mix", "dly_mix" } }, "dly_div");
    addEffectModule (FxType::reverb, Palette::violet,
                     { { "Size", "rev_size" }, { "Decay", "rev_decay" }, { "Damp", "rev_damp" }, { "Pre", "rev_predelay" },
                       { "Width", "rev_width" }, { "Mix", "rev_mix" } });
    addEffectModule (FxType::eq, Palette::lime,
                     { { "Low", "eq_low" }, { "Mid Hz", "eq_mid_freq" }, { "Mid", "eq_mid" }, { "High", "eq_high" } });
    addEffectModule (FxType::compressor, Palette::lime,
                     { { "Amount", "cmp_amount" }, { "Time", "cmp_time" }, { "Gain", "cmp_gain" }, { "Mix", "cmp_mix" } }, "cmp_mode");

    delaySync = addTextToggle (parameterOf ("dly_sync"), "Sync", "Delay time follows the song tempo");
    delayPing = addTextToggle (parameterOf ("dly_pingpong"), "Ping", "Ping-pong between left and right");

    // The shown state starts equal to the live state, so the first timer tick repaints nothing
    // unless a value has changed since.
    shown = readLiveState();
    startTimer (timerIntervalMs);
}

// Stopping the timer first keeps a tick from reaching a page that is being destroyed.
FxPage::~FxPage() { stopTimer(); }

const std::atomic<float>& FxPage::rawOf (const char* id) const { return *processor.rawValues[(size_t) parameterOf (id)]; }

void FxPage::addEffectModule (FxType fxType, juce::Colour accent,
                              std::initializer_list<std::pair<const char*, const char*>> knobList,
                              const char* firstCombo, const char* secondCombo, bool experimental)
{
    const int type = (int) fxType;
    FxModule module;
    module.type = type;
    // Experimental effects get an "Exp" tag on their panel; the others pass an empty tag.
    module.panel = addPanel (fxTypeName (type), accent, 38.0f, experimental ? "Exp" : "");
    module.power = addToggle (powerParameter (type));
    if (firstCombo != nullptr)
        module.firstCombo = addCombo (parameterOf (firstCombo));
    if (secondCombo != nullptr)
        module.secondCombo = addCombo (parameterOf (secondCombo));
    for (const auto& [label, id] : knobList)
        module.knobs.push_back (addKnob (parameterOf (id), label));
    modules.push_back (std::move (module));
}

// Linear search over the few modules; an unknown type asserts in debug builds and falls back to
// the first module.
const FxPage::FxModule& FxPage::moduleOf (int type) const
{
    for (const auto& module : modules)
        if (module.type == type)
            return module;
    jassertfalse;
    return modules.front();
}

juce::Rectangle<int> FxPage::panelBounds (int type) const { return panels[(size_t) moduleOf (type).panel].bounds; }

void FxPage::resized()
{
    const int w = getWidth(), h = getHeight();
    panels[(size_t) rackPanel].bounds = { 0, 0, 200, h };
    rackList.setBounds (8, 38, 184, std::max (0, h - 46));

    // Three columns of width mw share the width right of the 200 px rack, with 8 px gaps; four
    // rows share the height. For example, w = 1000 gives mw = 776 / 3 = 258, and h = 600 gives mh
    // = 144 and knob height kh = 108.
    const int mw = std::max (0, (w - 224) / 3);
    const int mh = std::max (0, (h - 24) / 4);
    const int kh = std::max (0, mh - 36);

    for (size_t i = 0; i < modules.size(); ++i)
    {
        const auto& module = modules[i];
        const int ox = (mw + 8) * (int) (i % 3);
        const int oy = (mh + 8) * (int) (i / 3);
        panels[(size_t) module.panel].bounds = { ox + 208, oy, mw, mh };
        module.power->setBounds (ox + 216, oy + 7, 24, 24);

        if (module.secondCombo != nullptr)
        {
            // The choice boxes are right-aligned in the module header. The panel's right edge is
            // ox + 208 + mw, so both the pair of 62 px boxes and a single 92 px box end 8 px
            // before it.
            module.firstCombo->setBounds (ox + mw + 72, oy + 8, 62, 22);
            module.secondCombo->setBounds (ox + mw + 138, oy + 8, 62, 22);
        }
        else if (module.firstCombo != nullptr)
            module.firstCombo->setBounds (ox + mw + 108, oy + 8, 92, 22);

        // The knob row, centred in the width left after the mini display of the distortion and
        // the resonator; the fracture's knobs leave room below for its step pattern.
        const bool hasDisplay = module.type == (int) FxType::distortion || module.type == (int) FxType::resonator;
        // aw is the panel width less 12 px of margin, or zero in very narrow panels. A display
        // takes 92 px, or all of aw if that is less, off the left. Example: mw = 258 gives aw =
        // 246; the distortion reserves 92, leaving 154, so its three knobs get kw = min(51, 64) =
        // 51 and the row is centred with 1 px spare.
        int aw = mw < 13 ? 0 : mw - 12;
        const int reserved = hasDisplay ? std::min (aw, 92) : 0;
        aw -= reserved;
        const int n = (int) module.knobs.size();
        // Dividing by n relies on each module having knobs; every addEffectModule call in the
        // constructor passes at least three.
        const int kw = std::min (aw / n, 64);
        // The fracture's knobs give up 14 px of height for the step dots drawn along the bottom of
        // its panel.
        const int knobSpace = module.type == (int) FxType::fracture ? kh - std::min (kh, 14) : kh;
        const int x0 = ox + 214 + reserved + (aw - n * kw) / 2;
        for (int k = 0; k < n; ++k)
            module.knobs[(size_t) k]->setBounds (x0 + k * kw, oy + 34, kw, std::min (knobSpace, 70));

        if (module.type == (int) FxType::delay)
        {
            // Sync and Ping sit in the delay header, left of its division box, which starts at ox
            // + mw + 108.
            delaySync->setBounds (ox + mw + 4, oy + 8, 48, 22);
            delayPing->setBounds (ox + mw + 56, oy + 8, 48, 22);
        }
    }
}

void FxPage::setHoveredEffect (int type)
{
    // Hovering the same type again does nothing; otherwise the old outline and then the new one
    // are repainted, so both the ring being removed and the ring being added are redrawn.
    if (type == hoveredEffect)
        return;
    repaintOutline (hoveredEffect);
    hoveredEffect = type;
    repaintOutline (hoveredEffect);
}

void FxPage::repaintOutline (int type)
{
    // The ring lies 2 px outside the panel and is 2 px thick; one more for its soft edge.
    if (type >= 0 && type < numFxTypes)
        repaint (panelBounds (type).expanded (4));
}

FxPage::AnimatedRegions FxPage::animatedRegions() const
{
    // For the fracture, only the bottom 20 px strip is animated; paintFracture draws its step dots
    // 10 px above the panel's bottom edge.
    const auto fracture = panelBounds ((int) FxType::fracture);
    return { panelBounds ((int) FxType::distortion),
             { fracture.getX(), fracture.getBottom() - 20, fracture.getWidth(), 20 },
             panelBounds ((int) FxType::resonator) };
}

float FxPage::distortionCurveValue (float drive, int mode, int i) noexcept
{
    const double d = drive;
    // a maps point i linearly onto -1..1 (i = 0 gives -1, i = 30 gives 0, i = 60 gives 1). b
    // applies drive as a gain of up to 36 dB; for example, drive 0.5 multiplies by 10^0.9, about
    // 7.94. makeUp falls from 1 at drive 0 to 1/2.2 at drive 1.
    const double a = 2.0 * i / (curvePoints - 1) - 1.0;
    const double b = a * std::pow (10.0, 36.0 * d / 20.0);
    const double makeUp = 1.0 / (1.2 * d + 1.0);
    switch (mode)
    {
        // Mode 1 clips b hard to ±1; mode 2 folds a through a sine whose frequency rises with
        // drive, without make-up gain.
        case 1: return (float) (juce::jlimit (-1.0, 1.0, b) * makeUp);
        case 2: return (float) (std::sin ((9.0 * d + 1.0) * a * juce::MathConstants<double>::halfPi) * 0.8);
        // Mode 3 is asymmetric: the positive half uses tanh(b), the negative half the gentler
        // tanh(0.45 b) / 0.7.
        case 3: return (float) ((a > 0.0 ? std::tanh (b) : std::tanh (0.45 * b) / 0.7) * makeUp);
        case 4:
        {
            // The quantising step coarsens with drive: drive 0 gives 65536 levels, drive 1 gives
            // 8.
            const double levels = std::pow (2.0, 16.0 - 13.0 * d);
            return (float) (std::round (a * levels) / levels);
        }
        // Mode 5 rectifies with abs and shifts down by 0.5, so the curve never dips below -0.5.
        case 5: return (float) (std::abs (std::tanh (b)) * makeUp * 1.6 - 0.5);
        default: return (float) (std::tanh (b) * makeUp);
    }
}

juce::Point<float> FxPage::distortionCurvePoint (juce::Rectangle<float> box, float drive, int mode, int i) noexcept
{
    // The output is clamped to ±1.2 so steep modes stay near the box. x spans 76 px starting 5 px
    // in, and an output of ±1 maps to ±40 % of the box height around its centre.
    const float out = juce::jlimit (-1.2f, 1.2f, distortionCurveValue (drive, mode, i));
    return { box.getX() + 5.0f + (float) i * 76.0f / (float) (curvePoints - 1),
             box.getY() + box.getHeight() / 2.0f - 0.4f * box.getHeight() * out };
}

juce::Rectangle<float> FxPage::displayBox (juce::Rectangle<int> panel) noexcept
{
    // The box is 86 px wide, 8 px in and 40 px down from the panel's top-left corner, leaving 6 px
    // below; its height clamps to zero in short panels.
    return { (float) panel.getX() + 8.0f, (float) panel.getY() + 40.0f, 86.0f, (float) std::max (0, panel.getHeight() - 46) };
}

juce::StringArray FxPage::resonatorNoteNames (const int* notes, int count)
{
    juce::StringArray names;
    // The count is clamped to 0..maxHeldNotes and then to four, so at most four entries of notes
    // are read.
    const int n = std::min (juce::jlimit (0, SynthEngine::maxHeldNotes, count), maxResonatorNotes);
    for (int k = 0; k < n; ++k)
        names.add (noteName (notes[k]));
    return names;
}

FxPage::LiveState FxPage::readLiveState() const noexcept
{
    LiveState s;
    s.distortionOn = distOn.load (std::memory_order_relaxed) > 0.5f;
    s.drive = distDrive.load (std::memory_order_relaxed);
    s.mode = juce::jlimit (0, numDistortionModes - 1, (int) distMode.load (std::memory_order_relaxed));
    if (s.distortionOn)
    {
        const float peak = processor.outputPeak[0].load (std::memory_order_relaxed);
        // Glow runs from 0.6 at silence to 1.4 once the left peak reaches 0.5; a non-finite peak
        // counts as silence. For example, a peak of 0.25 gives 0.6 + 0.8 × 0.5 = 1.0. While the
        // distortion is off, glow stays 0, so level changes cause no repaints.
        s.glow = 0.6f + 0.8f * (std::isfinite (peak) ? juce::jlimit (0.0f, 1.0f, 2.0f * peak) : 0.0f);
    }

    s.fractureOn = frcOn.load (std::memory_order_relaxed) > 0.5f;
    if (s.fractureOn)
    {
        const auto& fracture = processor.engine.fx.fracture;
        const int step = fracture.step.load();
        // An out-of-range step maps to -1, so no dot is lit.
        s.fractureStep = step >= 0 && step < fractureSteps ? step : -1;
        s.fractureActive = fracture.active.load();
    }

    s.resonatorOn = resOn.load (std::memory_order_relaxed) > 0.5f;
    // The count is read once; the list it describes never holds more than eight.
    const int count = juce::jlimit (0, SynthEngine::maxHeldNotes, processor.soundingNoteCount.load (std::memory_order_relaxed));
    // Entries past noteCount keep their default -1, so sameResonator's whole-array compare never
    // sees values left over from an earlier read.
    s.noteCount = std::min (count, maxResonatorNotes);
    for (int k = 0; k < s.noteCount; ++k)
        s.notes[(size_t) k] = processor.soundingNotes[k].load (std::memory_order_relaxed);
    return s;
}

void FxPage::timerCallback()
{
    const auto now = readLiveState();
    // When nothing changed, the region computation and the shown update are skipped.
    if (now.sameDistortion (shown) && now.sameFracture (shown) && now.sameResonator (shown))
        return;
    const auto regions = animatedRegions();
    if (! now.sameDistortion (shown))
        repaint (regions.distortion);
    if (! now.sameFracture (shown))
        repaint (regions.fracture);
    if (! now.sameResonator (shown))
        repaint (regions.resonator);
    // shown is updated after the repaints are requested; paint reads shown, so the drawing matches
    // the state that was compared.
    shown = now;
}

void FxPage::paint (juce::Graphics& g)
{
    Page::paint (g);

    if (hoveredEffect >= 0 && hoveredEffect < numFxTypes)
    {
        g.setColour (Palette::cyan.withAlpha ((juce::uint8) 0x99));
        // The ring lies 2 px outside the panel, within the 4 px that repaintOutline invalidates.
        g.drawRoundedRectangle (panelBounds (hoveredEffect).expanded (2).toFloat(), 11.0f, 2.0f);
    }

    paintDistortion (g);
    paintFracture (g);
    paintResonator (g);
}

void FxPage::paintDistortion (juce::Graphics& g) const
{
    const auto box = displayBox (panelBounds ((int) FxType::distortion));
    drawDisplayScreen (g, box);

    juce::Path curve;
    for (int i = 0; i < curvePoints; ++i)
    {
        const auto point = distortionCurvePoint (box, shown.drive, shown.mode, i);
        if (i == 0)
            curve.startNewSubPath (point);
        else
            curve.lineTo (point);
    }
    // When on, the curve glows at the peak-driven intensity; when off, a plain dim stroke is
    // drawn.
    if (shown.distortionOn)
        drawGlowPath (g, curve, Palette::magenta, 1.4f, shown.glow);
    else
    {
        g.setColour (Palette::textDim);
        g.strokePath (curve, juce::PathStrokeType (1.2f));
    }
}

void FxPage::paintFracture (juce::Graphics& g) const
{
    const auto panel = panelBounds ((int) FxType::fracture).toFloat();
    const float y = panel.getBottom() - 10.0f;
    const auto dimDot = (shown.fractureOn ? Palette::cyan : Palette::textDim).withAlpha ((juce::uint8) 0x40);
    for (int j = 0; j < fractureSteps; ++j)
    {
        // The dots spread evenly across the panel width less 20 px on each side, each at the
        // centre of its sixteenth. For example, a 240 px panel gives 12.5 px per step and puts the
        // first dot 26.25 px from the left edge.
        const juce::Point<float> centre (((float) j + 0.5f) * (panel.getWidth() - 40.0f) / (float) fractureSteps + panel.getX() + 20.0f, y);
        // The current step gets a glow dot instead of the dim dot: larger and magenta while the
        // fracture is active, smaller and cyan otherwise.
        if (j == shown.fractureStep)
        {
            if (shown.fractureActive)
                drawGlowDot (g, centre, Palette::magenta, 3.2f);
            else
                drawGlowDot (g, centre, Palette::cyan, 2.3f);
            continue;
        }
        g.setColour (dimDot);
        g.fillEllipse (juce::Rectangle<float> (3.6f, 3.6f).withCentre (centre));
    }
}

void FxPage::paintResonator (juce::Graphics& g) const
{
    const auto box = displayBox (panelBounds ((int) FxType::resonator));
    drawDisplayScreen (g, box);
    g.setColour (shown.resonatorOn ? Palette::magenta : Palette::textDim);

    const auto names = resonatorNoteNames (shown.notes.data(), shown.noteCount);
    // With no sounding notes, a prompt fills the box instead of the list.
    if (names.isEmpty())
    {
        g.setFont (makeMonoFont (9.0f));
        g.drawText ("PLAY NOTES", box, juce::Justification::centred, true);
        return;
    }
    g.setFont (makeMonoFont (11.0f));
    // Four lines share the box height less 8 px, one per name, matching the four-name limit.
    const float lineH = std::max (0.0f, (box.getHeight() - 8.0f) / 4.0f);
    for (int k = 0; k < names.size(); ++k)
        g.drawText (names[k], juce::Rectangle<float> (box.getX() + 6.0f, box.getY() + 4.0f + (float) k * lineH, 74.0f, lineH),
                    juce::Justification::centredLeft, true);
}
} // namespace ui

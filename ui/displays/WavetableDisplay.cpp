/*
 * Draws one oscillator's wavetable as a receding stack of frames, with the current frame filled
 * and glowing and a dot running along it, and takes dropped audio files as new tables. A paint is
 * built in three layers. renderStack draws the screen and the stack into an image at physical
 * pixels. renderLit copies that image and adds the current frame, glow and caption at the level's
 * shade. The playhead dot is drawn fresh over the lit image every paint. Each layer is redone only
 * when its inputs (Shown, scale, size, shade or a new stack) changed. The timer compares what it
 * reads with what it last showed, and repaints all of the display or only the dot's old and new
 * boxes.
 */
#include "ui/displays/WavetableDisplay.h"

#include "core/Parameters.h"
#include "processor/SylvorProcessor.h"
#include "core/wavetable/Wavetable.h"
#include "ui/displays/FramePath.h"
#include "ui/look/Fonts.h"
#include "ui/look/Glow.h"
#include "ui/look/KernedText.h"
#include "ui/look/Palette.h"
#include "ui/look/Surfaces.h"
#include "ui/parameters/ModulationSum.h"

#include <algorithm>
#include <cmath>

namespace ui
{
namespace
{
// Each oscillator's parameters sit in a block of oscStride indices starting at oscA.
int oscParameter (int oscillator, int field) { return ParamIndex::oscA + ParamIndex::oscStride * oscillator + field; }

// The editor reads the processor's raw parameter atomics directly.
const std::atomic<float>& rawValue (SylvorProcessor& processor, int index) { return *processor.rawValues[(size_t) index]; }
} // namespace

// Out-of-range oscillator numbers are clamped to the first or last oscillator.
WavetableDisplay::WavetableDisplay (SylvorProcessor& p, int osc)
    : processor (p),
      oscillator (juce::jlimit (0, numOscillators - 1, osc)),
      onValue (rawValue (p, oscParameter (oscillator, ParamIndex::oscOn))),
      tableValue (rawValue (p, oscParameter (oscillator, ParamIndex::oscTable))),
      positionValue (rawValue (p, oscParameter (oscillator, ParamIndex::oscPos))),
      positionIndex (oscParameter (oscillator, ParamIndex::oscPos)),
      slotValues (ModSlotValues::of (p.apvts))
{
    setTooltip ("Drop a WAV here to import it as a wavetable. Double-click to edit.");
    // Seeded so the first tick repaints only if something differs from construction.
    shownAtTick = readShown();
    startTimer (timerIntervalMs);
}

WavetableDisplay::~WavetableDisplay() { stopTimer(); }

juce::String WavetableDisplay::captionText (const sv::Wavetable& table, float position)
{
    const int n = table.frameCount;
    // Position is clamped to 0 to 1, and a NaN position fails both tests and reads as 0.
    const float c = position > 0.0f ? (position < 1.0f ? position : 1.0f) : 0.0f;
    // A one-based frame number: with 65 frames, position 0.25 gives round(16) + 1 = 17, shown as
    // "17/65".
    const int k = juce::roundToInt ((float) (n - 1) * c) + 1;
    return juce::String (table.name) + "  " + juce::String (k) + "/" + juce::String (n);
}

float WavetableDisplay::levelFromPeak (float peak) noexcept
{
    if (! std::isfinite (peak) || peak < 0.0f)
        return 0.0f;
    // A peak of 0.3 gives level 0.6; any peak from 0.5 up saturates at 1.
    return std::min (1.0f, 2.0f * peak);
}

double WavetableDisplay::advancePlayhead (double phase, float peak) noexcept
{
    const double safePeak = std::isfinite (peak) && peak > 0.0f ? (double) peak : 0.0;
    // The dot advances 0.012 of a lap each tick plus 0.03 times the peak: a peak of 0.5 gives
    // 0.027, about 37 ticks a lap.
    const double next = phase + safePeak * 0.03 + 0.012;
    const double wrapped = next - std::floor (next);
    // A non-finite phase, or rounding up to exactly 1, starts again at 0.
    return std::isfinite (wrapped) && wrapped >= 0.0 && wrapped < 1.0 ? wrapped : 0.0;
}

bool WavetableDisplay::isImportableFile (const juce::String& path)
{
    // Strips folders after either separator. A name without a dot is refused, and only the last
    // extension counts, so "a.tar.WAV" is accepted.
    const auto name = path.fromLastOccurrenceOf ("/", false, false).fromLastOccurrenceOf ("\\", false, false);
    if (! name.containsChar ('.'))
        return false;
    const auto extension = name.fromLastOccurrenceOf (".", false, false);
    for (const char* accepted : { "wav", "aif", "aiff", "flac" })
        if (extension.equalsIgnoreCase (accepted))
            return true;
    return false;
}

const sv::Wavetable* WavetableDisplay::currentTable() const noexcept
{
    // From the editor's own reading of the table choice: the one-argument form reads the engine's
    // copy, which the audio thread writes.
    return processor.engine.getOscTable (oscillator, tableValue.load (std::memory_order_relaxed));
}

bool WavetableDisplay::isOn() const noexcept { return onValue.load (std::memory_order_relaxed) > 0.5f; }

WavetableDisplay::Shown WavetableDisplay::readShown() const
{
    Shown shown;
    shown.table = currentTable();
    shown.position = positionValue.load (std::memory_order_relaxed);
    shown.on = isOn();
    // The modulation offset and slot count drive the magenta modulated frame that renderStack
    // draws.
    shown.modulation = modulationSum (processor.apvts, positionIndex, shown.modulationSlots);
    return shown;
}

void WavetableDisplay::timerCallback()
{
    // The playhead runs only while a voice sounds: with none, an oscillator that is on shows a
    // still frame, and a tick repaints only when what it shows or the level changed.
    const auto shown = readShown();
    // Only the left channel's peak sets the level.
    const float peak = processor.outputPeak[0].load (std::memory_order_relaxed);
    const float level = shown.on ? levelFromPeak (peak) : 0.0f;
    const bool sounding = shown.on && processor.activeVoiceCount.load (std::memory_order_relaxed) > 0;
    if (sounding)
        playheadPhase = advancePlayhead (playheadPhase, peak);
    if (sounding || shown != shownAtTick || level != levelAtTick)
    {
        // Only the playhead moved, the fill and glow holding their shade: its old and new boxes.
        const auto head = playheadArea (shown, playheadPhase, level);
        // A partial repaint needs the same Shown, the same shade, and non-empty old and new boxes.
        // Anything else repaints everything.
        if (sounding && shown == shownAtTick && shadeOf (level) == shadeOf (levelAtTick) && ! playheadAtTick.isEmpty()
            && ! head.isEmpty())
        {
            repaint (playheadAtTick);
            repaint (head);
        }
        else
            repaint();
        // Stored even after a full repaint, so the next partial repaint also covers where the dot
        // was.
        playheadAtTick = head;
        shownAtTick = shown;
        levelAtTick = level;
    }
}

void WavetableDisplay::holdTable (const sv::Wavetable* table)
{
    // Holds on to the user table only when it is the one being drawn; any other table releases the
    // hold.
    const auto& user = processor.engine.userTableRefs[oscillator];
    if (table != nullptr && table == user.get())
        heldTable = user;
    else
        heldTable.reset();   // factory tables live as long as the bank
}

void WavetableDisplay::renderStack (const Shown& shown, float scale)
{
    const int w = getWidth(), h = getHeight();
    const float fw = (float) w, fh = (float) h;
    // Physical pixels, at least 1 x 1, cleared to transparent.
    stack = juce::Image (juce::Image::ARGB, std::max (1, (int) std::ceil (fw * scale)), std::max (1, (int) std::ceil (fh * scale)), true);
    stackScale = scale;
    shownInStack = shown;
    holdTable (shown.table);
    // renderLit compares this count to know the stack under it was redrawn.
    ++stackRenders;

    juce::Graphics g (stack);
    // Drawing from here on uses logical coordinates.
    g.addTransform (juce::AffineTransform::scale (scale));
    drawDisplayScreen (g, { fw, fh });

    const auto* table = shown.table;
    if (table == nullptr || table->frameCount <= 0)
        return;

    // Back to front, each frame the brighter and the more cyan the nearer it lies to the position.
    const float baseAlpha = shown.on ? 0.16f : 0.07f;
    const juce::PathStrokeType thin (1.0f);
    for (int n = stackFrames - 1; n >= 0; --n)
    {
        const float frame = (float) n / (float) (stackFrames - 1);
        // Frames within a third of the position light up: at position 0.5, frame 0.4 gets nearness
        // 0.7 and alpha 0.175 plus the base.
        const float nearness = 1.0f - std::min (1.0f, 3.0f * std::abs (frame - shown.position));
        g.setColour (alpha (Palette::violet.interpolatedWith (Palette::cyan, nearness), 0.25f * nearness + baseAlpha));
        buildFramePath (framePath, *table, fw, fh, frame, false);
        g.strokePath (framePath, thin);
    }

    // The modulated frame is baked into the stack, which Shown inequality invalidates when the
    // modulation moves.
    if (shown.on && shown.modulationSlots > 0)
    {
        buildFramePath (framePath, *table, fw, fh, shown.position + shown.modulation, false);
        g.setColour (Palette::magenta.withAlpha ((juce::uint8) 0x80));
        g.strokePath (framePath, juce::PathStrokeType (1.2f));
    }
}

void WavetableDisplay::paint (juce::Graphics& g)
{
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto shown = readShown();
    const int pixelW = std::max (1, (int) std::ceil ((float) getWidth() * scale));
    const int pixelH = std::max (1, (int) std::ceil ((float) getHeight() * scale));
    // A new scale, size or Shown redraws the stack.
    if (stack.isNull() || scale != stackScale || shown != shownInStack || stack.getWidth() != pixelW || stack.getHeight() != pixelH)
        renderStack (shown, scale);

    const float level = shown.on ? levelFromPeak (processor.outputPeak[0].load (std::memory_order_relaxed)) : 0.0f;
    const float shade = shadeOf (level);
    // The lit image also follows a redrawn stack through stackRenders, so it never shows an older
    // stack.
    if (lit.isNull() || stackInLit != stackRenders || shown != shownInLit || shade != litShade)
        renderLit (shown, shade, scale);
    // The images are at physical pixels, so they are scaled back to logical size.
    g.drawImageTransformed (lit, juce::AffineTransform::scale (1.0f / scale));
    // The dot moves nearly every tick, so it is never cached.
    paintPlayhead (g, shown, level);

    const float w = (float) getWidth(), h = (float) getHeight();
    // While a file hovers, the drop prompt replaces any import error.
    if (dropHover)
    {
        g.setColour (Palette::cyan.withAlpha ((juce::uint8) 0x26));
        g.fillRoundedRectangle ({ w, h }, 6.0f);
        g.setColour (Palette::cyan);
        g.drawRoundedRectangle ({ 1.0f, 1.0f, std::max (0.0f, w - 2.0f), std::max (0.0f, h - 2.0f) }, 6.0f, 1.5f);
        drawKernedText (g, "Drop to import wavetable", { w, h }, juce::Justification::centred, 11.0f, 0.2f, true);
    }
    else if (status.isNotEmpty())
    {
        g.setColour (Palette::magenta);
        g.setFont (makeMonoFont (10.0f));
        g.drawText (status, captionArea(), juce::Justification::bottomLeft, true);
    }
}

void WavetableDisplay::renderLit (const Shown& shown, float shade, float scale)
{
    // Reused at the same size and cleared; otherwise reallocated to match the stack.
    if (lit.getWidth() != stack.getWidth() || lit.getHeight() != stack.getHeight())
        lit = juce::Image (juce::Image::ARGB, stack.getWidth(), stack.getHeight(), true);
    else
        lit.clear (lit.getBounds());
    juce::Graphics g (lit);
    // The stack is copied one to one before the scale is applied, since both images are at
    // physical pixels.
    g.drawImageAt (stack, 0, 0);
    g.addTransform (juce::AffineTransform::scale (scale));
    // The shade, not the raw level, sets the brightness, so the image stays valid while the level
    // stays within one shade.
    paintLive (g, shown, shade);
    shownInLit = shown;
    litShade = shade;
    stackInLit = stackRenders;
}

juce::Point<float> WavetableDisplay::playheadAt (const Shown& shown, double phase)
{
    buildFramePath (framePath, *shown.table, (float) getWidth(), (float) getHeight(), shown.position, false);
    constexpr float tolerance = 0.6f;
    const float length = framePath.getLength ({}, tolerance);
    // Only the phase's fraction is used, so the dot traces the current frame's outline from its
    // start.
    return framePath.getPointAlongPath ((float) (phase - std::floor (phase)) * length, {}, tolerance);
}

juce::Rectangle<int> WavetableDisplay::playheadArea (const Shown& shown, double phase, float level)
{
    // An empty box makes the timer fall back to a whole repaint.
    if (! shown.on || shown.table == nullptr || shown.table->frameCount <= 0)
        return {};
    // The dot's halo reaches four radii; a pixel more for the smoothing.
    const float reach = 4.0f * (2.0f + 2.0f * level) + 1.0f;
    const auto head = playheadAt (shown, phase);
    return juce::Rectangle<float> (2.0f * reach, 2.0f * reach).withCentre (head).getSmallestIntegerContainer();
}

void WavetableDisplay::paintPlayhead (juce::Graphics& g, const Shown& shown, float level)
{
    if (shown.on && shown.table != nullptr && shown.table->frameCount > 0)
        drawGlowDot (g, playheadAt (shown, playheadPhase), juce::Colours::white, 2.0f + 2.0f * level);
}

void WavetableDisplay::paintLive (juce::Graphics& g, const Shown& shown, float level)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const auto* table = shown.table;
    if (table != nullptr && table->frameCount > 0)
    {
        if (shown.on)
        {
            const auto geometry = FrameGeometry::at (w, h, shown.position);

            buildFramePath (fillPath, *table, w, h, shown.position, true);
            // The fill runs from cyan at the wave's top to almost clear violet just under the
            // baseline.
            g.setGradientFill (juce::ColourGradient (alpha (Palette::cyan, 0.28f + 0.2f * level), geometry.left,
                                                     geometry.baseline - geometry.amplitude,
                                                     Palette::violet.withAlpha ((juce::uint8) 5), geometry.left,
                                                     geometry.baseline + 0.3f * geometry.amplitude, false));
            g.fillPath (fillPath);

            buildFramePath (framePath, *table, w, h, shown.position, false);
            drawGlowPath (g, framePath, Palette::cyan, 1.6f, 0.9f + 0.6f * level);
        }

        g.setColour (Palette::textDim);
        g.setFont (makeMonoFont (10.0f));
        // The caption shows even while the oscillator is off, as long as it has frames.
        g.drawText (captionText (*table, shown.position), captionArea(), juce::Justification::topRight, false);
    }
}

juce::Rectangle<float> WavetableDisplay::captionArea() const
{
    // Inset 10 px left and right and 6 px top and bottom, never negative.
    return { 10.0f, 6.0f, std::max (0.0f, (float) getWidth() - 20.0f), std::max (0.0f, (float) getHeight() - 12.0f) };
}

bool WavetableDisplay::isInterestedInFileDrag (const juce::StringArray& files)
{
    // A drag is taken if any of its files has an accepted extension.
    return std::any_of (files.begin(), files.end(), [] (const juce::String& f) { return isImportableFile (f); });
}

void WavetableDisplay::fileDragEnter (const juce::StringArray&, int, int)
{
    dropHover = true;
    repaint();
}

void WavetableDisplay::fileDragExit (const juce::StringArray&)
{
    dropHover = false;
    repaint();
}

void WavetableDisplay::filesDropped (const juce::StringArray& files, int, int)
{
    dropHover = false;
    if (! files.isEmpty())
    {
        // The first file whatever its extension: the extensions only decide whether a drop is taken.
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (files[0]);
        juce::String error;
        // Success clears the error; a failure shows its message at the bottom left until the next
        // drop.
        status = processor.importWavetable (oscillator, file, error) ? juce::String() : error;
    }
    repaint();
}

void WavetableDisplay::mouseDoubleClick (const juce::MouseEvent&)
{
    // Double-clicks do nothing until a handler is set.
    if (onDoubleClick)
        onDoubleClick();
}
} // namespace ui

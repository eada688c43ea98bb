/*
 * Builds the wavetable editor overlay, wires its ten tool buttons to table operations and lays out
 * the strip, wave and harmonics views beside the button column. Every operation edits the working
 * copy in table and then calls commitTable. commitTable clamps currentFrame, hands a fresh copy to
 * the processor, recomputes the bar magnitudes and scrolls the strip to the current frame. Import,
 * export and the morph menu run asynchronously. Their callbacks hold a SafePointer, so a result
 * that arrives after the editor is gone is dropped.
 */
#include "ui/pages/WavetableEditor.h"

#include "processor/SylvorProcessor.h"
#include "core/wavetable/FrameTools.h"
#include "core/wavetable/WavetableExport.h"
#include "core/wavetable/WavetableFromAudio.h"
#include "presets/SafeTextFile.h"
#include "presets/UserPresetPath.h"
#include "ui/look/Fonts.h"
#include "ui/look/KernedText.h"
#include "ui/look/Palette.h"
#include "ui/look/Surfaces.h"

namespace ui
{
namespace
{
// The byte count is passed explicitly, so the conversion reads exactly the string's bytes and does
// not depend on a terminating zero.
juce::String fromUtf8 (const std::string& text) { return juce::String::fromUTF8 (text.data(), (int) text.size()); }

// The frame that harmonicsToFrame builds from the first harmonic alone at magnitude 1; Add and
// Reset both use it.
std::vector<float> sineFrame() { return harmonicsToFrame ({ 1.0f }); }
} // namespace

WavetableEditor::WavetableEditor (SylvorProcessor& p) : strip (*this), wave (*this), harmonics (*this), processor (p)
{
    addAndMakeVisible (strip);
    addAndMakeVisible (wave);
    addAndMakeVisible (harmonics);

    // The order of these calls fixes each button's index in toolButtons and its row in the column;
    // showMorphMenu relies on Morph Fill being index 5.
    addToolButton ("Import", "Load a WAV/AIFF/FLAC: wavetables, single cycles or any sample", [this] { launchImportChooser(); });
    addToolButton ("Export", "Save as a 2048-sample-per-frame WAV", [this] { launchExportChooser(); });
    addToolButton ("Add", "Insert a new sine frame after this one", [this] { insertFrame (false); });
    addToolButton ("Duplicate", "Duplicate this frame", [this] { insertFrame (true); });
    addToolButton ("Delete", "Delete this frame", [this] { deleteFrame(); });
    addToolButton ("Morph Fill", "Rebuild the table as a smooth morph from the first frame to the last", [this] { showMorphMenu(); });
    addToolButton ("Normalise", "Remove DC and bring the peak to full scale", [this] { normalise(); });
    addToolButton ("Smooth", "Soften the current frame", [this] { smoothCurrentFrame(); });
    addToolButton ("Reset", "Reset this frame to a sine", [this] { resetFrame(); });
    // With no onClose set, Close does nothing.
    addToolButton ("Close", "Back to the oscillators", [this] {
        if (onClose)
            onClose();
    });
}

WavetableEditor::~WavetableEditor() = default;

void WavetableEditor::addToolButton (const juce::String& text, const juce::String& tooltip, std::function<void()> onClick)
{
    auto button = std::make_unique<juce::TextButton> (text);
    button->setTooltip (tooltip);
    button->onClick = std::move (onClick);
    addAndMakeVisible (*button);
    // The vector owns the buttons, and resized places them in this order from the top.
    toolButtons.push_back (std::move (button));
}

bool WavetableEditor::hasCurrentFrame() const noexcept
{
    // False on an empty table, and also when the index is out of range.
    return currentFrame >= 0 && currentFrame < (int) table.frames.size();
}

std::vector<float>& WavetableEditor::currentSamples() { return table.frames[(size_t) currentFrame]; }

void WavetableEditor::commitTable()
{
    // An empty table has no frame to show: the index stays 0 rather than becoming -1.
    currentFrame = juce::jlimit (0, juce::jmax (0, (int) table.frames.size() - 1), currentFrame);
    // The processor keeps its own copy, so later edits never touch what the audio thread plays.
    UserTable copy = table;
    processor.setUserTable (oscillator, std::move (copy));
    // An empty table gives 64 zero bars instead of reading a frame that does not exist.
    harmonics.magnitudes = hasCurrentFrame() ? frameToHarmonics (currentSamples(), numHarmonics)
                                             : std::vector<float> ((size_t) numHarmonics, 0.0f);
    // After an import, a Morph Fill or a new frame the current one may lie outside the strip's view.
    strip.reveal (currentFrame);
    repaint();
}

void WavetableEditor::insertFrame (bool copy)
{
    // Nothing happens once the table holds UserTable::maxFrames, or when Duplicate has no frame to
    // copy; Add on an empty table still appends a sine.
    if ((int) table.frames.size() >= UserTable::maxFrames || (copy && ! hasCurrentFrame()))
        return;
    auto frame = copy ? currentSamples() : sineFrame();
    // The new frame goes right after the current one. For example, with 4 frames and frame 1
    // current, it lands at index 2 and becomes current.
    const int at = hasCurrentFrame() ? currentFrame + 1 : (int) table.frames.size();
    table.frames.insert (table.frames.begin() + at, std::move (frame));
    currentFrame = at;
    commitTable();
}

void WavetableEditor::deleteFrame()
{
    // At least one frame always remains, so with a single frame Delete does nothing.
    if (table.frames.size() < 2 || ! hasCurrentFrame())
        return;
    // The following frame slides into the same index. Erasing the last frame leaves the index one
    // past the end, and commitTable pulls it back: 4 frames with 3 current become 3 frames with 2
    // current.
    table.frames.erase (table.frames.begin() + currentFrame);
    commitTable();
}

void WavetableEditor::resetFrame()
{
    if (! hasCurrentFrame())
        return;
    currentSamples() = sineFrame();
    commitTable();
}

// Smooths only the current frame by the fixed smoothAmount, then commits.
void WavetableEditor::smoothCurrentFrame()
{
    if (! hasCurrentFrame())
        return;
    ::smoothFrame (currentSamples(), smoothAmount);
    commitTable();
}

void WavetableEditor::normalise()
{
    // Works on the whole table rather than the current frame, and runs without a current-frame
    // check.
    normaliseTable (table);
    commitTable();
}

juce::PopupMenu WavetableEditor::buildMorphMenu() const
{
    juce::PopupMenu menu;
    // The menu opens in a window of its own, which would otherwise take the framework's look.
    menu.setLookAndFeel (&getLookAndFeel());
    // Each item's ID is its frame count, so the result comes back as the count itself; 0 stays
    // free to mean the menu was dismissed.
    for (int frames : { 8, 16, 32, 64, 128, 256 })
        menu.addItem (frames, juce::String (frames) + " frames");
    return menu;
}

void WavetableEditor::handleMorphMenuResult (int result)
{
    if (result <= 0)
        return;
    morphFrames (table, result);
    // The old index may not exist after the morph (for example 128 frames becoming 8), so the view
    // returns to the first frame.
    currentFrame = 0;
    commitTable();
}

void WavetableEditor::showMorphMenu()
{
    juce::Component::SafePointer<WavetableEditor> safe (this);
    // toolButtons[5] is Morph Fill, so the menu opens against that button.
    buildMorphMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (toolButtons[5].get()),
                                    [safe] (int result)
                                    {
                                        if (safe != nullptr)
                                            safe->handleMorphMenuResult (result);
                                    });
}

void WavetableEditor::importFile (const juce::File& file)
{
    juce::String error;
    // On failure the working table and currentFrame are left as they were.
    if (! processor.importWavetable (oscillator, file, error))
    {
        showWarning ("Import failed", error);
        return;
    }
    // The processor's stored table for this oscillator becomes the new working copy, which
    // commitTable then hands back.
    table = processor.userTables[oscillator];
    currentFrame = 0;
    commitTable();
}

bool WavetableEditor::exportTo (const juce::File& file)
{
    // The file is built whole in memory and replaces the old one only once it is on the disk.
    const auto bytes = wavetableToWav (table);
    // An empty byte block counts as a failure, so nothing is written for it.
    if (bytes.getSize() > 0 && writeFileSafely (file, bytes))
        return true;
    showWarning ("Export failed", "Could not write to " + file.getFullPathName());
    return false;
}

juce::File WavetableEditor::suggestedExportFile() const
{
    const auto music = juce::File::getSpecialLocation (juce::File::userMusicDirectory);
    const auto path = music.getFullPathName();
    // Without an absolute music folder there is no suggestion, and the chooser opens on an empty
    // File.
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path))
        return {};
    // The name may come from someone else's preset: it must not lead out of the folder.
    const auto file = music.getChildFile (cleanPresetPathPart (fromUtf8 (table.name), "Wavetable") + ".wav");
    // If the cleaned name still resolves to somewhere other than a direct child of the music
    // folder, the result is an empty File.
    return file.getParentDirectory() == music ? file : juce::File();
}

juce::File WavetableEditor::exportStartFile() const
{
    const auto file = suggestedExportFile();
    // The folder is made only for a real suggestion, never for the empty File.
    if (file != juce::File() && ! file.getParentDirectory().isDirectory())
        file.getParentDirectory().createDirectory();
    return file;
}

void WavetableEditor::launchImportChooser()
{
    // The member keeps the chooser alive while it runs asynchronously, and assigning a new one
    // drops any chooser still held.
    chooser = std::make_unique<juce::FileChooser> ("Import wavetable or sample", juce::File(), "*.wav;*.aif;*.aiff;*.flac", false);
    juce::Component::SafePointer<WavetableEditor> safe (this);
    chooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                          [safe] (const juce::FileChooser& done)
                          {
                              const auto file = done.getResult();
                              // A cancelled chooser returns an empty path, which is ignored.
                              if (safe != nullptr && file.getFullPathName().isNotEmpty())
                                  safe->importFile (file);
                          });
}

void WavetableEditor::launchExportChooser()
{
    chooser = std::make_unique<juce::FileChooser> ("Export wavetable", exportStartFile(), "*.wav", false);
    juce::Component::SafePointer<WavetableEditor> safe (this);
    // The path is written exactly as chosen: an extension added afterwards would escape the
    // chooser's overwrite warning.
    chooser->launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                              | juce::FileBrowserComponent::warnAboutOverwriting,
                          [safe] (const juce::FileChooser& done)
                          {
                              const auto file = done.getResult();
                              // The bool result is not needed here, because exportTo has already
                              // shown its own warning on failure.
                              if (safe != nullptr && file.getFullPathName().isNotEmpty())
                                  safe->exportTo (file);
                          });
}

void WavetableEditor::showWarning (const juce::String& title, const juce::String& message)
{
    // The box does not block, so the editor keeps running while it is shown.
    juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, title, message);
}

void WavetableEditor::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (alpha (Palette::background, 0.94f));
    g.fillRoundedRectangle (bounds, 10.0f);
    drawPanel (g, bounds, Palette::cyan);

    g.setColour (Palette::text);
    // The oscillator index becomes a letter: 0 gives "Osc A", 2 gives "Osc C".
    drawKernedText (g, "Wavetable Editor  -  Osc " + juce::String::charToString ((juce::juce_wchar) ('A' + oscillator)),
                    { 18.0f, 10.0f, 400.0f, 22.0f }, juce::Justification::centredLeft, 13.0f, 0.3f, true);

    g.setColour (Palette::cyan);
    g.setFont (makeMonoFont (11.0f));
    // The frame number is shown 1-based, so index 0 reads "frame 1 / n".
    g.drawText (fromUtf8 (table.name) + "   frame " + juce::String (currentFrame + 1) + " / " + juce::String ((int) table.frames.size()),
                juce::Rectangle<float> (180.0f, 40.0f, 500.0f, 18.0f), juce::Justification::centredLeft, true);

    g.setColour (Palette::textDim);
    drawKernedText (g, "Draw on the wave. Drag harmonic bars. Drop a WAV on the oscillator display to import.",
                    { 180.0f, bounds.getHeight() - 22.0f, 700.0f, 14.0f }, juce::Justification::centredLeft, 8.5f, 0.15f, false);
}

void WavetableEditor::resized()
{
    const int w = getWidth(), h = getHeight();
    // All sizes are floored at 0 so a tiny editor never gets negative bounds. For example, a
    // height of 600 gives the strip 548 px.
    strip.setBounds (12, 40, 150, juce::jmax (0, h - 52));
    // The wave takes three fifths of the height left after 100 px. At h = 600 that is 3 × 500 / 5
    // = 300 px, from y 62.
    const int waveHeight = juce::jmax (0, (3 * (h - 100)) / 5);
    wave.setBounds (180, 62, juce::jmax (0, w - 340), waveHeight);
    // The harmonics sit 8 px under the wave and fill down to 36 px above the bottom. At h = 600
    // that is y 370 with height 600 − 62 − 300 − 36 = 202.
    harmonics.setBounds (180, wave.getBottom() + 8, wave.getWidth(), juce::jmax (0, h - wave.getY() - waveHeight - 36));
    for (int i = 0; i < (int) toolButtons.size(); ++i)
        toolButtons[(size_t) i]->setBounds (w - 146, 40 + 32 * i, 132, 26);
}
} // namespace ui

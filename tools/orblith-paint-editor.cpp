// Paints the whole editor, the way the window paints it, in a fixed set of states, so two builds
// can be compared to the pixel:
//
//     orblith-paint-editor paint OUT_DIR [--plain]
//     orblith-paint-editor compare DIR_A DIR_B
//
// `paint` writes one PNG per state and scale into OUT_DIR: every page (osc, mod, fx, arp,
// matrix) at rest and busy (a scope trace with sparks over the visualizer, the header glitching,
// the LFO's playhead with its trail, a knob lit), the preset browser and the wavetable editor,
// each at window scales 1, 1.5 and 2. Nothing runs on a timer: every state is set by hand, so a
// build paints the same pixels every time. --plain draws with the editor's shortcuts past the
// framework's drawing switched off (ui/render/Shortcuts.h).
//
// `compare` reads the PNGs of the same names in both folders and prints, for each, the number
// of pixels that differ and the largest difference of a channel; it exits with 1 when a file is
// missing or sizes differ. bench/compare-editor-pixels.sh builds this tool against another
// revision too and compares the two.
#include "processor/SylvorProcessor.h"
#include "ui/shell/SylvorEditor.h"

#if __has_include("ui/render/Shortcuts.h")
 #include "ui/render/Shortcuts.h"
 #define ORBLITH_HAS_PLAIN_DRAWING 1
#endif

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace
{
const char* const pageNames[] = { "osc", "mod", "fx", "arp", "matrix" };

void showPage (SylvorEditor& editor, int page)
{
    auto& view = editor.getMainView();
    view.getTab (page).setToggleState (true, juce::dontSendNotification);
    view.showPage (page);
}

// The visualizer with a loud two-tone signal: a trace, a full spectrum and sparks, the same ones
// every time.
void makeVisualizerBusy (ui::Visualizer& visualizer)
{
    auto& state = visualizer.getState();
    state.random.setSeed (7);
    for (int n = 0; n < ui::VisualizerState::historySize; ++n)
        state.scopeHistory[(size_t) n] = 0.7f * (float) std::sin (n * 0.061) + 0.2f * (float) std::sin (n * 0.83);
    state.markScopeChanged();
    for (int tick = 0; tick < 40; ++tick)
        state.step (0.8f, 0.7f, 48000.0, (float) visualizer.getWidth(), (float) visualizer.getHeight());
}

void setQuiet (SylvorEditor& editor, SylvorProcessor& processor)
{
    auto& view = editor.getMainView();
    view.getHeader().getState().time = 5.0;
    view.getHeader().getState().glitchTicks = 0;
    processor.lfoPhases[0].store (0.0f);
}

void setBusy (SylvorEditor& editor, SylvorProcessor& processor)
{
    auto& view = editor.getMainView();
    view.getHeader().getState().time = 9.5;
    view.getHeader().getState().glitchTicks = 3;
    view.getHeader().getState().glitchAmount = 0.4f;
    processor.lfoPhases[0].store (0.37f);
    makeVisualizerBusy (view.getVisualizer());
}

bool save (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream (image, out);
}

int paint (const juce::File& folder, bool plain)
{
#if ORBLITH_HAS_PLAIN_DRAWING
    ui::setPlainDrawing (plain);
#else
    if (plain)
    {
        std::fprintf (stderr, "this build has no plain drawing\n");
        return 2;
    }
#endif
    folder.createDirectory();
    SylvorProcessor processor;
    auto editor = std::make_unique<SylvorEditor> (processor);
    editor->setVisible (true);
    int written = 0;
    const auto shoot = [&] (const juce::String& name, float scale)
    {
        const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
        const auto file = folder.getChildFile (name + "_" + juce::String (scale, 1) + "x.png");
        if (! save (image, file))
        {
            std::fprintf (stderr, "cannot write %s\n", file.getFullPathName().toRawUTF8());
            return false;
        }
        ++written;
        return true;
    };

    for (const float scale : { 1.0f, 1.5f, 2.0f })
    {
        const int width = juce::roundToInt (1200.0f * scale);
        editor->setSize (width, juce::roundToInt (840.0f * scale));
        for (int page = 0; page < 5; ++page)
        {
            showPage (*editor, page);
            setQuiet (*editor, processor);
            if (! shoot (juce::String (pageNames[page]) + "_rest", scale))
                return 1;
            setBusy (*editor, processor);
            if (! shoot (juce::String (pageNames[page]) + "_busy", scale))
                return 1;
        }
        auto& view = editor->getMainView();
        setQuiet (*editor, processor);
        showPage (*editor, 0);
        view.showBrowser (true);
        if (! shoot ("browser", scale))
            return 1;
        view.showBrowser (false);
        view.openWavetableEditor (0);
        if (! shoot ("wavetable_editor", scale))
            return 1;
        view.closeWavetableEditor();
    }
    processor.editorBeingDeleted (editor.get());
    editor.reset();
    std::printf ("%d images in %s\n", written, folder.getFullPathName().toRawUTF8());
    return 0;
}

int compare (const juce::File& a, const juce::File& b)
{
    int failures = 0, identical = 0, files = 0;
    int worst = 0;
    for (const auto& fileA : a.findChildFiles (juce::File::findFiles, false, "*.png"))
    {
        ++files;
        const auto fileB = b.getChildFile (fileA.getFileName());
        const auto imageA = juce::ImageFileFormat::loadFrom (fileA), imageB = juce::ImageFileFormat::loadFrom (fileB);
        if (! imageA.isValid() || ! imageB.isValid() || imageA.getBounds() != imageB.getBounds())
        {
            std::printf ("%-32s missing or of another size\n", fileA.getFileName().toRawUTF8());
            ++failures;
            continue;
        }
        int differing = 0, largest = 0;
        const juce::Image::BitmapData pa (imageA, juce::Image::BitmapData::readOnly), pb (imageB, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < pa.height; ++y)
            for (int x = 0; x < pa.width; ++x)
            {
                const auto ca = pa.getPixelColour (x, y), cb = pb.getPixelColour (x, y);
                const int d = juce::jmax (std::abs (ca.getRed() - cb.getRed()), std::abs (ca.getGreen() - cb.getGreen()),
                                          std::abs (ca.getBlue() - cb.getBlue()), std::abs (ca.getAlpha() - cb.getAlpha()));
                differing += d > 0 ? 1 : 0;
                largest = juce::jmax (largest, d);
            }
        identical += differing == 0 ? 1 : 0;
        worst = juce::jmax (worst, largest);
        std::printf ("%-32s %8d pixels differ, by at most %3d\n", fileA.getFileName().toRawUTF8(), differing, largest);
    }
    std::printf ("%d of %d images identical; largest difference of a channel %d\n", identical, files, worst);
    return failures == 0 && files > 0 ? 0 : 1;
}
} // namespace

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI framework;
    const juce::String mode = argc > 1 ? argv[1] : "";
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    if (mode == "paint" && argc >= 3)
        return paint (cwd.getChildFile (argv[2]), argc >= 4 && juce::String (argv[3]) == "--plain");
    if (mode == "compare" && argc == 4)
        return compare (cwd.getChildFile (argv[2]), cwd.getChildFile (argv[3]));
    std::fprintf (stderr, "usage: orblith-paint-editor paint OUT_DIR [--plain] | compare DIR_A DIR_B\n");
    return 2;
}

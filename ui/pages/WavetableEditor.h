#pragma once

#include "core/wavetable/UserTable.h"
#include "ui/windows/Dialogs.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

class SylvorProcessor;

namespace ui
{
// The overlay in which the user table of one oscillator is edited: a strip of frame thumbnails,
// the current frame as a wave drawn with the mouse, its first 64 harmonics as bars that can be
// dragged, and a column of tools. It works on its own copy of the table and hands the whole copy
// to the processor after every completed edit, so the oscillator plays it at once.
class WavetableEditor : public juce::Component
{
public:
    static constexpr int numHarmonics = 64;
    static constexpr int numToolButtons = 10;
    static constexpr float smoothAmount = 0.3f;

    // The frame thumbnails, 46 px apart; a click selects a frame, the wheel scrolls.
    class Strip : public juce::Component
    {
    public:
        static constexpr int pitch = 46;

        explicit Strip (WavetableEditor& owner);

        // The largest scroll: the last frame is in view.
        int maxScroll() const;
        // Keeps the scroll between 0 and maxScroll.
        void limitScroll();
        // Scrolls as little as needed to bring the frame wholly into view.
        void reveal (int frame);

        void paint (juce::Graphics&) override;
        void mouseDown (const juce::MouseEvent&) override;
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

        WavetableEditor* owner;
        // Index of the first visible frame.
        int scroll = 0;
    };

    // The current frame between its neighbours; the mouse draws on it and the processor gets the
    // frame when the button is released.
    class Wave : public juce::Component
    {
    public:
        static constexpr int pathPoints = 513;
        // The share of the height that a full-scale sample spans on each side of the centre.
        static constexpr float amplitude = 0.45f;

        explicit Wave (WavetableEditor& owner);

        // The frame as a path of 513 points across a w x h view, its samples multiplied by gain.
        static juce::Path framePath (const std::vector<float>& frame, float w, float h, float gain = 1.0f);
        // The gain that fits the current frame and its neighbours on the screen: 1 while their
        // peak is at most full scale, 1 / peak above. Fixed while the mouse draws, so the wave
        // does not move under the pen.
        float displayGain() const;
        // Sets the samples on the straight line from lastPos to p (one sample when both fall on the
        // same index), then p becomes lastPos.
        void drawTo (juce::Point<float> p);

        void paint (juce::Graphics&) override;
        void mouseDown (const juce::MouseEvent&) override;
        void mouseDrag (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;

        WavetableEditor* owner;
        // The previous mouse position of a drawing gesture.
        juce::Point<float> lastPos;
        // The display gain a drawing gesture started with; 0 while the mouse is not drawing.
        float gestureGain = 0.0f;

    private:
        bool hasArea() const noexcept { return getWidth() > 0 && getHeight() > 0; }
    };

    // The magnitudes of harmonics 1 to 64 of the current frame as bars on a square-root scale; a
    // drag sets them and the release rebuilds the frame from them.
    class Harmonics : public juce::Component
    {
    public:
        explicit Harmonics (WavetableEditor& owner);

        // The band at the top that holds the caption: the bars stand on a 4-px margin at the
        // bottom and the loudest reaches up to the band, never under the caption.
        static constexpr float captionBand = 16.0f;

        // The width given to one bar; the bars start 4 px in.
        float slot() const noexcept { return (float) (getWidth() - 8) / (float) numHarmonics; }
        // The height of a bar at full scale.
        float fullBarHeight() const noexcept { return (float) getHeight() - 4.0f - captionBand; }
        // The largest magnitude, at least 1e-6: the full height of the bars.
        float top() const noexcept;
        // Sets the bar under the position from its height there.
        void setBarAt (juce::Point<float> p);

        void paint (juce::Graphics&) override;
        void mouseDown (const juce::MouseEvent&) override;
        void mouseDrag (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;

        WavetableEditor* owner;
        std::vector<float> magnitudes;

    private:
        // A view too small for bars ignores the mouse.
        bool hasBars() const noexcept { return slot() > 0.0f && fullBarHeight() > 0.0f; }
    };

    explicit WavetableEditor (SylvorProcessor& processor);
    ~WavetableEditor() override;

    // Asks the main view to hide the editor.
    std::function<void()> onClose;

    Strip strip;
    Wave wave;
    Harmonics harmonics;
    SylvorProcessor& processor;
    // The working copy of the table being edited.
    UserTable table;
    // The oscillator being edited, 0 to 2.
    int oscillator = 0;
    // Index of the frame shown, into table.frames.
    int currentFrame = 0;
    // Import, Export, Add, Duplicate, Delete, Morph Fill, Normalise, Smooth, Reset, Close.
    std::vector<std::unique_ptr<juce::TextButton>> toolButtons;
    // The import or export chooser while it is open; a new one replaces the old.
    std::unique_ptr<juce::Component> chooser;
    // The folder of the file last chosen in either chooser, where the next one starts; none yet.
    juce::File lastFolder;

    // Keeps the current frame within the table, hands a copy of the table to the processor as the
    // oscillator's user table (which switches the oscillator to it when it has frames), reads the
    // current frame's harmonics and repaints.
    void commitTable();

    // The table operations behind the tools. Each one that changes the table commits; none takes
    // the table outside 1 to 256 frames.
    // A copy of the current frame or a sine after the current frame, which becomes current.
    void insertFrame (bool copy);
    void deleteFrame();
    void resetFrame();
    void smoothCurrentFrame();
    void normalise();
    // The frame-count menu of "Morph Fill", and what its result does: n frames morphing from the
    // first frame to the last, frame 0 current; 0 (dismissed) nothing.
    juce::PopupMenu buildMorphMenu() const;
    void handleMorphMenuResult (int result);

    // Replaces the table with the audio file's, or shows "Import failed" and keeps it.
    void importFile (const juce::File& file);
    // Writes the table as a WAV file whole or not at all; on failure the old file stays and
    // "Export failed" shows.
    bool exportTo (const juce::File& file);
    // Where a chooser starts: the folder of the file last chosen, else the user's music folder,
    // else the home folder.
    juce::File chooserFolder() const;
    // The table's name made safe as a file name in the folder of the file last chosen, else in
    // the user's music folder; no file when that folder is unknown.
    juce::File suggestedExportFile() const;
    // Where the export chooser starts: the suggested file, its folder made first when the account
    // has no music folder yet (as saving a preset would make it), so that accepting the
    // suggestion writes the file rather than failing.
    juce::File exportStartFile() const;
    // What the choosers ask for: reading an audio file from chooserFolder, or writing the table
    // to exportStartFile.
    ChooserRequest importRequest() const;
    ChooserRequest exportRequest() const;

    void paint (juce::Graphics&) override;
    void resized() override;

protected:
    // The choosers (through dialogs()) and the menu, shown asynchronously at the editor's scale;
    // their results come back through importFile, exportTo and handleMorphMenuResult.
    virtual void launchImportChooser();
    virtual void launchExportChooser();
    virtual void showMorphMenu();
    // An asynchronous warning box (through dialogs()) with the framework's default button.
    virtual void showWarning (const juce::String& title, const juce::String& message);

private:
    void addToolButton (const juce::String& text, const juce::String& tooltip, std::function<void()> onClick);
    bool hasCurrentFrame() const noexcept;
    std::vector<float>& currentSamples();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WavetableEditor)
};
} // namespace ui

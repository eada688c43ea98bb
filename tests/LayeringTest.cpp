#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <vector>

// The folders are layers (ui, processor, generator, presets, core; inside core: engine, effects, dsp,
// wavetable, resampling; inside ui: shell, then pages and browser, displays, controls, then look,
// parameters and render): each may include only itself and the layers below it. A reader who opens
// a folder can then understand it without anything above it, the engine builds and tests without
// the editor, and the code that knows how the framework draws (ui/render) stands on nothing else
// of the editor.
namespace
{
struct Layer
{
    const char* folder;
    std::vector<const char*> mayNotInclude;
};

const std::vector<Layer>& layers()
{
    static const std::vector<Layer> table {
        { "generator", { "ui/", "processor/" } },
        { "presets", { "ui/", "processor/", "generator/" } },
        { "core", { "ui/", "processor/", "generator/", "presets/" } },
        { "core/engine", { "ui/", "processor/", "generator/", "presets/" } },
        { "core/effects", { "core/engine/" } },
        { "core/dsp", { "core/engine/", "core/effects/" } },
        { "core/wavetable", { "core/engine/", "core/effects/", "core/dsp/" } },
        // Every filter that changes a sample rate, from the oscillators' and effects' oversampling to
        // the analysis of imported audio, below all that use it.
        { "core/resampling", { "core/engine/", "core/effects/", "core/dsp/", "core/wavetable/" } },
        { "ui/pages", { "ui/shell/", "ui/browser/" } },
        { "ui/browser", { "ui/shell/", "ui/pages/", "ui/displays/", "ui/controls/" } },
        { "ui/displays", { "ui/shell/", "ui/pages/", "ui/browser/" } },
        { "ui/controls", { "ui/shell/", "ui/pages/", "ui/browser/", "ui/displays/" } },
        { "ui/look", { "ui/shell/", "ui/pages/", "ui/browser/", "ui/displays/", "ui/controls/", "ui/parameters/", "ui/render/" } },
        { "ui/parameters", { "ui/shell/", "ui/pages/", "ui/browser/", "ui/displays/", "ui/controls/", "ui/look/", "ui/render/" } },
        { "ui/render", { "ui/shell/", "ui/pages/", "ui/browser/", "ui/displays/", "ui/controls/", "ui/look/", "ui/parameters/" } },
    };
    return table;
}

// The quoted includes of a source file.
juce::StringArray includesOf (const juce::File& file)
{
    juce::StringArray lines, found;
    lines.addLines (file.loadFileAsString());
    for (const auto& line : lines)
    {
        const auto trimmed = line.trimStart();
        if (trimmed.startsWith ("#include \""))
            found.add (trimmed.fromFirstOccurrenceOf ("\"", false, false).upToFirstOccurrenceOf ("\"", false, false));
    }
    return found;
}
} // namespace

TEST (Layering, NoFolderIncludesALayerAboveIt)
{
    const juce::File root (ORBLITH_SOURCE_DIR);
    int filesRead = 0;
    for (const auto& layer : layers())
    {
        for (const auto& file : root.getChildFile (layer.folder).findChildFiles (juce::File::findFiles, true, "*.h;*.cpp"))
        {
            ++filesRead;
            for (const auto& include : includesOf (file))
                for (const auto* above : layer.mayNotInclude)
                    EXPECT_FALSE (include.startsWith (above))
                        << file.getRelativePathFrom (root) << " includes " << include;
        }
    }
    EXPECT_GT (filesRead, 100);
}

// Every file of the editor lies in one of its rooms, so the table above covers it.
TEST (Layering, TheEditorsFilesAllLieInItsRooms)
{
    const juce::File root (ORBLITH_SOURCE_DIR);
    const juce::StringArray rooms { "shell", "pages", "browser", "displays", "controls", "look", "parameters", "render" };
    for (const auto& file : root.getChildFile ("ui").findChildFiles (juce::File::findFiles, true, "*.h;*.cpp"))
        EXPECT_TRUE (rooms.contains (file.getParentDirectory().getFileName()) && file.getParentDirectory().getParentDirectory() == root.getChildFile ("ui"))
            << file.getRelativePathFrom (root);
}

// The processor names the editor in one place only, where it creates it.
TEST (Layering, TheProcessorMeetsTheEditorInOneFile)
{
    const juce::File root (ORBLITH_SOURCE_DIR);
    juce::StringArray naming;
    for (const auto& file : root.getChildFile ("processor").findChildFiles (juce::File::findFiles, true, "*.h;*.cpp"))
        for (const auto& include : includesOf (file))
            if (include.startsWith ("ui/"))
                naming.add (file.getFileName());
    EXPECT_EQ (naming, juce::StringArray ("SylvorProcessorEditor.cpp"));
}

#include "ui/browser/PresetBar.h"
#include "ui/browser/SaveDialog.h"
#include "tests/ui/browser/BrowserFixture.h"
#include "tests/ui/support/ComponentPainting.h"
#include "tests/ui/support/Screenshots.h"
#include "tests/ui/support/TestDisplay.h"

namespace
{
// The browser, the bar and the save dialog in the states worth looking at, at scale 1 and 2.
struct BrowserScreenshots : uitest::BrowserFixture
{
    static void saveAtBothScales (juce::Component& component, const juce::String& name)
    {
        for (const float scale : { 1.0f, 2.0f })
        {
            const auto image = uitest::paintComponent (component, scale);
            EXPECT_EQ (image.getWidth(), (int) std::ceil ((float) component.getWidth() * scale));
            EXPECT_TRUE (uitest::saveScreenshot (image, name + (scale == 1.0f ? "_1x" : "_2x")).existsAsFile()) << name;
        }
    }
};

TEST_F (BrowserScreenshots, BrowserBarAndDialog)
{
    // A user preset among the first genre's basses, marks on the first rows, the second row
    // loaded and the fourth selected.
    ASSERT_NE (processor.savePreset ("Acid Sunrise", "90s Rave", "Bass"), juce::File());
    browser->rebuildFilters();
    browser->refilter();
    library().setFavourite (entryOfRow (0), true);
    library().setFavourite (entryOfRow (3), true);
    library().setRating (entryOfRow (0), 3);
    library().setRating (entryOfRow (2), 5);
    ASSERT_TRUE (processor.loadLibraryPreset (browser->filtered[1]));
    browser->getPresetList().selectRow (3);
    saveAtBothScales (*browser, "preset_browser");

    // Filtered: a genre, a chip, a search and "Top Rated".
    browser->getGenreList().selectRow (30);
    browser->getCategoryChips()[7]->setToggleState (true, juce::sendNotification);
    browser->getSearchBox().setText ("e", juce::sendNotification);
    browser->getTopRatedButton().setToggleState (true, juce::sendNotification);
    settle();
    saveAtBothScales (*browser, "preset_browser_filtered");

    ui::PresetBar bar (processor);
    bar.setLookAndFeel (&lookAndFeel);
    bar.setBounds (0, 0, 498, 50);
    saveAtBothScales (bar, "preset_bar");
    bar.mouseMove (uitest::mouseEvent (bar, { 100.0f, 20.0f }, {}, { 100.0f, 20.0f }));
    ASSERT_TRUE (bar.isBoxHovered());
    ASSERT_TRUE (processor.loadJson (R"({"format": "sylvor-preset", "name": "A rather long preset name that will not fit in the box", "genre": ""})"));
    saveAtBothScales (bar, "preset_bar_hovered_long_name");
    bar.setLookAndFeel (nullptr);

    uitest::ensureDisplay();
    auto dialog = ui::createSaveDialog (processor.getPresetInfo(), PresetLibrary::getPresetFolder());
    dialog->setLookAndFeel (&lookAndFeel);
    saveAtBothScales (*dialog, "save_dialog");
    dialog->setLookAndFeel (nullptr);
}
} // namespace

#pragma once

#include "ui/browser/PresetFilter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

class SylvorProcessor;

namespace ui
{
// The overlay in which the user finds a preset of the library: a genre column, category chips, a
// search field, a "Top Rated" switch and the list of matching presets. A row shows whether the
// preset is loaded, whether it is a favourite, its name, genre, rating, category and whether it is
// a user preset; clicks mark favourites, set ratings, load the preset and play an audition of it.
class PresetBrowser : public juce::Component, private juce::ChangeListener
{
public:
    explicit PresetBrowser (SylvorProcessor& processor);
    ~PresetBrowser() override;

    // Asks the main view to hide the browser: "Close", Escape and a double-click that loaded a preset.
    std::function<void()> onClose;

    // Rebuilds the genre column and the category chips from the library; "All" is switched on, the
    // selected genre row keeps its index.
    void rebuildFilters();
    // Rebuilds `filtered` from the genre, the chip, the search text and "Top Rated".
    void refilter();
    // Loads the preset of a shown row; rows outside the list are ignored.
    void loadRow (int row);

    // Selects the row of the preset now playing and scrolls it into view, when it is listed.
    void revealCurrentPreset();
    // After the save dialog: the lists are rebuilt and, when a preset was saved to `saved`, it is
    // listed and shown: a chosen genre follows it to its genre, a search that hides it is cleared.
    // Without a save, a chosen genre stays chosen by name even when new genres moved its row.
    void followSave (const juce::File& saved);

    // Keys in the list, also while the search field has the focus: Up and Down move the
    // selection (from the playing preset when nothing is selected), Return loads the selected row
    // (the first one when none is selected).
    void moveSelection (int delta);
    void loadSelectedRow();

    // The filter the controls now ask for.
    PresetFilter currentFilter() const;
    // The header's count: shown + " / " + total + " presets".
    juce::String getCountText() const;

    // Row clicks as the preset list reports them, x within a row of the given width.
    void rowClicked (int row, int x, int rowWidth);
    void rowDoubleClicked (int row);

    void paint (juce::Graphics&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;

    juce::TextEditor& getSearchBox() noexcept { return searchBox; }
    juce::TextButton& getCloseButton() noexcept { return closeButton; }
    juce::TextButton& getTopRatedButton() noexcept { return topRatedButton; }
    juce::ListBox& getGenreList() noexcept { return genreList; }
    juce::ListBox& getPresetList() noexcept { return presetList; }
    const std::vector<std::unique_ptr<juce::TextButton>>& getCategoryChips() const noexcept { return categoryChips; }
    const juce::StringArray& getGenres() const noexcept { return genres; }

    // Forwards the genre column to the browser.
    struct GenreModel : juce::ListBoxModel
    {
        explicit GenreModel (PresetBrowser& b) : browser (&b) {}
        int getNumRows() override;
        void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
        void selectedRowsChanged (int lastRowSelected) override;
        PresetBrowser* browser;
    };

    // Forwards the preset list to the browser.
    struct ListModel : juce::ListBoxModel
    {
        explicit ListModel (PresetBrowser& b) : browser (&b) {}
        int getNumRows() override;
        void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
        void listBoxItemClicked (int row, const juce::MouseEvent&) override;
        void listBoxItemDoubleClicked (int row, const juce::MouseEvent&) override;
        void returnKeyPressed (int lastRowSelected) override;
        PresetBrowser* browser;
    };

    // The search field, which hands Up, Down and Return to the list before it would take them.
    struct SearchField : juce::TextEditor
    {
        explicit SearchField (PresetBrowser& b) : browser (&b) {}
        bool keyPressed (const juce::KeyPress&) override;
        PresetBrowser* browser;
    };

    SylvorProcessor& processor;
    GenreModel genreModel { *this };
    ListModel listModel { *this };
    // "All Genres" followed by the library's genres.
    juce::StringArray genres;
    // Library positions of the presets shown, in display order.
    std::vector<int> filtered;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    // Up, Down and Return for the list; true when the key was one of them.
    bool handleListKey (const juce::KeyPress&);
    int currentPresetRow() const;
    void selectGenre (const juce::String& genre);
    void paintPresetRowAt (int row, juce::Graphics&, int width, int height, bool selected);

    SearchField searchBox { *this };
    juce::TextButton closeButton, topRatedButton;
    juce::ListBox genreList, presetList;
    std::vector<std::unique_ptr<juce::TextButton>> categoryChips;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBrowser)
};
} // namespace ui

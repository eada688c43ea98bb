/*
 * The preset browser overlay: the constructor builds the controls, rebuildFilters fills the genre
 * column and category chips from the processor's preset library, and refilter turns the controls'
 * state (currentFilter) into `filtered`, a list of library positions in display order. The two
 * list models hand every row query back to the browser, which maps a row to a position in
 * `filtered` and that position to a library entry. Keys from the search field and from the browser
 * itself both go through handleListKey first. The browser listens to the processor's state
 * broadcaster from construction until destruction, so a preset loaded from anywhere is repainted
 * and revealed.
 */
#include "ui/browser/PresetBrowser.h"

#include "processor/SylvorProcessor.h"
#include "ui/browser/BrowserRows.h"
#include "ui/browser/PresetRowZones.h"
#include "ui/look/Fonts.h"
#include "ui/look/KernedText.h"
#include "ui/look/Palette.h"
#include "ui/look/Surfaces.h"

#include <algorithm>

namespace ui
{
namespace
{
// Every chip joins this radio group, so switching one chip on switches the others off.
constexpr int chipRadioGroup = 77;
constexpr int genreRowHeight = 26, presetRowHeight = 30, scrollBarThickness = 6;
constexpr int chipsX = 250, chipsY = 84, chipHeight = 24, chipGap = 4;
const juce::String topRatedTooltip { "Sort by your star ratings" };

// Eight pixels per character plus 22 px of padding: "All" (3 characters) gets 46 px.
int chipWidth (const juce::String& label) { return 8 * label.length() + 22; }
} // namespace

PresetBrowser::PresetBrowser (SylvorProcessor& p) : processor (p)
{
    searchBox.setTextToShowWhenEmpty ("Search presets...", Palette::textDim);
    searchBox.setColour (juce::TextEditor::backgroundColourId, KitColours::fieldFill);
    searchBox.setColour (juce::TextEditor::outlineColourId, alpha (Palette::cyan, 0.3f));
    searchBox.setColour (juce::TextEditor::focusedOutlineColourId, Palette::cyan);
    searchBox.setColour (juce::TextEditor::textColourId, Palette::text);
    searchBox.setFont (makeFont (14.0f, false));
    // Escape reaches the browser, which closes; the framework's editor would swallow it.
    searchBox.setEscapeAndReturnKeysConsumed (false);
    // Each keystroke filters again, so the list follows the text as it is typed.
    searchBox.onTextChange = [this] { refilter(); };
    addAndMakeVisible (searchBox);

    topRatedButton.setButtonText ("Top Rated");
    topRatedButton.setClickingTogglesState (true);
    topRatedButton.onClick = [this] { refilter(); };
    topRatedButton.setTooltip (topRatedTooltip);
    addAndMakeVisible (topRatedButton);

    closeButton.setButtonText ("Close");
    closeButton.onClick = [this]
    {
        if (onClose)
            onClose();
    };
    addAndMakeVisible (closeButton);

    for (auto* list : { &genreList, &presetList })
    {
        list->setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
        list->setRowHeight (genreRowHeight);
        list->getViewport()->setScrollBarThickness (scrollBarThickness);
        addAndMakeVisible (list);
    }
    genreList.setModel (&genreModel);
    presetList.setModel (&listModel);
    // The loop gave both lists the genre row height; preset rows are taller.
    presetList.setRowHeight (presetRowHeight);

    // Escape closes the browser even before anything in it was clicked.
    setWantsKeyboardFocus (true);

    // The filters come first: refilter reads the chips and the genre rows, and with no chip built
    // yet no category would be chosen.
    rebuildFilters();
    refilter();
    processor.stateBroadcaster.addChangeListener (this);
}

PresetBrowser::~PresetBrowser() { processor.stateBroadcaster.removeChangeListener (this); }

void PresetBrowser::rebuildFilters()
{
    const auto& library = processor.presetLibrary;
    genres = genreRowLabels (library);
    genreList.updateContent();
    // Row 0 is "All Genres", selected without scrolling; the genre model answers a selection
    // change with refilter, so this filters against whatever chips exist at that moment, before
    // they are rebuilt below.
    if (genreList.getSelectedRow() < 0)
        genreList.selectRow (0, true);

    // The old chips are detached before clear() destroys them through their unique_ptrs.
    for (auto& chip : categoryChips)
        removeChildComponent (chip.get());
    categoryChips.clear();
    for (const auto& label : categoryChipLabels (library))
    {
        auto chip = std::make_unique<juce::TextButton> (label);
        chip->setButtonText (label);
        chip->setClickingTogglesState (true);
        chip->setRadioGroupId (chipRadioGroup);
        chip->onClick = [this] { refilter(); };
        // The first label is "All"; it starts switched on without notification, so building the
        // chips triggers no refilter.
        if (categoryChips.empty())
            chip->setToggleState (true, juce::dontSendNotification);
        addAndMakeVisible (*chip);
        categoryChips.push_back (std::move (chip));
    }
    // The chip count and widths changed, so the row of chips is laid out again.
    resized();
}

PresetFilter PresetBrowser::currentFilter() const
{
    PresetFilter filter;
    const int genreRow = genreList.getSelectedRow();
    // Row 0 ("All Genres") leaves the genre empty, which filters nothing; the upper bound guards a
    // selected row left over from an older, longer genre list.
    if (genreRow >= 1 && genreRow < genres.size())
        filter.genre = genres[genreRow];

    // By place, not by text: the first chip is "All" and the last "Favourites" even when a hand-made
    // preset carries a category of either name.
    const int chipCount = (int) categoryChips.size();
    // The first chip that is on decides. With chips All, Bass, Lead, Favourites: Lead (i = 2) sets
    // category "Lead", Favourites (i = 3 = chipCount - 1) sets favouritesOnly, and All (i = 0)
    // sets nothing.
    for (int i = 0; i < chipCount; ++i)
        if (categoryChips[(size_t) i]->getToggleState())
        {
            if (i == chipCount - 1)
                filter.favouritesOnly = true;
            else if (i > 0)
                filter.category = categoryChips[(size_t) i]->getButtonText();
            break;
        }

    filter.search = searchBox.getText().trim();
    filter.topRated = topRatedButton.getToggleState();
    return filter;
}

juce::String PresetBrowser::getCountText() const
{
    return juce::String ((int) filtered.size()) + " / " + juce::String ((int) processor.presetLibrary.presets.size()) + " presets";
}

void PresetBrowser::refilter()
{
    // filterPresets returns library positions; a list row is an index into this vector.
    filtered = filterPresets (processor.presetLibrary, currentFilter());
    // updateContent makes the list ask getNumRows again; repainting the browser refreshes the
    // header count and the empty-list text.
    presetList.updateContent();
    presetList.repaint();
    repaint();
}

void PresetBrowser::loadRow (int row)
{
    if (row >= 0 && row < (int) filtered.size())
        processor.loadLibraryPreset (filtered[(size_t) row]);
    repaint();
}

int PresetBrowser::currentPresetRow() const
{
    // currentPresetIndex is a library position; its row is where it sits in `filtered`, or -1 when
    // it is filtered out.
    const auto at = std::find (filtered.begin(), filtered.end(), processor.currentPresetIndex);
    return at == filtered.end() ? -1 : (int) (at - filtered.begin());
}

void PresetBrowser::revealCurrentPreset()
{
    if (const int row = currentPresetRow(); row >= 0)
        presetList.selectRow (row);
}

void PresetBrowser::selectGenre (const juce::String& genre)
{
    // An unknown genre (indexOf gives -1) and row 0 are ignored; the row already selected is not
    // selected again, since each selection change refilters.
    if (const int row = genres.indexOf (genre); row >= 1 && row != genreList.getSelectedRow())
        genreList.selectRow (row);
}

void PresetBrowser::followSave (const juce::File& saved)
{
    // The genre is kept by name because rebuildFilters can insert new genres and shift the rows.
    const int genreRow = genreList.getSelectedRow();
    const auto chosenGenre = genreRow >= 1 && genreRow < genres.size() ? genres[genreRow] : juce::String();

    rebuildFilters();
    const auto& presets = processor.presetLibrary.presets;
    // A default File means nothing was saved, so no entry is looked up.
    const auto entry = saved == juce::File() ? presets.end()
                                             : std::find_if (presets.begin(), presets.end(),
                                                             [&saved] (const PresetEntry& e) { return e.file == saved; });
    // Only a chosen genre follows the saved preset; under "All Genres" the genre hides nothing.
    if (chosenGenre.isNotEmpty())
        selectGenre (entry != presets.end() ? entry->genre : chosenGenre);
    // The chips were reset to "All" and selectGenre may change nothing, so the list is filtered
    // explicitly.
    refilter();

    if (entry == presets.end())
        return;
    const int position = (int) (entry - presets.begin());
    // The genre now matches and the chips show everything, so only the search text can still hide
    // the saved preset; it is cleared without notification and the list filtered again by hand.
    if (std::find (filtered.begin(), filtered.end(), position) == filtered.end())
    {
        searchBox.setText ({}, false);
        refilter();
    }
    if (const auto at = std::find (filtered.begin(), filtered.end(), position); at != filtered.end())
        presetList.selectRow ((int) (at - filtered.begin()));
}

void PresetBrowser::moveSelection (int delta)
{
    const int count = (int) filtered.size();
    if (count == 0 || delta == 0)
        return;
    int from = presetList.getSelectedRow();
    // A selection left over from a longer list is treated as no selection.
    if (from < 0 || from >= count)
        from = currentPresetRow();
    // With 5 rows: from row 4, +1 is clamped to 4; with nothing selected or playing, Down picks
    // row 0 and Up picks row 4.
    const int target = from < 0 ? (delta > 0 ? 0 : count - 1) : juce::jlimit (0, count - 1, from + delta);
    presetList.selectRow (target);
}

void PresetBrowser::loadSelectedRow()
{
    // Typing a search and pressing Return loads the first match.
    int row = presetList.getSelectedRow();
    if (row < 0 && ! filtered.empty())
        presetList.selectRow (row = 0);
    if (row >= 0)
        loadRow (row);
}

void PresetBrowser::rowClicked (int row, int x, int rowWidth)
{
    if (row < 0 || row >= (int) filtered.size())
        return;
    auto& library = processor.presetLibrary;
    const int position = filtered[(size_t) row];
    if (position < 0 || position >= (int) library.presets.size())
        return;
    // A copy: marking saves the library file, and the entry must not move under the call.
    const auto entry = library.presets[(size_t) position];

    // The x position within the row picks the zone, so the rows' layout and this hit test must
    // agree.
    const auto click = presetRowClickAt (x, rowWidth);
    switch (click.zone)
    {
        case PresetRowClick::Zone::favourite:
            library.setFavourite (entry, ! library.isFavourite (entry));
            presetList.repaint();
            break;
        case PresetRowClick::Zone::rating:
            // Clicking the star that matches the stored rating clears it: with 3 stars, clicking
            // the third gives 0 and clicking the fourth gives 4.
            library.setRating (entry, click.stars == library.getRating (entry) ? 0 : click.stars);
            presetList.repaint();
            break;
        case PresetRowClick::Zone::audition:
            loadRow (row);
            // The preset is loaded before the audition starts, so the audition plays the new
            // sound; the entry's category is passed along.
            processor.startAudition (entry.category);
            break;
        case PresetRowClick::Zone::load:
            loadRow (row);
            break;
    }
}

void PresetBrowser::rowDoubleClicked (int row)
{
    loadRow (row);
    if (onClose)
        onClose();
}

bool PresetBrowser::handleListKey (const juce::KeyPress& key)
{
    // Keys with a modifier, such as Shift+Up for selecting text in the search field, go to their
    // usual handlers.
    if (key.getModifiers().isAnyModifierKeyDown())
        return false;
    if (key.getKeyCode() == juce::KeyPress::upKey || key.getKeyCode() == juce::KeyPress::downKey)
    {
        moveSelection (key.getKeyCode() == juce::KeyPress::upKey ? -1 : 1);
        return true;
    }
    if (key.getKeyCode() == juce::KeyPress::returnKey)
    {
        loadSelectedRow();
        return true;
    }
    return false;
}

bool PresetBrowser::SearchField::keyPressed (const juce::KeyPress& key)
{
    // List keys win; every other key is edited into the search text as usual.
    return browser->handleListKey (key) || juce::TextEditor::keyPressed (key);
}

bool PresetBrowser::keyPressed (const juce::KeyPress& key)
{
    if (handleListKey (key))
        return true;
    const auto mods = key.getModifiers();
    // Without a close handler Escape is not consumed and passes on.
    if (key.getKeyCode() == juce::KeyPress::escapeKey && ! mods.isShiftDown() && ! mods.isCtrlDown() && ! mods.isAltDown()
        && onClose)
    {
        onClose();
        return true;
    }
    return false;
}

void PresetBrowser::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // A preset loaded from anywhere ("<" and ">" too) shows in the list.
    presetList.repaint();
    revealCurrentPreset();
}

void PresetBrowser::resized()
{
    const int w = getWidth(), h = getHeight();
    closeButton.setBounds (w - 96, 12, 80, 26);
    searchBox.setBounds (250, 48, 340, 28);
    topRatedButton.setBounds (600, 49, 100, 26);
    // jmax keeps the heights non-negative when the browser is shorter than its fixed header.
    genreList.setBounds (12, 72, 220, juce::jmax (0, h - 84));
    int x = chipsX;
    for (auto& chip : categoryChips)
    {
        const int width = chipWidth (chip->getButtonText());
        chip->setBounds (x, chipsY, width, chipHeight);
        x += width + chipGap;
    }
    // The preset list starts 8 px below the chip row (chips at y 84, 24 px tall).
    presetList.setBounds (250, 116, juce::jmax (0, w - 262), juce::jmax (0, h - 128));
}

void PresetBrowser::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const auto area = getLocalBounds().toFloat();
    g.setColour (alpha (Palette::background, 0.92f));
    g.fillRoundedRectangle (area, 10.0f);
    drawPanel (g, area, Palette::cyan);

    g.setColour (Palette::text);
    drawKernedText (g, "Preset Library", { 18.0f, 12.0f, 300.0f, 22.0f }, juce::Justification::centredLeft, 13.0f, 0.3f, true);

    g.setColour (Palette::textDim);
    g.setFont (makeMonoFont (11.0f));
    g.drawText (getCountText(), juce::Rectangle<int> (110, 14, juce::jmax (0, w - 220), juce::jmax (0, juce::jmin (20, h - 28))),
                juce::Justification::centredRight, true);

    drawKernedText (g, "Genre", { 18.0f, 52.0f, 200.0f, 16.0f }, juce::Justification::centredLeft, 9.0f, 0.25f, true);

    // The divider runs from y 50 to 16 px above the bottom and is drawn only when that length is
    // positive.
    if (h - 16 > 50)
    {
        g.setColour (alpha (juce::Colours::white, 0.06f));
        g.fillRect (240, 50, 1, h - 16 - 50);
    }

    // An empty list says why, in the list's own area under its (transparent) rows.
    if (filtered.empty())
    {
        // The title and hint name the filters to undo, or say that the library is empty.
        const auto text = describeEmptyList (currentFilter(), processor.presetLibrary.presets.empty());
        const auto list = presetList.getBounds().toFloat().reduced (24.0f, 0.0f);
        g.setColour (Palette::text);
        g.setFont (makeFont (15.0f, true));
        g.drawText (text.title, list.withTrimmedTop (56.0f).withHeight (22.0f), juce::Justification::centred, true);
        g.setColour (Palette::textDim);
        g.setFont (makeFont (13.0f, false));
        g.drawFittedText (text.hint, list.withTrimmedTop (84.0f).withHeight (40.0f).toNearestInt(), juce::Justification::centredTop, 2);
    }
}

void PresetBrowser::paintPresetRowAt (int row, juce::Graphics& g, int width, int height, bool selected)
{
    if (row < 0 || row >= (int) filtered.size())
        return;
    const auto& library = processor.presetLibrary;
    const int position = filtered[(size_t) row];
    if (position < 0 || position >= (int) library.presets.size())
        return;
    const auto& entry = library.presets[(size_t) position];

    PresetRowState state;
    state.rowNumber = row;
    state.current = position == processor.currentPresetIndex;
    state.selected = selected;
    state.favourite = library.isFavourite (entry);
    // A stored rating outside 0..ratingStarCount is clamped before it is drawn.
    state.rating = juce::jlimit (0, ratingStarCount, library.getRating (entry));
    paintPresetRow (g, entry, state, width, height);
}

// The genre column's rows are `genres`, row 0 included.
int PresetBrowser::GenreModel::getNumRows() { return browser->genres.size(); }

void PresetBrowser::GenreModel::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    if (row >= 0 && row < browser->genres.size())
        paintGenreRow (g, browser->genres[row], selected, width, height);
}

void PresetBrowser::GenreModel::selectedRowsChanged (int) { browser->refilter(); }

int PresetBrowser::ListModel::getNumRows() { return (int) browser->filtered.size(); }

void PresetBrowser::ListModel::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    browser->paintPresetRowAt (row, g, width, height, selected);
}

void PresetBrowser::ListModel::listBoxItemClicked (int row, const juce::MouseEvent& e)
{
    // The visible row width leaves out the scroll bar, so the click zones line up with the rows as
    // painted.
    browser->rowClicked (row, e.x, browser->presetList.getVisibleRowWidth());
}

void PresetBrowser::ListModel::listBoxItemDoubleClicked (int row, const juce::MouseEvent&) { browser->rowDoubleClicked (row); }

// Return while the list has the focus loads its last selected row; loadRow ignores -1.
void PresetBrowser::ListModel::returnKeyPressed (int lastRowSelected) { browser->loadRow (lastRowSelected); }
} // namespace ui

/*
 * Checks the chord display: its static text helpers for header, hint and spread intervals, then a
 * view on a real processor. The view's timer is stopped, so each test sets parameters and calls
 * timerCallback itself before painting or counting repaints. The fixture's geometry helpers turn
 * key indices into pixel rectangles for the 372 x 220 layout, and lit keys are found by looking
 * for overlay colours inside them.
 */
#include "core/Parameters.h"
#include "ui/displays/ChordView.h"
#include "ui/look/Palette.h"
#include "tests/ui/support/ComponentPainting.h"
#include "tests/ui/support/PixelProbe.h"
#include "tests/ui/support/ProcessorFixture.h"
#include "tests/ui/support/RepaintCounter.h"

#include <memory>

namespace
{
TEST (ChordViewText, HeaderNamesTheChordFromMiddleC)
{
    struct Case
    {
        int type, spread;
        const char* header;
    };
    // Out-of-range chord types are clamped at both ends: 99 gives the last entry and -4 the first.
    const Case cases[] = {
        { 1, 0, "Minor   C  D#  G" },
        { 11, 1, "Power   C  G  C" },
        { 0, 0, "Major   C  E  G" },
        { 4, 1, "Maj7   C  E  G  B" },
        { 10, 2, "Min11   C  D#  G  A#  D  F" },       // 41 lies beyond the keyboard but is named
        { 13, 0, "Stacked 5ths   C  G  D  A" },
        { 99, 0, "Stacked 5ths   C  G  D  A" },       // clamped to the list
        { -4, 0, "Major   C  E  G" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ui::ChordView::headerText (c.type, c.spread), c.header) << c.type << " " << c.spread;

    EXPECT_EQ (ui::ChordView::hintText (true), "Every key you press plays this chord");
    EXPECT_EQ (ui::ChordView::hintText (false), "Turn chord memory on to play this with one finger");
}

TEST (ChordViewText, SpreadRaisesTheOddPositionsByOctaves)
{
    const auto notes = ui::ChordView::chordNotes (10, 2);   // Min11: 0 3 7 10 14 17
    ASSERT_EQ (notes.count, 6);
    // Spread 2 adds 24 to each odd position: 3 becomes 27, 10 becomes 34 and 17 becomes 41; even
    // positions stay.
    const int expected[] = { 0, 27, 7, 34, 14, 41 };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (notes.intervals[i], expected[i]) << i;
}

struct ChordViewTest : uitest::ProcessorFixture
{
    std::unique_ptr<ui::ChordView> view;

    void SetUp() override
    {
        view = std::make_unique<ui::ChordView> (processor);
        // With the timer stopped, only explicit timerCallback calls pick up parameter changes.
        view->stopTimer();
        // kw and kh below assume this size.
        view->setBounds (0, 0, 372, 220);
        view->setVisible (true);
    }

    void TearDown() override { view.reset(); }

    // Key geometry at 372 x 220: kw = 348 / 21, kh = 160.
    static constexpr float kw = 348.0f / 21.0f, kh = 160.0f;

    // The lower part of white key u, where the chord overlay sits.
    static juce::Rectangle<int> whiteOverlay (int u)
    {
        // For white key 0, the area starts at x 14 and y 158 and is about 10.6 px wide and 24 px
        // high, within the key's lower part.
        return juce::Rectangle<float> (12.0f + (float) u * kw + 2.0f, 30.0f + 0.8f * kh, kw - 6.0f, 0.15f * kh).toNearestInt();
    }
    // The inside of the black key that has `whitesLeft` white keys to its left.
    static juce::Rectangle<int> blackInset (int whitesLeft)
    {
        // A black key starts 0.32 key widths before the boundary after whitesLeft white keys; for
        // 2 that is about x 39.8, and the inset trims 3 px on each side.
        const float x = (float) whitesLeft * kw + 12.0f - 0.32f * kw;
        return juce::Rectangle<float> (x + 3.0f, 40.0f, 0.62f * kw - 6.0f, 0.6f * kh - 20.0f).toNearestInt();
    }
};

TEST_F (ChordViewTest, LightsTheChordKeysInCyanAndMagentaWhenOnAndDimWhenOff)
{
    set ("chord_on", 1.0f);
    // timerCallback must run after the parameter writes, or the paint still shows the previous
    // chord.
    set ("chord_type", 1.0f);   // Minor: C, D#, G
    view->timerCallback();
    const auto on = uitest::paintComponent (*view);
    const auto cyan = ui::Palette::cyan, magenta = ui::Palette::magenta;
    // Lit white keys blend 0.8 of the way from this key colour towards the overlay colour.
    const juce::Colour keyColour (0xFF151A2E);
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (on, whiteOverlay (0), cyan), keyColour.interpolatedWith (cyan, 0.8f), 12));   // C
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (on, whiteOverlay (4), cyan), keyColour.interpolatedWith (cyan, 0.8f), 12));   // G
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (on, whiteOverlay (1), keyColour), keyColour, 6));                              // D: unlit
    EXPECT_GT (uitest::channelDistance (uitest::closestIn (on, whiteOverlay (1), cyan), cyan), 150);
    // blackInset (2) is the black key after C and D, which is D#.
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (on, blackInset (2), magenta), magenta, 40));                                   // D#
    EXPECT_GT (uitest::channelDistance (uitest::closestIn (on, blackInset (1), magenta), magenta), 150);                               // C#: unlit

    // Turning chord memory off keeps the same keys marked, but in textDim instead of cyan and
    // magenta.
    set ("chord_on", 0.0f);
    view->timerCallback();
    const auto off = uitest::paintComponent (*view);
    const auto dim = ui::Palette::textDim;
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (off, whiteOverlay (0), dim), keyColour.interpolatedWith (dim, 0.8f), 12));
    EXPECT_TRUE (uitest::colourNear (uitest::closestIn (off, blackInset (2), dim), dim, 40));
    EXPECT_GT (uitest::channelDistance (uitest::closestIn (off, whiteOverlay (0), cyan), cyan), 100);
}

TEST_F (ChordViewTest, NotesBeyondTheThirtySixthKeyAreNamedButNotDrawn)
{
    set ("chord_type", 10.0f);   // Min11, spread 2: 0 27 7 34 14 41
    set ("chord_spread", 2.0f);
    view->timerCallback();
    // Of the six intervals, 41 lies at or past numKeys, so only five keys light, even though the
    // header still names F.
    for (int key = 0; key < ui::ChordView::numKeys; ++key)
        EXPECT_EQ (view->isKeyLit (key), key == 0 || key == 7 || key == 14 || key == 27 || key == 34) << key;
    EXPECT_FALSE (view->isKeyLit (41));
    EXPECT_TRUE (view->getHeader().endsWith ("F"));
}

TEST_F (ChordViewTest, RepaintsOnlyWhenTheChordParametersChange)
{
    auto& repaints = uitest::RepaintCounter::attachTo (*view);
    repaints.reset();
    view->timerCallback();
    view->timerCallback();
    // Two ticks with no parameter change cause no repaint.
    EXPECT_EQ (repaints.wholeCount, 0);
    for (const auto& [id, value] : { std::pair { "chord_on", 1.0f }, { "chord_type", 5.0f }, { "chord_spread", 1.0f } })
    {
        repaints.reset();
        set (id, value);
        view->timerCallback();
        view->timerCallback();
        // Two ticks after one change give exactly one repaint, so the second tick sees nothing
        // new.
        EXPECT_EQ (repaints.wholeCount, 1) << id;
    }
    // The last values set, type 5 with spread 1, give this header, which lists note names without
    // octaves.
    EXPECT_EQ (view->getHeader(), "Min7   C  D#  G  A#");
    uitest::RepaintCounter::detach (*view);
}
} // namespace

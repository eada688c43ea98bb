/*
 * Tests the arpeggiator page built on the fixture's processor: its two panels, its knobs, combos
 * and switches bound to their parameters, its layout at the page size, its dim captions, and
 * screenshots while a held chord is arpeggiated. Controls are changed with synchronous
 * notifications, and the parameter's raw value is read back at once. The page's two views run on
 * timers, which SetUp stops. Each test therefore moves them on only by calling their timer
 * callbacks itself.
 */
#include "core/Parameters.h"
#include "ui/controls/Knob.h"
#include "ui/look/NeonLookAndFeel.h"
#include "ui/look/Palette.h"
#include "ui/pages/ArpPage.h"
#include "tests/ui/pages/PageFixture.h"
#include "tests/ui/support/ComponentPainting.h"
#include "tests/ui/support/NotePlayer.h"
#include "tests/ui/support/PixelProbe.h"
#include "tests/ui/support/Screenshots.h"

#include <memory>

namespace
{
// The arpeggiator page at the main view's page size, in the editor's look.
struct ArpPageTest : uitest::PageFixture<ui::ArpPage>
{
    // Stopping the timers right after the fixture builds the page keeps ticks out of the test's
    // control; a tick arriving between steps would change the roll's history and the painted
    // image.
    void SetUp() override
    {
        PageFixture::SetUp();
        // The views' timers run only when a test asks for a tick.
        page->arpView.stopTimer();
        page->chordView.stopTimer();
    }
};

TEST_F (ArpPageTest, BuildsItsPanelsAndControlsOnTheirParameters)
{
    ASSERT_EQ (page->panels.size(), 2u);
    EXPECT_EQ (page->panels[0].title, "Arpeggiator");
    EXPECT_EQ (page->panels[0].accent, ui::Palette::cyan);
    EXPECT_EQ (page->panels[1].title, "Chord Memory");
    EXPECT_EQ (page->panels[1].accent, ui::Palette::violet);
    for (const auto& panel : page->panels)
    {
        // An indent of 38 leaves room for the power switch, which spans x 8 to 32 in each panel.
        EXPECT_EQ (panel.titleIndent, 38.0f);
        EXPECT_TRUE (panel.badge.isEmpty());
    }

    ASSERT_EQ (page->arpKnobs.size(), 3u);
    const char* labels[] = { "Octaves", "Gate", "Swing" };
    const char* ids[] = { "arp_octaves", "arp_gate", "arp_swing" };
    // Knob i must carry label i and be bound to parameter id i, in that order.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (page->arpKnobs[(size_t) i]->getLabel(), labels[i]);
        EXPECT_EQ (page->arpKnobs[(size_t) i]->getParameterIndex(), indexOf (ids[i]));
    }
    EXPECT_EQ (page->spreadKnob->getLabel(), "Spread");
    EXPECT_EQ (page->spreadKnob->getParameterIndex(), indexOf ("chord_spread"));
    // Every knob is also in the editor-wide list, in the order made.
    EXPECT_EQ (allKnobs, (std::vector<ui::Knob*> { page->arpKnobs[0], page->arpKnobs[1], page->arpKnobs[2], page->spreadKnob }));

    EXPECT_EQ (page->modeCombo->getNumItems(), 6);
    EXPECT_EQ (page->modeCombo->getItemText (4), "As Played");
    // The rate box offers exactly one item per choice of arp_div, as read from the parameter
    // table.
    EXPECT_EQ (page->rateCombo->getNumItems(), (int) parameterTable()[(size_t) indexOf ("arp_div")].choices.size());
    EXPECT_EQ (page->chordTypeCombo->getNumItems(), 14);
    EXPECT_EQ (page->latchButton->getButtonText(), "Latch");
    EXPECT_EQ (page->latchButton->getTooltip(), "Keep playing after you let go; the next chord replaces it");
    EXPECT_TRUE (page->latchButton->getClickingTogglesState());

    // The switches and boxes drive their parameters.
    page->arpOn->setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (raw ("arp_on"), 1.0f);
    page->chordOn->setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (raw ("chord_on"), 1.0f);
    page->latchButton->setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (raw ("arp_latch"), 1.0f);
    page->modeCombo->setSelectedItemIndex (2, juce::sendNotificationSync);
    // A choice parameter's raw value is the selected index, here 2.
    EXPECT_EQ (raw ("arp_mode"), 2.0f);
    page->chordTypeCombo->setSelectedItemIndex (11, juce::sendNotificationSync);
    EXPECT_EQ (raw ("chord_type"), 11.0f);
}

TEST_F (ArpPageTest, LaysOutByTheTableAtThePageSize)
{
    struct Case
    {
        juce::Component* component;
        juce::Rectangle<int> bounds;
        const char* name;
    };
    // The three arp knobs are 113 wide and touch: 400, 513, 626, ending at 739; the roll spans x
    // 14 to 746, 14 px in from each side of its 760-px panel.
    const Case cases[] = {
        { page->arpOn, { 8, 7, 24, 24 }, "arp switch" },
        { page->modeCombo, { 14, 58, 160, 24 }, "mode" },
        { page->rateCombo, { 184, 58, 110, 24 }, "rate" },
        { page->latchButton, { 304, 58, 70, 24 }, "latch" },
        { page->arpKnobs[0], { 400, 30, 113, 76 }, "octaves" },
        { page->arpKnobs[1], { 513, 30, 113, 76 }, "gate" },
        { page->arpKnobs[2], { 626, 30, 113, 76 }, "swing" },
        { &page->arpView, { 14, 116, 732, 370 }, "roll" },
        { page->chordOn, { 776, 7, 24, 24 }, "chord switch" },
        { page->chordTypeCombo, { 782, 58, 170, 24 }, "chord type" },
        { page->spreadKnob, { 1068, 30, 80, 76 }, "spread" },
        { &page->chordView, { 782, 116, 372, 220 }, "chord keyboard" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.component->getBounds(), c.bounds) << c.name;
    EXPECT_EQ (page->panels[0].bounds, juce::Rectangle<int> (0, 0, 760, 520));
    // The chord panel starts at 768, 8 px right of where the arpeggiator panel ends at 760.
    EXPECT_EQ (page->panels[1].bounds, juce::Rectangle<int> (768, 0, 400, 520));

    // A page narrower than the chord panel's start keeps every size at 0 or more.
    page->setBounds (0, 0, 700, 100);
    EXPECT_EQ (page->panels[1].bounds.getWidth(), 0);
    EXPECT_EQ (page->chordView.getWidth(), 0);
    EXPECT_EQ (page->arpView.getHeight(), 0);
}

TEST_F (ArpPageTest, DrawsTheCaptionsAndTheFooterInDimText)
{
    // closestIn picks the pixel in the area nearest to the given colour; colourNear then accepts
    // it within a distance of 24.
    const auto image = uitest::paintComponent (*page);
    // "Mode" and "Rate" above their boxes, the footer along the bottom of the arpeggiator panel.
    for (const auto area : { juce::Rectangle<int> (14, 40, 40, 14), juce::Rectangle<int> (184, 40, 40, 14),
                             juce::Rectangle<int> (14, 496, 300, 16) })
        EXPECT_TRUE (uitest::colourNear (uitest::closestIn (image, area, ui::Palette::textDim), ui::Palette::textDim, 24)) << area.toString();
    // Nothing of the footer spills into the chord panel.
    EXPECT_FALSE (uitest::colourNear (uitest::closestIn (image, { 780, 496, 300, 16 }, ui::Palette::textDim), ui::Palette::textDim, 24));
}

// The page as it looks while the arpeggiator plays a held chord through the processor, with chord
// memory showing its chord, at scale 1 and 2.
TEST_F (ArpPageTest, ScreenshotsWhileTheArpeggiatorPlays)
{
    // Parameters are set before any note is pressed, so the first rendered block already
    // arpeggiates.
    set ("arp_on", 1.0f);
    set ("arp_mode", 2.0f);       // up and down
    set ("arp_octaves", 2.0f);
    set ("chord_on", 1.0f);
    set ("chord_type", 4.0f);     // Maj7
    set ("chord_spread", 1.0f);

    uitest::NotePlayer player (processor);
    player.press (48);
    // The lambda ticks the roll during rendering, the only way it advances with its timer stopped;
    // the chord view gets a single tick afterwards.
    player.render (uitest::NotePlayer::blocksFor (4.5), [&] { page->arpView.timerCallback(); });
    page->chordView.timerCallback();

    const auto& history = page->arpView.getHistory();
    // By the end of rendering the roll must hold exactly 32 entries.
    ASSERT_EQ (history.size(), 32u);
    EXPECT_TRUE (page->chordView.isChordOn());

    for (const float scale : { 1.0f, 2.0f })
    {
        const auto image = uitest::paintComponent (*page, scale);
        // Each scale is written to its own file, named with the scale as 1x or 2x.
        EXPECT_TRUE (uitest::saveScreenshot (image, "arp_page_playing_" + juce::String ((int) scale) + "x").existsAsFile());
    }
}
} // namespace

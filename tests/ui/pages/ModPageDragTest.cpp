#include "core/ModSource.h"
#include "core/Parameters.h"
#include "ui/controls/Knob.h"
#include "ui/pages/ModPage.h"
#include "tests/ui/shell/MainViewFixture.h"
#include "tests/ui/support/SyntheticMouse.h"

namespace
{
// The sources of the Mod page in the main view, dropped onto the Rate knob of LFO 1.
struct ModPageDrag : uitest::MainViewFixture
{
    ui::ModPage& page() { return view->getModPage(); }

    void dropOnRate (juce::Component& source, juce::Point<float> from)
    {
        auto& rate = *page().lfoControls[0].rate;
        const auto to = source.getLocalPoint (&rate, rate.getLocalBounds().getCentre().toFloat() - juce::Point<float> (0.0f, 8.0f));
        uitest::MouseSequence mouse (source);
        mouse.drag (from, to);
    }
};

TEST_F (ModPageDrag, EnvelopeDisplaysTabsAndTheEditorDropOntoKnobs)
{
    view->showPage (1);
    ASSERT_TRUE (page().isVisible() && page().lfoControls[0].rate->isVisible());

    // Env 2's display from its empty upper right, LFO 3's tab, then the editor of LFO 1 (sine).
    dropOnRate (*page().envSections[1].display, { 240.0f, 20.0f });
    dropOnRate (*page().lfoTabs[2], { 28.0f, 11.0f });
    dropOnRate (page().lfoEditor, { 300.0f, 100.0f });

    const float rate = (float) destinationChoice (indexOf ("lfo1_rate"));
    const int sources[] = { modEnv2, modLfo3, modLfo1 };
    for (int slot = 0; slot < 3; ++slot)
    {
        EXPECT_EQ (slotValue (slot, ParamIndex::modSrc), (float) sources[slot]) << slot;
        EXPECT_EQ (slotValue (slot, ParamIndex::modDst), rate) << slot;
        EXPECT_NEAR (slotValue (slot, ParamIndex::modAmt), 0.35f, 1.0e-6f) << slot;
    }
    EXPECT_EQ (slotValue (3, ParamIndex::modSrc), 0.0f);
    EXPECT_EQ (view->getDragOverlay().dragSource, 0);
    // The drags selected nothing and shaped nothing.
    EXPECT_EQ (page().selectedLfo, 0);
    EXPECT_NEAR (raw ("env2_attack"), parameterTable()[(size_t) indexOf ("env2_attack")].defaultValue, 1.0e-6f);
}
} // namespace

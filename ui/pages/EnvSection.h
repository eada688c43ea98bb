#pragma once

#include "ui/controls/SourceChip.h"
#include "ui/displays/EnvelopeDisplay.h"

#include <memory>
#include <vector>

namespace ui
{
class Knob;
class Page;

// One envelope's column of the modulation page: its panel, the envelope display, the A, D, S, R
// and Curve knobs and the envelope's source chip. The knobs are owned by the page.
struct EnvSection
{
    // Builds the panel, display, knobs and chip on the page, in that order.
    EnvSection (Page& page, int envelope);

    // Lays the section out in the column starting at x with width `width`.
    void layout (Page& page, int x, int width);

    int panel = -1;
    std::unique_ptr<EnvelopeDisplay> display;
    // "A", "D", "S", "R", "Curve".
    std::vector<Knob*> knobs;
    std::unique_ptr<SourceChip> chip;
};
} // namespace ui

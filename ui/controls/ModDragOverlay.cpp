#include "ui/controls/ModDragOverlay.h"

namespace ui
{
ModDragOverlay::ModDragOverlay() { setInterceptsMouseClicks (false, false); }
} // namespace ui

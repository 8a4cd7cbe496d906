#pragma once

#include "gui/Widget.h"

namespace lumo::gui {

// The size a layout gives a child for the bounds: its current size when it does not resize
// itself or is animating, else its preferred size for the bounds; each component then kept
// between the child's minimum and maximum, the minimum winning. A null child is reported and
// answers (0, 0).
Widget::Vec clampedPreferredSize(Widget* w, const Widget::Vec& bounds);

}  // namespace lumo::gui

#pragma once

#include <vector>

#include "common/libs/stdlib/math/GenRect.h"
#include "eos/src/Mac/Screen.h"

namespace lumo::gui {
class Window;
}

namespace lumo::plugin_common {

// Screens in the coordinates of the toolkit's windows. A screen record measures y downwards
// from the bottom edge of the primary screen (the primary screen ends at y = 0), while windows
// measure it from the primary screen's top edge: the two differ by the primary screen's
// height.
math::GenRect<int> windowRectOf(const eos::Screen& screen);
// Every screen's rectangle, the primary one first.
std::vector<math::GenRect<int>> screenRectsForWindows();
// The screen that shows most of the window; invalid when it lies on none.
eos::Screen screenOfWindow(const gui::Window& window);

}  // namespace lumo::plugin_common

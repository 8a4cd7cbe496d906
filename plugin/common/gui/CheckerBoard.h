#pragma once

#include <cstddef>
#include <vector>

#include "common/libs/stdlib/math/GenRect.h"
#include "gui/Canvas.h"

namespace lumo::gui {
class Window;
}

namespace lumo::plugin_common {

// The quads that cover `box` with pattern tiles of `tile` canvas units, row by row, left to
// right; the last row and column may reach past the box. Empty for a box without area or a
// tile size that is not positive and finite; at most `maxQuads`.
std::vector<math::GenRect<double>> checkerBoardQuads(const math::GenRect<double>& box,
                                                     const math::GenVec<double, 2>& tile,
                                                     size_t maxQuads);

// Draws the style image "testpattern" of the window's viewport over the bounding box of the
// four points, 500 x 500 device pixels per tile whatever the zoom.
void drawCheckerBoard(gui::Canvas& canvas, gui::Window* window, const gui::CanvasPoints& polygon);

}  // namespace lumo::plugin_common

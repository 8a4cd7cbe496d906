#pragma once

#include "common/libs/stdlib/math/GenVec.h"

namespace lumo::gui {
class GenericViewport;
}

namespace lumo::plugin_common {

// The size the product window should have: the primary screen's working area scaled by the
// window's display scale, made 145 pixels lower (the top and bottom margin together) and as
// much narrower as keeps the working area's aspect ratio. `viewport` is the window's.
math::GenVec<int, 2> preferredWindowSize(const gui::GenericViewport& viewport);

// The rule of `preferredWindowSize` for a working area of the given width and height and a
// display scale. No working area, or one no higher than the margin, gives 0 by 0.
math::GenVec<int, 2> preferredSizeForWorkingArea(int width, int height, double scale);

// The horizontal and vertical scale of the global transform of the viewport's root widget;
// (1, 1) for a viewport without root widget.
math::GenVec<double, 2> windowDisplayScale(const gui::GenericViewport& viewport);

}  // namespace lumo::plugin_common

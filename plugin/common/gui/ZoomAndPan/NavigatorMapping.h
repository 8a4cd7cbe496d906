#pragma once

#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/math/GenVec.h"

namespace lumo::plugin_common {

// The navigator's arithmetic. Visible rectangles are normalised: (0, 0) is the image's
// top-left corner, (1, 1) its bottom-right one.
namespace navigator_mapping {

using Vec = math::GenVec<double, 2>;
using Rect = math::GenRect<double>;

// The thumbnail's size for an image of `imageSize`: 150 pixels along the longer side (the
// height for square images); 150 x 150 without an image.
Vec thumbnailSize(const math::Vec2i& imageSize);

// The rectangle `rect` moved so that its corner is at `mins`, limited to the unit square; its
// extent stays.
Rect movedWithin(const Rect& rect, const Vec& mins);

// A press at `point` (thumbnail pixels) on a thumbnail of `size`: `rect` itself when the press
// is inside it, else `rect` centred on the press as far as the unit square allows.
Rect centredOnPress(const Rect& rect, const Vec& point, const Vec& size);

// The corner the panel snaps to when released: 5 top left, 6 top right, 9 bottom left,
// 10 bottom right, from the centres of the panel and of its parent.
int cornerFlags(const Vec& panelCentre, const Vec& parentCentre);

}  // namespace navigator_mapping
}  // namespace lumo::plugin_common

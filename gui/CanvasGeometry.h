#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/math/GenVec.h"

namespace lumo::gui::geometry {

using Point = math::GenVec<double, 2>;
using Points = std::vector<Point>;

// Points around the ellipse inscribed in `rect`: 4 to 80 of them, more with `detail`.
Points ellipsePoints(const math::GuiRect& rect, double detail);
// The outline of `rect` with corners rounded by `radius`: four arcs of 1 to 20 points each
// (top-left, bottom-left, bottom-right, top-right), or the four corners when the radius is 0.
Points roundedRectPoints(const math::GuiRect& rect, double radius, double detail);
// Replaces every run of points within half a device pixel of the run's first point by the
// run's mean; `scale` turns canvas units into device pixels per axis.
Points mergeClosePoints(const Points& points, const Point& scale);
// Ear clipping of a simple polygon given counter-clockwise; three indices per triangle.
std::vector<uint32_t> triangulate(const Points& points);
// The component-wise minimum of the points.
Point minimumCorner(const Points& points);

}  // namespace lumo::gui::geometry

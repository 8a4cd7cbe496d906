#pragma once

#include "filters/GeometricShape.h"

namespace lumo {
namespace filtering {

// The lens dezoraza outlines of the bokeh blur: shapes of unit size centred on (0, 0), the
// first corner or point at the top.

// The number of dezoraza types: 0 disc, 1 to 5 curved-blade polygons with 5 to 9 corners,
// 6 to 9 stars with 5 to 8 points, 10 heart.
constexpr int kDezorazaTypeCount = 11;

// A regular polygon with `corners` corners on the unit circle whose edges bow outwards by
// 0.1 * parameter of their chord (inwards for a negative parameter).
GeometricShape::Ptr createCurvedBladeDezoraza(int corners, float parameter);
// A star with `points` points on the unit circle; the parameter sets the inner radius from
// 0.1 (-1) through 0.5 (0) to 0.8 (1).
GeometricShape::Ptr createStarDezoraza(int points, float parameter);
// A heart with its point at the top and the notch between its lobes at the bottom.
GeometricShape::Ptr createHeartDezoraza();
// The outline of a dezoraza type; a type outside 0 to 10 is reported and gives an outline that
// contains no point.
GeometricShape::Ptr createDezorazaOutline(int type, float parameter);

// The dezoraza of `radius` pixels drawn into a square tile of 2 * (radius + border) + 1 pixels,
// its centre on the centre of the middle pixel, turned by `rotationDegrees`. Radius 0 gives a
// 1 x 1 tile holding 255.
lumo::util::SharedPtr<lumo::imaging::ImageTile> renderDezoraza(int type, int radius, int border,
                                                               int samples, const float colour[4],
                                                               float rotationDegrees,
                                                               float parameter);

}  // namespace filtering
}  // namespace lumo

#pragma once

#include <cmath>
#include <limits>
#include <vector>

#include "filtering/Filter.h"
#include "filters/testing/Samples.h"
#include "imaging/PixelFormat.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/ControlPointRows.h"

// Control-point parameter images written by hand, and the point weight from its definition in
// double precision, for the tests of the filters that read them.
namespace lumo {
namespace sorrel {
namespace cptest {

using namespace lumo::filtering::kit;
using lumo::filtering::ImagePtr;

struct Point {
    double x, y, k, offset;
    double colour[3];
    // Column 0's first sample: the texture's "strength" or the basic adjustments' "brightness".
    double strength = 1.0;
    float activated = 1.0f;
    float inked = 0.0f;
    // The rest of the basic adjustments' columns 0 and 1.
    double contrast = 0.0;
    double saturation = 0.0;
    double strengthFactor = 0.0;
    double level = 0.0;
};

// The colour coordinates of (r, g, b) in 0 .. 1.
inline void coordinates(double r, double g, double b, double out[3]) {
    out[0] = 1.4691 * r + 0.63115 * g + 0.3348 * b;
    out[1] = -0.6856 * g - 4.2318 * b;
    out[2] = -2.1159 * g - 0.7152 * b;
}

// A point of the colour (r, g, b) at (x, y), with the factor and offset of `diameter` on a
// w x h image.
inline Point pointAt(double x, double y, double diameter, int w, int h, double r, double g,
                     double b) {
    Point p;
    p.x = x;
    p.y = y;
    double base = 78.125 / (diameter + 0.01);
    if (diameter > 0.92) {
        base *= (1.0 - diameter) * 12.5;
    }
    p.k = base / ((w + h) * 0.5);
    p.offset = diameter * 20.0 + 1.0;
    coordinates(r, g, b, p.colour);
    return p;
}

inline ImagePtr parameterImage(const std::vector<Point>& points) {
    Flat<lumo::imaging::PfRGBA32F> flat(8, 64);
    for (size_t i = 0; i < points.size(); ++i) {
        const Point& p = points[i];
        const int y = int(i);
        flat.at(0, y, 0) = float(p.strength);
        flat.at(0, y, 1) = float(p.contrast);
        flat.at(0, y, 2) = float(p.saturation);
        flat.at(0, y, 3) = float(p.strengthFactor);
        flat.at(1, y, 0) = float(p.level);
        flat.at(2, y, 0) = p.activated;
        flat.at(2, y, 1) = p.inked;
        flat.at(3, y, 0) = float(p.x);
        flat.at(3, y, 1) = float(p.y);
        flat.at(3, y, 2) = float(p.k);
        flat.at(3, y, 3) = float(p.offset);
        for (int c = 0; c < 3; ++c) {
            flat.at(4, y, c) = float(p.colour[c]);
        }
    }
    return toImage<lumo::imaging::PfRGBA32F>(flat, 8);
}

inline bool active(const Point& p) {
    return !(p.activated == 0.0f);
}

// The weight of `p` at (x, y) for the colour coordinates `f`, the colour differences scaled by
// `factors`.
inline double weight(const Point& p, double x, double y, const double f[3],
                     const double (&factors)[3] = kFilmColourFactors) {
    const double X =
        factors[0] * std::fabs(f[0] - p.colour[0]) + factors[1] * std::fabs(f[1] - p.colour[1]) +
        factors[2] * std::fabs(f[2] - p.colour[2]) + p.k * std::hypot(p.x - x, p.y - y) + p.offset;
    return 1.0 / (X * X * X);
}

}  // namespace cptest
}  // namespace sorrel
}  // namespace lumo

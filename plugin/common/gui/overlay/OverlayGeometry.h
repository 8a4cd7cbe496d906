/*
 * Small vector helpers shared by overlay code, with conversions between double and single
 * precision.
 */
#pragma once

#include <cmath>

#include "common/libs/stdlib/math/GenVec.h"

namespace lumo::plugin_common::overlay_geometry {

using Vec = math::GenVec<double, 2>;
using Vecf = math::GenVec<float, 2>;

// Argument-dependent lookup searches the namespace of GenVec, not this one, so users need a using
// directive.
inline Vec operator*(const Vec& v, double s) {
    return Vec(v.x * s, v.y * s);
}
inline double length(const Vec& v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
// v / |v|; a zero vector stays zero.
inline Vec normalized(const Vec& v) {
    const double l = length(v);
    // The test avoids dividing zero by zero.
    return l > 0.0 ? Vec(v.x / l, v.y / l) : v;
}
inline Vec absolute(const Vec& v) {
    return Vec(std::fabs(v.x), std::fabs(v.y));
}
inline Vec toDouble(const Vecf& v) {
    return Vec(v.x, v.y);
}
inline Vecf toFloat(const Vec& v) {
    return Vecf(static_cast<float>(v.x), static_cast<float>(v.y));
}

}  // namespace lumo::plugin_common::overlay_geometry

#pragma once

#include <cmath>

#include "common/libs/stdlib/math/GenRect.h"
#include "filtering/FilterData.h"

namespace lumo {
namespace filtering {

// The pinch's radial map in coordinates centred on the image and normalised to its shorter
// side (which runs from -1 to 1): an output position at radius r reads the source at radius
// r P(r) e on the same ray, with P(r) = a r^3 + b r^2 + c r + d and one factor e per colour
// channel.
struct PinchCoefficients {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float e[3] = {1.0f, 1.0f, 1.0f};
};

// The normalisation of one image size: m is the shorter side, inv its inverse and (hx, hy) the
// centred position of the bottom-right corner.
struct PinchFrame {
    float m;
    float inv;
    float hx;
    float hy;

    explicit PinchFrame(const lumo::math::Vec2i& size);

    // The source position, in pixels, of ray position (qx, qy) under channel factor e.
    void sourceOf(float qx, float qy, float e, float& sx, float& sy) const {
        sx = ((qx * e + hx) * 0.5f) * m;
        sy = ((qy * e + hy) * 0.5f) * m;
    }
    // The centred position of pixel position (x, y).
    float centredX(float x) const { return (x * 2.0f) * inv - hx; }
    float centredY(float y) const { return (y * 2.0f) * inv - hy; }
};

// Moves centred position (px, py) along its ray to radius r P(r), into (qx, qy), before the
// channel factor. Returns false at the centre, which stays where it is and takes no factor.
inline bool pinchRay(const PinchCoefficients& k, float px, float py, float& qx, float& qy) {
    const float r = std::sqrt(py * py + px * px);
    if (r == 0.0f) {
        qx = px;
        qy = py;
        return false;
    }
    const float t = (((r * k.a + k.b) * r + k.c) * r + k.d) * r;
    qx = (px / r) * t;
    qy = (py / r) * t;
    return true;
}

// The coefficients of the current parameters, each limited to its declared range, for an
// image whose corner lies at (hx, hy).
PinchCoefficients computePinchCoefficients(const FilterData& data, float hx, float hy);

// The source pixels that output rectangle `outputRect` of an image of `size` reads: the map's
// bounding box over the rectangle's border, widened where the map folds over the rectangle's
// radii, grown by one pixel and clipped to the image. Where that leaves nothing, the nearest
// edge pixels of the source, so that every tap clamps onto the edge.
lumo::math::Recti pinchSourceRect(const PinchCoefficients& k, const lumo::math::Vec2i& size,
                                  const lumo::math::Recti& outputRect);

}  // namespace filtering
}  // namespace lumo

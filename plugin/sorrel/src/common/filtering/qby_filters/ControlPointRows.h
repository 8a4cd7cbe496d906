#pragma once

#include <cmath>
#include <cstdint>

#include "common/libs/stdlib/math/GenRect.h"

namespace lumo {
namespace sorrel {

// The control-point parameter image: 8 by 64 RGBA float pixels, row i for the i-th control
// point of a set-up filter in ascending handle id. Column 0 and 1 belong to the set-up filter
// that wrote the row; the others are shared by every consumer.
struct ControlPointRows {
    static constexpr int kWidth = 8;
    static constexpr int kMaxRows = 64;
    // ("activated", "inking", 0, 0)
    static constexpr int kStateColumn = 2;
    // (centre x and y in pixels, distance factor, offset)
    static constexpr int kPlaceColumn = 3;
    // (c0, c1, c2) of the colour sampled around the centre
    static constexpr int kColourColumn = 4;

    static lumo::math::Vec2i size() { return lumo::math::Vec2i(kWidth, kMaxRows); }
};

// The three linear rows that turn a colour normalised to 0 .. 1 into the coordinates in which
// control points compare colours.
inline void controlPointColourCoordinates(float r, float g, float b, float out[3]) {
    out[0] = 1.4691f * r + 0.63115f * g + 0.3348f * b;
    out[1] = 0.0f * r - 0.6856f * g - 4.2318f * b;
    out[2] = 0.0f * r - 2.1159f * g - 0.7152f * b;
}

// The factors of the three colour-coordinate differences in a point's distance: the film
// product's, and the colour-effects product's.
inline constexpr double kFilmColourFactors[3] = {156.0, 208.0, 208.0};
inline constexpr double kEffectColourFactors[3] = {120.0, 160.0, 160.0};

// One active row, as a consumer reads it out of the parameter image.
struct ControlPointRow {
    float cx = 0.0f;
    float cy = 0.0f;
    float k = 0.0f;
    float offset = 1.0f;
    float colour[3] = {0.0f, 0.0f, 0.0f};

    // Reads columns 3 and 4 of a row (`pixels` points at its first sample).
    static ControlPointRow fromRow(const float* pixels) {
        ControlPointRow row;
        const float* place = pixels + 4 * ControlPointRows::kPlaceColumn;
        const float* colour = pixels + 4 * ControlPointRows::kColourColumn;
        row.cx = place[0];
        row.cy = place[1];
        row.k = place[2];
        row.offset = place[3];
        for (int c = 0; c < 3; ++c) {
            row.colour[c] = colour[c];
        }
        return row;
    }

    // The weight of the point for the pixel at (x, y) whose colour coordinates are `x3`: the
    // colour distance's products (by `factors`) are summed in double precision, the rest in
    // single.
    float weight(float x, float y, const float x3[3],
                 const double (&factors)[3] = kFilmColourFactors) const {
        const double d0 = factors[0] * double(std::fabs(x3[0] - colour[0]));
        const double d1 = factors[1] * double(std::fabs(x3[1] - colour[1]));
        const double d2 = factors[2] * double(std::fabs(x3[2] - colour[2]));
        const float colourTerm = float(d0 + d1 + d2);
        const float dx = cx - x;
        const float dy = cy - y;
        const float X = colourTerm + k * std::sqrt(dx * dx + dy * dy) + offset;
        return 1.0f / (X * X * X);
    }
};

// Whether a row's "activated" sample lets it take part: anything but 0, a NaN included.
inline bool controlPointRowActive(const float* pixels) {
    return !(pixels[4 * ControlPointRows::kStateColumn] == 0.0f);
}

}  // namespace sorrel
}  // namespace lumo

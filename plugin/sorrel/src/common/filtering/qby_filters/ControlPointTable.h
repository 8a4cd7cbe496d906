#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/math/GenRect.h"
#include "imaging/TileRequestExecutor.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/ControlPointRows.h"

namespace lumo {
namespace sorrel {

// One active control point as a per-pixel kernel uses it.
struct ControlPointEntry {
    ControlPointRow row;
    // Channel 0 of column 0 (the texture sampler's "strength").
    float strength = 0.0f;
    bool inked = false;
};

// The active rows among the first `count` rows of the control-point parameter image, in row
// order. `grid` and `rect` are the task's tiles and rectangle of that source (read as RGBA
// float); `count` is held to 0 .. 64 and to the rows the rectangle has, a NaN reads 0.
std::vector<ControlPointEntry> readControlPoints(const lumo::imaging::TileArray& grid,
                                                 const lumo::math::Recti& rect, float count);

// The colour coordinates of a denoised RGB 16-bit pixel.
inline void denoisedCoordinates(const uint16_t* rgb, float out[3]) {
    controlPointColourCoordinates(float(rgb[0]) / 65535.0f, float(rgb[1]) / 65535.0f,
                                  float(rgb[2]) / 65535.0f, out);
}

}  // namespace sorrel
}  // namespace lumo

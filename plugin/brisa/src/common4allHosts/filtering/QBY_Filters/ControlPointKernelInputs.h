#pragma once

#include <vector>

#include "filtering/Filter.h"
#include "filtering/FilterData.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/ControlPointTable.h"

namespace lumo {
namespace brisa {

// The weight the base point has beside the control points: that of a point at distance 100.
constexpr float kBaseWeight = 0.000001f;

// Whether a kernel got its `count` sources, the first one present; asserts when not.
bool hasSources(const std::vector<lumo::filtering::ImagePtr>& sources, size_t count);

// Declares the control-point kernels' "handleCount" (0 to 64) and "baseFill" (default 1).
void declareCountAndBaseFill(lumo::filtering::FilterData& data);

// The active control points of a tile's parameter image, "handleCount" read once; a strength
// that is not a number counts as 0, so no blend weight derived from it is one.
std::vector<lumo::sorrel::ControlPointEntry> tileControlPoints(
    const lumo::filtering::FilterData& data, const lumo::imaging::TileArray& grid,
    const lumo::math::Recti& rect);

}  // namespace brisa
}  // namespace lumo

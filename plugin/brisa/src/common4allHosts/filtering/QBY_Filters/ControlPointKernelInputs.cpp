/*
 * Small helpers for control-point kernels: a check of the sources, the declaration of shared
 * parameters, and the reading of a tile's points with strengths that are not numbers replaced.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ControlPointKernelInputs.h"

#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "filters/ClampedParameter.h"

namespace lumo {
namespace brisa {

using String = lumo::filtering::FilterData::String;

bool hasSources(const std::vector<lumo::filtering::ImagePtr>& sources, size_t count) {
    // The size is compared first, so sources[0] is read only when the count matches; count must be
    // at least 1. Later sources are not tested for null.
    if (sources.size() != count || !sources[0]) {
        LUMO_FAIL("sources.size() == count");
        return false;
    }
    return true;
}

void declareCountAndBaseFill(lumo::filtering::FilterData& data) {
    const float zero = 0.0f;
    const float one = 1.0f;
    const float top = 64.0f;
    // The three pointers are the default, the minimum and the maximum.
    data.addParameter(String("baseFill"), 1, &one, &zero, &one);
    data.addParameter(String("handleCount"), 1, &zero, &zero, &top);
}

std::vector<lumo::sorrel::ControlPointEntry> tileControlPoints(
    const lumo::filtering::FilterData& data, const lumo::imaging::TileArray& grid,
    const lumo::math::Recti& rect) {
    std::vector<lumo::sorrel::ControlPointEntry> points = lumo::sorrel::readControlPoints(
        grid, rect, lumo::filtering::clampedParameter(data, String("handleCount")));
    for (lumo::sorrel::ControlPointEntry& point : points) {
        if (std::isnan(point.strength)) {
            point.strength = 0.0f;
        }
    }
    return points;
}

}  // namespace brisa
}  // namespace lumo

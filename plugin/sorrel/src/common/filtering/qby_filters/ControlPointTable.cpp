/*
 * Reads the control-point parameter image back into a compact list for per-pixel kernels, leaving
 * out rows that are not activated.
 */
#include "plugin/sorrel/src/common/filtering/qby_filters/ControlPointTable.h"

#include <algorithm>

#include "filtering/TypedTiles.h"

namespace lumo {
namespace sorrel {

std::vector<ControlPointEntry> readControlPoints(const lumo::imaging::TileArray& grid,
                                                 const lumo::math::Recti& rect, float count) {
    std::vector<ControlPointEntry> entries;
    // A count of 70 gives 64 rows and 2.5 gives 2; a NaN fails the comparison and gives 0.
    const int rows = std::min({count > 0.0f ? int(std::min(count, 64.0f)) : 0, rect.height(),
                               ControlPointRows::kMaxRows});
    if (rows <= 0 || rect.width() < ControlPointRows::kWidth) {
        return entries;
    }
    const lumo::imaging::RowReader<float, 4> reader(
        lumo::filtering::typedGrid<lumo::imaging::PfRGBA32F>(grid), rect);
    std::vector<float> buffer(4 * ControlPointRows::kWidth);
    for (int j = 0; j < rows; ++j) {
        const float* pixels = reader.row(j, 0, ControlPointRows::kWidth, buffer.data());
        if (!controlPointRowActive(pixels)) {
            // Skipped rows leave no gap, so an entry's index can be lower than its row number.
            continue;
        }
        ControlPointEntry entry;
        entry.row = ControlPointRow::fromRow(pixels);
        entry.strength = pixels[0];
        // A NaN differs from 0 and so counts as inked.
        entry.inked = pixels[4 * ControlPointRows::kStateColumn + 1] != 0.0f;
        entries.push_back(entry);
    }
    return entries;
}

}  // namespace sorrel
}  // namespace lumo

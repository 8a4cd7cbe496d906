#pragma once

#include <algorithm>

#include "filtering/KernelTask.h"
#include "filtering/TypedTiles.h"

namespace lumo {
namespace filtering {

// The rows of a point operation's tile: `row(y, width, samples)` is called for each row y of
// the result tile that the first source's input rectangle covers, with that row's samples in
// the format PF.
template <lumo::imaging::RawPixelFormat PF, class Row>
void forEachInputRow(const KernelTile& tile, const Row& row) {
    using T = SampleOf<PF>;
    constexpr int N = kChannelsOf<PF>;
    const lumo::math::Recti& inputRect = tile.inputRects[0];
    const int width = std::min(tile.result->width(), inputRect.width());
    const int height = std::min(tile.result->height(), inputRect.height());
    if (width <= 0 || height <= 0) {
        return;
    }
    const lumo::imaging::RowReader<T, N> in(typedGrid<PF>(tile.grids[0]), inputRect);
    lumo::imaging::RowBuffers<T, N> buffer(1, width);
    for (int y = 0; y < height; ++y) {
        row(y, width, in.row(y, 0, width, buffer[0]));
    }
}

}  // namespace filtering
}  // namespace lumo

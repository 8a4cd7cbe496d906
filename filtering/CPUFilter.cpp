/*
 * Adapts filters that work on dense tile grids to an interface that deals in tile maps. For
 * planning, inputTiles asks the subclass for one rectangle per source and collects the tiles it
 * touches. For computing, computeTile turns each source's map into a grid and passes the grids on
 * to compute.
 */
#include "filtering/CPUFilter.h"

#include <climits>

#include "common/libs/stdlib/debug/Log.h"
#include "imaging/Image.h"

namespace lumo {
namespace filtering {

using lumo::math::Recti;
using lumo::math::Vec2i;

lumo::imaging::TileArray inputGrid(const InputTileMap& tiles) {
    // Without this return the starting values below would give a meaningless grid size.
    if (tiles.empty()) {
        return lumo::imaging::TileArray(0, 0);
    }
    Vec2i first(INT_MAX, INT_MAX);
    Vec2i last(0, 0);
    for (const auto& entry : tiles) {
        first.x = std::min(first.x, entry.first.x);
        first.y = std::min(first.y, entry.first.y);
        last.x = std::max(last.x, entry.first.x);
        last.y = std::max(last.y, entry.first.y);
    }
    // The grid spans the bounding box of the coordinates. Tiles (3, 1) and (4, 2) make a 2 by 2
    // grid with cells (0, 0) and (1, 1) filled; the other two stay empty.
    lumo::imaging::TileArray grid(uint64_t(last.x + 1 - first.x), uint64_t(last.y + 1 - first.y));
    for (const auto& entry : tiles) {
        const Vec2i cell = entry.first - first;
        LUMO_ASSERT(!grid(cell.x, cell.y));
        grid(cell.x, cell.y) = entry.second;
    }
    return grid;
}

Recti CPUFilter::ImageSource::inputTiles(const FilterDataPtr& data,
                                         const std::vector<Vec2i>& sourceSizes, uint32_t index,
                                         const Recti& outputRect,
                                         lumo::imaging::TileCoordinateSet& tiles) {
    Recti rect = inputRect(data, sourceSizes, index, outputRect);
    const Recti bounds(sourceSizes[index]);
    LUMO_ASSERT((rect & bounds) == rect);
    // The clipped rectangle is both what selects the tiles and what the caller gets back.
    rect = rect & bounds;
    if (!rect.empty()) {
        std::vector<ImagePtr> images;
        appendInputImages(images);
        images[index]->tileLayout().tilesInRect(rect, tiles, true);
    }
    return rect;
}

void CPUFilter::Task::computeTile(const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result,
                                  const std::vector<InputTileMap>& inputs,
                                  const FilterDataPtr& data,
                                  const PreprocessDataPtr& preprocessData,
                                  const std::vector<Recti>& inputRects,
                                  const std::vector<Vec2i>& inputOrigins) {
    std::vector<lumo::imaging::TileArray> grids;
    grids.reserve(inputs.size());
    for (const InputTileMap& tiles : inputs) {
        // A source without tiles still adds its empty grid, so grids, inputRects and inputOrigins
        // share one index.
        grids.push_back(inputGrid(tiles));
    }
    compute(result, grids, data, preprocessData, inputRects, inputOrigins);
}

}  // namespace filtering
}  // namespace lumo

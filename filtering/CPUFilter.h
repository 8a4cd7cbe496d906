#pragma once

#include <vector>

#include "filtering/GenericCPUFilter.h"

namespace lumo {
namespace filtering {

// A CPU filter whose tasks receive each source's tiles as a dense grid: cell (x, y) holds tile
// (first column + x, first row + y) of that source, cell (0, 0) lies at the source's input
// origin, and the input rectangle is given in the grid's pixel coordinates. The image source
// derives the tiles from one input rectangle per source.
class CPUFilter : public GenericCPUFilter {
public:
    class ImageSource;
    class Task;

    CPUFilter(uint64_t maxHandleCount, bool cacheTiles)
        : GenericCPUFilter(maxHandleCount, cacheTiles) {}
};

class CPUFilter::ImageSource : public GenericCPUFilter::ImageSource {
public:
    using GenericCPUFilter::ImageSource::ImageSource;

    lumo::math::Recti inputTiles(const FilterDataPtr& data,
                                 const std::vector<lumo::math::Vec2i>& sourceSizes, uint32_t index,
                                 const lumo::math::Recti& outputRect,
                                 lumo::imaging::TileCoordinateSet& tiles) override;
    // The rectangle of source `index` that `outputRect` needs; it is clipped to the source.
    virtual lumo::math::Recti inputRect(const FilterDataPtr& data,
                                        const std::vector<lumo::math::Vec2i>& sourceSizes,
                                        uint32_t index, const lumo::math::Recti& outputRect) = 0;
};

class CPUFilter::Task : public GenericCPUFilter::Task {
public:
    using GenericCPUFilter::Task::Task;

    void computeTile(const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result,
                     const std::vector<InputTileMap>& inputs, const FilterDataPtr& data,
                     const PreprocessDataPtr& preprocessData,
                     const std::vector<lumo::math::Recti>& inputRects,
                     const std::vector<lumo::math::Vec2i>& inputOrigins) override;
    // `grids` holds one grid per source; a source without tiles has a 0 by 0 grid.
    virtual void compute(const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result,
                         const std::vector<lumo::imaging::TileArray>& grids,
                         const FilterDataPtr& data, const PreprocessDataPtr& preprocessData,
                         const std::vector<lumo::math::Recti>& inputRects,
                         const std::vector<lumo::math::Vec2i>& inputOrigins) = 0;
};

// Turns a source's tile map into its dense grid.
lumo::imaging::TileArray inputGrid(const InputTileMap& tiles);

}  // namespace filtering
}  // namespace lumo

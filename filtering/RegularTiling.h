#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/TiledFilter.h"
#include "imaging/Image.h"

namespace lumo {
namespace filtering {

// The regular tiling of a tiled filter's image source: one sub-tile per tile of the source's own
// layout, reading from every used input the rectangle that `sourceRect` gives for it. GPU filters
// whose program needs its whole output tile in one pass (a look-up table, a gradient fix) take it
// in place of the kind's own tiling.
template <class KindSource>
class RegularTiling : public KindSource {
public:
    using KindSource::KindSource;

protected:
    void createTiling(const FilterDataPtr& data, const lumo::math::Vec2i& outputSize) override {
        this->startTiling(outputSize);
        const std::vector<lumo::math::Vec2i> sizes = this->sourceSizes();
        const Filter& filter = *this->filter()->unsafeGet();
        const imaging::TileLayout& layout = this->_layout;
        for (int row = 0; row < layout.tileCount.y; ++row) {
            for (int column = 0; column < layout.tileCount.x; ++column) {
                const lumo::math::Recti tile = layout.tileRect(column, row);
                const lumo::math::Recti rect = tile & lumo::math::Recti(outputSize);
                LUMO_ASSERT(!rect.empty());
                if (rect.empty()) {
                    continue;
                }
                typename TiledFilter::ImageSource::SubTile subTile;
                subTile.info.dstRect = rect - tile.mins;
                subTile.info.tileOrigin = tile.mins;
                subTile.info.owner = this;
                for (uint32_t i = 0; i < this->_sources.size(); ++i) {
                    TiledFilter::TaskInfo::SourceTile source;
                    source.used = filter.usesSource(data, sizes, i);
                    source.img = source.used ? this->_sources[i].img : ImagePtr();
                    source.tile = this->sourceRect(data, sizes, i, rect);
                    subTile.info.sources.push_back(source);
                }
                this->_tiles(uint64_t(column), uint64_t(row)).subTiles.push_back(subTile);
            }
        }
    }
};

}  // namespace filtering
}  // namespace lumo

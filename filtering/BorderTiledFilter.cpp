/*
 * Divides the output into patches that each read one source rectangle, and files them under the
 * output tiles they cover. createTiling starts the tiling, then adds tile interiors, bands along
 * the boundaries and finally corners, so that shapes of different kinds do not overlap. addPatch
 * cuts each patch along the output's own grid, which may differ from the input grid. A subclass
 * sets the margin through border, from which the other rectangles follow.
 */
#include "filtering/BorderTiledFilter.h"

#include <algorithm>

#include "common/libs/stdlib/debug/Report.h"
#include "imaging/Image.h"

namespace lumo {
namespace filtering {

using imaging::TileLayout;
using lumo::math::Recti;
using lumo::math::Vec2i;

BorderTiledFilter::~BorderTiledFilter() = default;

// With no border the two rectangle functions below return their input, and createTiling adds the
// interior patches alone.
Vec2i BorderTiledFilter::ImageSource::border(const FilterDataPtr&) {
    return Vec2i(0, 0);
}

Recti BorderTiledFilter::ImageSource::computableRect(const FilterDataPtr& data,
                                                     const std::vector<Vec2i>&, uint32_t,
                                                     const Recti& rect) {
    const Vec2i b = border(data);
    return Recti(rect.mins + b, rect.maxs - b);
}

Recti BorderTiledFilter::ImageSource::sourceRect(const FilterDataPtr& data,
                                                 const std::vector<Vec2i>&, uint32_t,
                                                 const Recti& rect) {
    const Vec2i b = border(data);
    return Recti(rect.mins - b, rect.maxs + b);
}

void BorderTiledFilter::ImageSource::createTiling(const FilterDataPtr& data,
                                                  const Vec2i& outputSize) {
    startTiling(outputSize);
    const Recti bounds(outputSize);
    if (_sources.empty()) {
        LUMO_FAIL("!_sources.empty()");
        return;
    }

    const std::vector<Vec2i> sizes = sourceSizes();
    const TileLayout& grid = _sources[0].layout;
    const Vec2i tiles = grid.tileCount;
    for (int y = 0; y < tiles.y; ++y) {
        for (int x = 0; x < tiles.x; ++x) {
            const Recti tile = grid.tileRect(x, y);
            // The source is the whole tile, so an interior patch needs no neighbour. With tiles
            // 256 wide and a border of 2, the first column's interior runs from 2 to 254.
            addPatch(data, tile, computableRect(data, sizes, 0, tile) & bounds, sizes);
        }
    }

    const Vec2i b = border(data);
    // Clips the output before growing it into a source. At the left image edge a band from -2 to 2
    // becomes 0 to 2 and, with a border of 2, reads from -2 to 4.
    auto band = [&](const Recti& rect) {
        const Recti output = rect & bounds;
        if (!output.empty()) {
            addPatch(data, sourceRect(data, sizes, 0, output), output, sizes);
        }
    };
    if (b.x > 0) {
        for (int y = 0; y < tiles.y; ++y) {
            // Each band straddles a tile's right edge, so column -1 stands for the left edge of
            // the image. The band is shortened by b.y at both ends, which leaves the crossings to
            // the corner pass.
            for (int c = -1; c < tiles.x; ++c) {
                const Recti t = grid.tileRect(c, y);
                band(Recti(Vec2i(t.maxs.x - b.x, t.mins.y + b.y),
                           Vec2i(t.maxs.x + b.x, t.maxs.y - b.y)));
            }
        }
    }
    if (b.y > 0) {
        for (int r = -1; r < tiles.y; ++r) {
            for (int x = 0; x < tiles.x; ++x) {
                const Recti t = grid.tileRect(x, r);
                band(Recti(Vec2i(t.mins.x + b.x, t.maxs.y - b.y),
                           Vec2i(t.maxs.x - b.x, t.maxs.y + b.y)));
            }
        }
    }
    // Corners exist only if both borders do: with one of them zero, the bands of the other
    // direction already span the full tile.
    if (b.x > 0 && b.y > 0) {
        for (int r = -1; r < tiles.y; ++r) {
            for (int c = -1; c < tiles.x; ++c) {
                const Recti t = grid.tileRect(c, r);
                band(Recti(t.maxs - b, t.maxs + b));
            }
        }
    }
}

void BorderTiledFilter::ImageSource::addPatch(const FilterDataPtr& data, const Recti& source,
                                              const Recti& output,
                                              const std::vector<Vec2i>& sizes) {
    // An interior vanishes when the border takes up the tile. The division below also counts on a
    // last pixel at maxs - 1.
    if (output.empty()) {
        return;
    }
    const Vec2i tileSize = _layout.tileSize;
    const Vec2i start(output.mins.x / tileSize.x, output.mins.y / tileSize.y);
    // maxs is exclusive, hence the minus one. With tiles of 256, an output from 254 to 258 covers
    // tiles 0 and 1, while one ending at 256 stays within tile 0.
    const Vec2i end((output.maxs.x - 1) / tileSize.x + 1, (output.maxs.y - 1) / tileSize.y + 1);
    LUMO_ASSERT(start.x >= 0 && start.y >= 0);
    LUMO_ASSERT(end.x <= _layout.tileCount.x && end.y <= _layout.tileCount.y);
    const Filter& filter = *this->filter()->unsafeGet();
    for (int y = std::max(start.y, 0); y < std::min(end.y, _layout.tileCount.y); ++y) {
        for (int x = std::max(start.x, 0); x < std::min(end.x, _layout.tileCount.x); ++x) {
            const Recti tile = _layout.tileRect(x, y);
            SubTile subTile;
            // Relative to the output tile: the part from 256 to 258 becomes 0 to 2 in tile 1.
            subTile.info.dstRect = (output & tile) - tile.mins;
            if (subTile.info.dstRect.empty()) {
                continue;
            }
            for (uint32_t j = 0; j < _sources.size(); ++j) {
                TaskInfo::SourceTile read;
                // An unused source still gets an entry, with a null image, so that positions in
                // the list match those in _sources.
                read.used = filter.usesSource(data, sizes, j);
                read.img = read.used ? _sources[j].img : ImagePtr();
                read.tile = source;
                subTile.info.sources.push_back(read);
            }
            subTile.info.tileOrigin = tile.mins;
            subTile.info.owner = this;
            _tiles(uint64_t(x), uint64_t(y)).subTiles.push_back(subTile);
        }
    }
}

}  // namespace filtering
}  // namespace lumo

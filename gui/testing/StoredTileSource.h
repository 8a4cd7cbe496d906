#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <utility>

#include "imaging/ImageSource.h"
#include "imaging/ImageTile.h"

namespace lumo::gui::testing {

// A source that answers only the tiles put into it, each with the version it was "computed"
// at; `invalidate` raises the source's version as usual. A tile request "computes" a missing
// tile by storing one of `computedValue` at the current version, after running `computeHook`
// (to hold, count or fail the computation) when one is set.
class StoredTileSource : public imaging::ImageSource {
public:
    using Tile = util::SharedPtr<const imaging::ImageTile>;

    static util::SharedPtr<StoredTileSource> create(const math::Vec2i& size, int tileSize) {
        auto* source = new StoredTileSource(size, tileSize);
        return source->selfRef().static_cast_to<StoredTileSource>();
    }

    // A tile of one colour at `version` (the current one when negative).
    void store(int column, int row, uint8_t value, int64_t version = -1) {
        const math::Recti r = _layout.tileRect(column, row);
        auto tile =
            imaging::ImageTile::create(r.size(), imaging::PfRGBA8, imaging::DrawParameters());
        auto data = imaging::ImageData<uint8_t, 4>::create(r.width(), r.height());
        for (int y = 0; y < r.height(); ++y) {
            for (int x = 0; x < r.width(); ++x) {
                uint8_t* p = data->pixel(x, y);
                p[0] = p[1] = p[2] = value;
                p[3] = 255;
            }
        }
        tile->setDataRGBA8(data);
        std::lock_guard<std::mutex> lock(_mutex);
        _tiles[{column, row}] = {Tile(tile), version < 0 ? this->version() : uint64_t(version)};
    }
    void drop(int column, int row) {
        std::lock_guard<std::mutex> lock(_mutex);
        _tiles.erase({column, row});
    }

    imaging::TileLayout tileLayout() const override { return _layout; }
    void getTiles(imaging::TileArray& tiles, const imaging::TileCoordinateSet& coordinates, bool,
                  imaging::VersionArray* versions, const imaging::HandleCallback&) override {
        const math::Vec2i count = _layout.tileCount;
        tiles = imaging::TileArray(count.x, count.y);
        if (versions) {
            *versions = imaging::VersionArray(count.x, count.y);
        }
        std::lock_guard<std::mutex> lock(_mutex);
        for (const math::Vec2i& at : coordinates) {
            const auto found = _tiles.find({at.x, at.y});
            if (found == _tiles.end() || at.x < 0 || at.y < 0 || at.x >= count.x ||
                at.y >= count.y) {
                continue;
            }
            tiles(at.x, at.y) = found->second.first;
            if (versions) {
                (*versions)(at.x, at.y) = found->second.second;
            }
        }
    }
    // Called by the tile jobs: the computation of one tile.
    Tile storedTile(int column, int row) override {
        if (computeHook) {
            computeHook(column, row);
        }
        const uint64_t now = version();
        {
            std::lock_guard<std::mutex> lock(_mutex);
            const auto found = _tiles.find({column, row});
            if (found != _tiles.end() && found->second.second == now) {
                return found->second.first;
            }
        }
        store(column, row, computedValue, int64_t(now));
        std::lock_guard<std::mutex> lock(_mutex);
        return _tiles[{column, row}].first;
    }
    bool cachesTiles() const override { return false; }

    std::function<void(int, int)> computeHook;
    uint8_t computedValue = 200;

private:
    StoredTileSource(const math::Vec2i& size, int tileSize)
        : ImageSource(size, imaging::PfRGBA8),
          _layout(size, math::Vec2i(tileSize, tileSize), math::Vec2i(0, 0), size) {}

    imaging::TileLayout _layout;
    std::mutex _mutex;
    std::map<std::pair<int, int>, std::pair<Tile, uint64_t>> _tiles;
};

}  // namespace lumo::gui::testing

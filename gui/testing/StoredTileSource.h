#pragma once

#include <map>
#include <utility>

#include "imaging/ImageSource.h"
#include "imaging/ImageTile.h"

namespace lumo::gui::testing {

// A source that computes nothing and answers only the tiles put into it, each with the version
// it was "computed" at; `invalidate` raises the source's version as usual.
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
        _tiles[{column, row}] = {Tile(tile), version < 0 ? this->version() : uint64_t(version)};
    }
    void drop(int column, int row) { _tiles.erase({column, row}); }

    imaging::TileLayout tileLayout() const override { return _layout; }
    void getTiles(imaging::TileArray& tiles, const imaging::TileCoordinateSet& coordinates, bool,
                  imaging::VersionArray* versions, const imaging::HandleCallback&) override {
        const math::Vec2i count = _layout.tileCount;
        tiles = imaging::TileArray(count.x, count.y);
        if (versions) {
            *versions = imaging::VersionArray(count.x, count.y);
        }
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
    Tile storedTile(int column, int row) override {
        const auto found = _tiles.find({column, row});
        return found == _tiles.end() ? Tile() : found->second.first;
    }
    bool cachesTiles() const override { return false; }

private:
    StoredTileSource(const math::Vec2i& size, int tileSize)
        : ImageSource(size, imaging::PfRGBA8),
          _layout(size, math::Vec2i(tileSize, tileSize), math::Vec2i(0, 0), size) {}

    imaging::TileLayout _layout;
    std::map<std::pair<int, int>, std::pair<Tile, uint64_t>> _tiles;
};

}  // namespace lumo::gui::testing

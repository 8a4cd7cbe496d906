/*
 * Joins framework image buffers and lbase tiles without copying where possible. Fetching puts a
 * framework buffer into a holder and describes its memory with a view tile, singly or as a grid;
 * in the other direction, a locked tile is wrapped as a framework buffer when its memory layout
 * allows. Copying an image goes through such views too, writing them one after another into a
 * newly created tile. Tiles and wrapped buffers hold bare addresses, so holders, buffers and locks
 * must last as long as they are used.
 */
#include "lbase/lbase2stdlibWrapper/DataTiles.h"

#include <new>

#include "imaging/TileLayout.h"
#include "lbase/lbCopy.h"

namespace lumo::lbwrap {

namespace {

using imaging::RawImageStorage;

// withFormat turns the runtime format into a compile-time tag, so that the lambda can name the
// typed slot and accessor. It returns false, without a buffer fetched, when the format is not in
// its table.
template <typename Tile>
lbError fetchDataTile(const Tile& tile, TileDataHolder& holder, lbTile& out, int32_t x, int32_t y,
                      RawPixelFormat format) {
    // The constness of the tile's type chooses the accessor at compile time; a const tile never
    // reaches the write path.
    constexpr bool reading = std::is_const_v<typename Tile::element_type>;
    format = servedFormat(format == 0 ? tile->pixelFormat() : format);
    const bool served = withFormat(format, [&](auto tag) {
        constexpr RawPixelFormat PF = decltype(tag)::value;
        if constexpr (reading) {
            // The slot is a reference into the holder, so the assignment stores the buffer there
            // and it survives this function; the tile made from it records only the address.
            auto& slot = std::get<ConstPtr<DataOf<PF>>>(holder.readSlots);
            slot = tile->template getStorage<RawImageStorage>()->template getData<PF>();
            createTileForImageData(slot, out, x, y);
        } else {
            auto& slot = std::get<MutablePtr<DataOf<PF>>>(holder.writeSlots);
            slot = tile->template getTargetStorage<RawImageStorage>()
                       ->template lockedGetDataTarget<PF>();
            createTileForImageData(slot, out, x, y);
        }
    });
    if (!served) {
        failedAssertion(reading ? 1133 : 1207, "0");
        return LB_ERROR_UNSUPPORTED_FORMAT;
    }
    return LB_ERROR_NONE;
}

// Takes the tile size from the first grid entry, which is why that entry is tested before anything
// else is read. Positions are multiples of it: with the rectangle at x 100 and tiles 64 wide,
// column 2 starts at 228. The column and row counts are limited so that they fit the set's 32-bit
// fields.
template <typename Tile>
lbError fetchDataTileSet(const lbRect& rect, const container::Array2D<Tile>& tiles,
                         std::list<TileDataHolder>& holders, lbTileSet** out) {
    const int64_t columns = int64_t(tiles.columns());
    const int64_t rows = int64_t(tiles.rows());
    if (columns <= 0 || rows <= 0 || columns * rows > INT32_MAX || !tiles(0, 0)) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    const int32_t tileWidth = tiles(0, 0)->width();
    const int32_t tileHeight = tiles(0, 0)->height();
    lbTileSet* set = new (std::nothrow) lbTileSet;
    if (!set) {
        return LB_ERROR_OUT_OF_MEMORY;
    }
    lbResetTileSet(set);
    set->rect = rect;
    set->columns = int32_t(columns);
    set->rows = int32_t(rows);
    // Placed from the rectangle's corner on a regular grid, so that lookups by position work.
    set->kind = LB_TILESET_REGULAR;
    set->tiles = lbAllocTileArray(columns * rows);
    if (!set->tiles) {
        delete set;
        return LB_ERROR_OUT_OF_MEMORY;
    }
    for (int64_t r = 0; r < rows; ++r) {
        for (int64_t c = 0; c < columns; ++c) {
            TileDataHolder holder;
            const Tile& tile = tiles(uint64_t(c), uint64_t(r));
            // A null entry anywhere in the grid ends the whole set with an error. The format is
            // fixed to RGB float for each tile, whatever its own format is.
            const lbError rc =
                tile ? fetchDataTile(tile, holder, set->tiles[r * columns + c],
                                     int32_t(rect.x + c * tileWidth),
                                     int32_t(rect.y + r * tileHeight), imaging::PfRGB32F)
                     : LB_ERROR_NULL_ARGUMENT;
            if (rc != LB_ERROR_NONE) {
                // The tiles here are views that own no memory, so freeing the array and the record
                // is enough. Holders appended for earlier tiles stay in the caller's list.
                lbFreeTileArray(set->tiles);
                delete set;
                return rc;
            }
            // The list gets a copy of the holder. Its pointers share the same buffers, so the
            // addresses already written into the tile remain valid when the local one goes.
            holders.push_back(holder);
        }
    }
    set->sampleType = LB_SAMPLE_FLOAT32;
    set->channelDetails = LB_CHANNELS_RGB;
    *out = set;
    return LB_ERROR_NONE;
}

// Accepts only memory a framework buffer can describe: locked, N tightly packed channels of type
// T, rows running forward by a whole number of samples. For three floats the pixel stride must be
// 12. Planar layouts of several channels and mirrored tiles are therefore turned down. Only the
// channel count is compared, so BGR is accepted like RGB.
template <typename T, int N>
void wrapLocked(const lbTile& tile, util::SharedPtr<imaging::ImageData<T, N>>& out) {
    if (!tile.data || lbGetChannelCount(tile.channelDetails) != N ||
        tile.sampleType != detail::sampleTypeOf<T>() ||
        tile.pixelStride != int32_t(N * sizeof(T)) || tile.rowStride <= 0 ||
        tile.rowStride % int32_t(sizeof(T)) != 0) {
        return;
    }
    // The buffer's stride counts samples, the tile's counts bytes: 800 bytes per row of floats
    // become 200.
    out = imaging::ImageData<T, N>::create(tile.rect.width, tile.rect.height,
                                           reinterpret_cast<T*>(tile.data),
                                           uint64_t(tile.rowStride) / sizeof(T), false);
}

}  // namespace

lbError createDataTile(const util::SharedPtr<const imaging::ImageTile>& tile,
                       TileDataHolder& holder, lbTile& out, int32_t x, int32_t y,
                       RawPixelFormat format) {
    return fetchDataTile(tile, holder, out, x, y, format);
}

lbError createDataTile(const util::SharedPtr<imaging::ImageTile>& tile, TileDataHolder& holder,
                       lbTile& out, int32_t x, int32_t y, RawPixelFormat format) {
    return fetchDataTile(tile, holder, out, x, y, format);
}

lbError createDataTileSet(
    const lbRect& rect, const container::Array2D<util::SharedPtr<const imaging::ImageTile>>& tiles,
    std::list<TileDataHolder>& holders, lbTileSet** out) {
    return fetchDataTileSet(rect, tiles, holders, out);
}

lbError createDataTileSet(const lbRect& rect,
                          const container::Array2D<util::SharedPtr<imaging::ImageTile>>& tiles,
                          std::list<TileDataHolder>& holders, lbTileSet** out) {
    return fetchDataTileSet(rect, tiles, holders, out);
}

// The type of out selects T and N. No result code is given, so a caller who needs to know whether
// the tile was wrapped should pass a null pointer and test it afterwards.
void createImageData(const lbTile& tile, util::SharedPtr<imaging::ImageData<float, 3>>& out) {
    wrapLocked(tile, out);
}
void createImageData(const lbTile& tile, util::SharedPtr<imaging::ImageData<float, 4>>& out) {
    wrapLocked(tile, out);
}
void createImageData(const lbTile& tile, util::SharedPtr<imaging::ImageData<uint8_t, 1>>& out) {
    wrapLocked(tile, out);
}
void createImageData(const lbTile& tile, util::SharedPtr<imaging::ImageData<uint8_t, 3>>& out) {
    wrapLocked(tile, out);
}
void createImageData(const lbTile& tile, util::SharedPtr<imaging::ImageData<uint8_t, 4>>& out) {
    wrapLocked(tile, out);
}

// Fetches each framework tile as RGBA float and copies it to its place in the target. The result
// is handed over only when all tiles are copied; after a failure the target is destroyed, but
// buffers already appended remain with the caller.
lbError copyImageToTile(const util::SharedPtr<imaging::Image>& image,
                        std::vector<util::SharedPtr<const imaging::ImageData<float, 4>>>& buffers,
                        lbTile** out) {
    const imaging::Vec2i size = image->size();
    const lbRect rect = {0, 0, size.x, size.y};
    lbTile* target = nullptr;
    lbError rc = lbCreateTile(&rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_RGBA, LB_BITMAP_INTERLEAVED,
                              &target, 32);
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    const imaging::TileLayout layout = image->tileLayout();
    // Positions are summed from actual tile sizes instead of multiplied from a nominal one, so
    // smaller tiles at the edges need no special case.
    int32_t y = 0;
    for (int32_t row = 0; row < layout.tileCount.y; ++row) {
        int32_t x = 0;
        int32_t rowHeight = 0;
        for (int32_t column = 0; column < layout.tileCount.x; ++column) {
            const util::SharedPtr<const imaging::ImageTile> tile =
                image->getTile(column, row, false);
            if (!tile) {
                lbDestroyTile(target);
                return LB_ERROR_NULL_ARGUMENT;
            }
            const ConstPtr<imaging::ImageData<float, 4>> data =
                tile->getStorage<RawImageStorage>()->getData<imaging::PfRGBA32F>();
            lbTile view;
            createTileForImageData(data, view, x, y);
            // The view holds only an address, so the buffer is also kept in the caller's list.
            buffers.push_back(data);
            rc = lbCopyTile2Tile(&view, nullptr, 0, 0, target);
            if (rc != LB_ERROR_NONE) {
                lbDestroyTile(target);
                return rc;
            }
            x += tile->width();
            // The last tile of the row decides how far down the next row starts, so the tiles of a
            // row must share one height.
            rowHeight = tile->height();
        }
        y += rowHeight;
    }
    *out = target;
    return LB_ERROR_NONE;
}

}  // namespace lumo::lbwrap

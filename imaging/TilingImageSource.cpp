/*
 * Serves an image from a grid of tiles held in memory, so a request is a lookup and computes
 * nothing. The grid comes either ready-made from the caller, in which case it is checked against
 * the image size first, or is cut here from one pixel buffer or one large tile. The cutting paths
 * share a helper that picks the tile size and sizes the grid; they then fill every cell before
 * handing the source out. Requests rely on the layout and the grid having the same number of
 * columns and rows, which both routes establish before any tile is served.
 */
#include "imaging/TilingImageSource.h"

#include "common/libs/stdlib/debug/Report.h"
#include "imaging/RawImageStorage.h"

namespace lumo {
namespace imaging {

using lumo::util::SharedPtr;

// Leaves the grid and the layout unset; withEmptyGrid() assigns both right after construction, and
// getTiles() needs both.
TilingImageSource::TilingImageSource(const Vec2i& size, RawPixelFormat pixelFormat)
    : ImageSource(size, pixelFormat) {
    // Tiles come straight out of _tiles, so there is no computed result that a cache could spare.
    clearCachingEnabled();
}

// Does no checking of its own: the layout must already match the grid, as gridFormsImage()
// establishes for create().
TilingImageSource::TilingImageSource(const TileLayout& layout, const Grid& tiles,
                                     RawPixelFormat pixelFormat)
    : ImageSource(layout.imageSize, pixelFormat), _tiles(tiles), _tileLayout(layout) {
    clearCachingEnabled();
}

namespace {

// Whether the grid forms one image of `size` in tiles of `tileSize`; the first failed check is
// reported. A tile of another pixel format is reported and accepted.
bool gridFormsImage(const Vec2i& size, const Vec2i& tileSize, const TilingImageSource::Grid& tiles,
                    RawPixelFormat pf, TileLayout& layout) {
    const int columns = int(tiles.columns());
    const int rows = int(tiles.rows());
    if (columns < 1 || rows < 1) {
        LUMO_FAIL("0");
        return false;
    }
    // The layout is an output that is written before the remaining checks, so its value means
    // something to the caller only when the function returns true.
    layout = TileLayout(size, tileSize, Vec2i(0, 0), size);
    if (!(layout.tileCount == Vec2i(columns, rows))) {
        LUMO_FAIL("0");
        return false;
    }
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            const SharedPtr<const ImageTile>& tile = tiles(col, row);
            if (!tile) {
                LUMO_FAIL("tiles(col, row)");
                return false;
            }
            const bool lastRow = row == rows - 1;
            const bool lastColumn = col == columns - 1;
            // Inner tiles must have the full tile size. A tile in the last row may be lower and
            // one in the last column narrower, but each keeps its full extent in the other
            // direction. The bottom right corner is exempt from all three tests; the loops below
            // tie it to its neighbours.
            if ((!lastRow && !lastColumn && !(tile->size() == tileSize)) ||
                (lastRow && !lastColumn && tile->width() != tileSize.x) ||
                (lastColumn && !lastRow && tile->height() != tileSize.y)) {
                LUMO_FAIL("0");
                return false;
            }
            if (tile->pixelFormat() != pf) {
                LUMO_FAIL("tiles(col, row)->pixelFormat() == pf");
            }
        }
    }
    // All tiles of the last column must be equally wide, the corner included. The next loop does
    // the same for the heights in the last row.
    for (int row = 1; row < rows; ++row) {
        if (tiles(columns - 1, row)->width() != tiles(columns - 1, row - 1)->width()) {
            LUMO_FAIL("0");
            return false;
        }
    }
    for (int col = 1; col < columns; ++col) {
        if (tiles(col, rows - 1)->height() != tiles(col - 1, rows - 1)->height()) {
            LUMO_FAIL("0");
            return false;
        }
    }
    // With the edges known to be uniform, one tile of each is enough to compare with the
    // remainder. For a 1000x600 image in 400x400 tiles the grid is 3x2: the last column must be
    // 1000 - 2 * 400 = 200 wide and the last row 600 - 400 = 200 high. In a 1x1 grid this compares
    // the only tile with the whole image size.
    if (tiles(0, rows - 1)->height() != size.y - (rows - 1) * tileSize.y ||
        tiles(columns - 1, 0)->width() != size.x - (columns - 1) * tileSize.x) {
        LUMO_FAIL("0");
        return false;
    }
    return true;
}

}  // namespace

// Returns an empty Ptr if the grid is refused. Unlike the functions that cut an image, it sets no
// draw parameters on the source.
TilingImageSource::Ptr TilingImageSource::create(const Vec2i& size, const Vec2i& tileSize,
                                                 const Grid& tiles, RawPixelFormat pixelFormat) {
    TileLayout layout;
    if (!gridFormsImage(size, tileSize, tiles, pixelFormat, layout)) {
        return Ptr();
    }
    return (new TilingImageSource(layout, tiles, pixelFormat))->selfRef();
}

// Returns a source whose cells hold no tiles yet. The caller has to take its selfRef() and fill
// each cell before the source is used.
TilingImageSource* TilingImageSource::withEmptyGrid(const Vec2i& size, RawPixelFormat pixelFormat,
                                                    const DrawParameters& params) {
    TilingImageSource* source = new TilingImageSource(size, pixelFormat);
    source->setDrawParameters(params);
    const Vec2i limit = preferredGPUTileSize();
    // The image stays in one tile only if both sides fit the limit; otherwise the limit is used
    // for both. With a limit of 1024x1024, an 800x600 image is one tile, while 3000x500 is laid
    // out in 1024x1024 tiles, three columns by one row.
    const Vec2i tileSize = size.x <= limit.x && size.y <= limit.y ? size : limit;
    source->_tileLayout = TileLayout(size, tileSize, Vec2i(0, 0), size);
    const Vec2i count = source->_tileLayout.computeTileCount();
    source->_tiles = Grid(count.x, count.y);
    return source;
}

// PF labels the source and its tiles and also selects the setData() variant, so T and N have to
// suit it. The public wrappers below fix the valid combinations.
template <RawPixelFormat PF, class T, int N>
TilingImageSource::Ptr TilingImageSource::fromData(const Data<T, N>& image,
                                                   const DrawParameters& params) {
    const Vec2i size(image->width(), image->height());
    TilingImageSource* source = withEmptyGrid(size, PF, params);
    const Ptr result = source->selfRef();
    for (uint64_t row = 0; row < source->_tiles.rows(); ++row) {
        for (uint64_t column = 0; column < source->_tiles.columns(); ++column) {
            const Recti rect = source->_tileLayout.tileRect(int(column), int(row));
            // crop() changes the view it is called on, so each tile starts from a new view of the
            // whole image. Reusing one would apply the next rectangle to an already cropped view.
            const Data<T, N> view = ImageData<T, N>::create(image->width(), image->height(),
                                                            image->data(), image->stride(), false);
            view->crop(rect);
            const SharedPtr<ImageTile> tile = ImageTile::create(rect.size(), PF, params);
            tile->getTargetStorage<RawImageStorage>()->template setData<PF>(view);
            source->_tiles(column, row) = tile;
        }
    }
    return result;
}

TilingImageSource::Ptr TilingImageSource::createFromDataR16(const Data<uint16_t, 1>& image,
                                                            const DrawParameters& params) {
    return fromData<PfR16>(image, params);
}

TilingImageSource::Ptr TilingImageSource::createFromDataR32F(const Data<float, 1>& image,
                                                             const DrawParameters& params) {
    return fromData<PfR32F>(image, params);
}

// Takes the same data type as createFromDataR32F(); only the pixel format given to the source and
// its tiles differs.
TilingImageSource::Ptr TilingImageSource::createFromDataL32F(const Data<float, 1>& image,
                                                             const DrawParameters& params) {
    return fromData<PfL32F>(image, params);
}

// The argument type is the same as for createFromDataRGBA8(), so the compiler can't catch a
// mix-up: the caller must pick the function that matches the channel order.
TilingImageSource::Ptr TilingImageSource::createFromDataBGRA8(const Data<uint8_t, 4>& image,
                                                              const DrawParameters& params) {
    return fromData<PfBGRA8>(image, params);
}

TilingImageSource::Ptr TilingImageSource::createFromDataRGBA8(const Data<uint8_t, 4>& image,
                                                              const DrawParameters& params) {
    return fromData<PfRGBA8>(image, params);
}

TilingImageSource::Ptr TilingImageSource::createFromDataRGB8(const Data<uint8_t, 3>& image,
                                                             const DrawParameters& params) {
    return fromData<PfRGB8>(image, params);
}

TilingImageSource::Ptr TilingImageSource::createFromDataRGB16(const Data<uint16_t, 3>& image,
                                                              const DrawParameters& params) {
    return fromData<PfRGB16>(image, params);
}

TilingImageSource::Ptr TilingImageSource::createFromDataRGBA16(const Data<uint16_t, 4>& image,
                                                               const DrawParameters& params) {
    return fromData<PfRGBA16>(image, params);
}

TilingImageSource::Ptr TilingImageSource::createFromDataRGB32F(const Data<float, 3>& image,
                                                               const DrawParameters& params) {
    return fromData<PfRGB32F>(image, params);
}

TilingImageSource::Ptr TilingImageSource::createFromDataRGBA32F(const Data<float, 4>& image,
                                                                const DrawParameters& params) {
    return fromData<PfRGBA32F>(image, params);
}

// Cuts an existing tile into a grid of the same pixel format. The tile must not be null, as it is
// dereferenced at once.
TilingImageSource::Ptr TilingImageSource::createFromTile(const SharedPtr<const ImageTile>& tile,
                                                         const DrawParameters& params) {
    TilingImageSource* source = withEmptyGrid(tile->size(), tile->pixelFormat(), params);
    const Ptr result = source->selfRef();
    // Fetched once, before the loops, since every part is copied from the same raw storage.
    const SharedPtr<ImageStorage> raw = tile->getStorage<RawImageStorage>();
    for (uint64_t row = 0; row < source->_tiles.rows(); ++row) {
        for (uint64_t column = 0; column < source->_tiles.columns(); ++column) {
            const Recti rect = source->_tileLayout.tileRect(int(column), int(row));
            const SharedPtr<ImageTile> part =
                ImageTile::create(rect.size(), tile->pixelFormat(), params);
            // `rect` is a position in the large tile, whereas each part is filled from its own
            // origin.
            part->copyRegionFrom(raw, rect, Vec2i(0, 0), 0);
            source->_tiles(column, row) = part;
        }
    }
    return result;
}

// Finishes before it returns and ignores both the flag and the handle callback. The output arrays
// are replaced and span the whole grid, not just the requested coordinates, so positions that
// weren't asked for stay at their default.
void TilingImageSource::getTiles(TileArray& tiles, const TileCoordinateSet& coordinates, bool,
                                 VersionArray* versions, const HandleCallback&) {
    const Vec2i count = _tileLayout.tileCount;
    tiles = TileArray(count.x, count.y);
    if (versions) {
        *versions = VersionArray(count.x, count.y);
    }
    for (const Vec2i& pos : coordinates) {
        const SharedPtr<const ImageTile> tile = storedTile(pos.x, pos.y);
        // Covers an empty cell as well as a coordinate outside the grid; skipping here also keeps
        // the writes below within the output arrays.
        if (!tile) {
            continue;
        }
        tiles(pos.x, pos.y) = tile;
        if (versions) {
            (*versions)(pos.x, pos.y) = version();
        }
    }
}

// Checks the range before indexing: in a grid of 3 columns, column 2 is the last one accepted, and
// 3 or -1 is reported and yields an empty pointer.
SharedPtr<const ImageTile> TilingImageSource::storedTile(int column, int row) {
    if (column < 0 || row < 0 || uint64_t(column) >= _tiles.columns() ||
        uint64_t(row) >= _tiles.rows()) {
        LUMO_FAIL("column < _tiles.columns() && row < _tiles.rows()");
        return SharedPtr<const ImageTile>();
    }
    return _tiles(column, row);
}

}  // namespace imaging
}  // namespace lumo

/*
 * Builds a tiled image from file rows while applying one of eight orientations. The caller fills
 * one shared row buffer, and commitScanline cuts that row into pieces, one for each tile of the
 * band it falls in, copying them forwards, backwards or down a column. Tiles are created when
 * their band is first needed and stay in a grid, from which createImageSource assembles the
 * result. The orientation is a template argument, so the choice of copy is settled at compile time
 * by three flags.
 */
#include "imgio/ScanlineToTileConverter.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/libs/stdlib/container/Array2D.h"
#include "common/libs/stdlib/debug/Report.h"
#include "imaging/ImageTile.h"
#include "imaging/TileLayout.h"
#include "imaging/TilingImageSource.h"
#include "imgio/DataKeeper.h"
#include "imgio/ImageIOException.h"

namespace lumo {
namespace imgio {
namespace detail {
namespace {

using lumo::imaging::ImageTile;
using lumo::imaging::RawPixelFormat;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;

// Copies `count` pixels of `pixelBytes` each, the last source pixel first.
void copyReversed(uint8_t* to, const uint8_t* from, int64_t count, uint32_t pixelBytes) {
    // Reverses whole pixels, not bytes: with three pixels, source pixel 0 lands in place 2 with
    // its channels still in order. The two ranges must not overlap.
    for (int64_t i = 0; i < count; ++i) {
        std::memcpy(to + (count - 1 - i) * pixelBytes, from + i * pixelBytes, pixelBytes);
    }
}

// N is the orientation value minus one. Orientations 0 to 3 keep file rows as output rows
// (bands are rows of tiles), 4 to 7 make them output columns (bands are columns of tiles).
template <int N>
class ScanlineConverter : public TilingScanlineInterface {
    static constexpr bool kTransposed = N >= 4;
    // Whether the output row or column of file row r is counted from the far end.
    static constexpr bool kLineFromEnd = N == 2 || N == 3 || N == 5 || N == 6;
    // Whether pixels along it run opposite to the file row.
    static constexpr bool kPixelsReversed = N == 1 || N == 2 || N == 6 || N == 7;

public:
    ScanlineConverter(const Vec2i& size, RawPixelFormat pixelFormat)
        : _fileSize(size), _pixelFormat(pixelFormat), _pixelBytes(bytesPerPixel(pixelFormat)) {
        // Sizes from here on are those of the upright image: a 600 x 400 file with orientation 5
        // gives a 400 x 600 output.
        const Vec2i output = kTransposed ? Vec2i(size.y, size.x) : size;
        const Vec2i preferred = lumo::imaging::preferredGPUTileSize();
        // An image smaller than the preferred tile gets one tile of its own size.
        const Vec2i tile(std::min(output.x, preferred.x), std::min(output.y, preferred.y));
        _layout = lumo::imaging::TileLayout(output, tile, Vec2i(0, 0), output);
        _columns = _layout.tileCount.x;
        _rows = _layout.tileCount.y;
        // Row-major and empty at first: the tile at column c, row r has index c + r * _columns.
        _grid.resize(static_cast<size_t>(_columns * _rows));
        _buffer.assign(static_cast<size_t>(size.x) * _pixelBytes, 0);
    }

    uint64_t scanlineBuffer(int32_t row, uint8_t*& buffer) override {
        if (row < 0 || row >= _fileSize.y) {
            throw ImageIOException("row " + std::to_string(row) + " lies outside an image of " +
                                   std::to_string(_fileSize.y) + " rows");
        }
        // Remembered for commitScanline, which has no row argument. The buffer is the same for
        // each row and is not cleared, so the caller has to write the full row each time.
        _row = row;
        buffer = _buffer.data();
        return _buffer.size();
    }

    uint64_t scanlineBufferSize() override { return _buffer.size(); }

    void commitScanline() override {
        if (_row < 0) {
            throw ImageIOException("a row was committed before its buffer was asked for");
        }
        const int32_t line = kLineFromEnd ? _fileSize.y - 1 - _row : _row;
        const Vec2i tile = _layout.tileSize;
        const int32_t bandSide = kTransposed ? tile.x : tile.y;
        selectBand(line / bandSide);
        const int32_t offset = line % bandSide;
        const int64_t bandTiles = kTransposed ? _rows : _columns;
        const int32_t along = kTransposed ? tile.y : tile.x;  // file pixels per full tile
        for (int64_t k = 0; k < bandTiles; ++k) {
            // The last tile of a band can be smaller than the layout's tile size, so the count is
            // taken from the tile itself.
            const auto [width, height] = _band->tileSize(static_cast<uint64_t>(k));
            const int64_t count = kTransposed ? height : width;
            // Finds the part of the file row that belongs to tile k. Reversed, with 1000 pixels
            // and tiles of 256, tile 0 starts at 744 and tile 3, which holds 232 pixels, at 1000 -
            // 768 - 232 = 0.
            const int64_t first = kPixelsReversed ? _fileSize.x - k * along - count : k * along;
            const uint8_t* from = _buffer.data() + first * _pixelBytes;
            if (!kTransposed) {
                uint8_t* to = _band->rowPointer(static_cast<uint64_t>(k), offset);
                if (kPixelsReversed) {
                    copyReversed(to, from, count, _pixelBytes);
                } else {
                    std::memcpy(to, from, static_cast<size_t>(count) * _pixelBytes);
                }
                continue;
            }
            // When transposed, the file row becomes one pixel column: start at that column in the
            // tile's first row and step down by the tile's stride.
            uint8_t* top = _band->rowPointer(static_cast<uint64_t>(k), 0) +
                           static_cast<int64_t>(offset) * _pixelBytes;
            const int64_t stride = _band->rowStride(static_cast<uint64_t>(k));
            for (int64_t i = 0; i < count; ++i) {
                const int64_t y = kPixelsReversed ? count - 1 - i : i;
                std::memcpy(top + y * stride, from + i * _pixelBytes, _pixelBytes);
            }
        }
    }

    SharedPtr<lumo::imaging::ImageSource> createImageSource() override {
        lumo::container::Array2D<SharedPtr<const ImageTile>> tiles(static_cast<uint64_t>(_columns),
                                                                   static_cast<uint64_t>(_rows));
        for (int64_t r = 0; r < _rows; ++r) {
            for (int64_t c = 0; c < _columns; ++c) {
                const SharedPtr<ImageTile>& tile = _grid[static_cast<size_t>(c + r * _columns)];
                // Tiles are made by selectBand, so an empty slot means that no row of its band was
                // committed.
                if (!tile) {
                    throw ImageIOException("the image is incomplete: rows of the file are missing");
                }
                tiles(static_cast<uint64_t>(c), static_cast<uint64_t>(r)) = tile;
            }
        }
        const SharedPtr<lumo::imaging::ImageSource> source =
            lumo::imaging::TilingImageSource::create(_layout.imageSize, _layout.tileSize, tiles,
                                                     _pixelFormat);
        if (!source) {
            throw ImageIOException("the tiles of the image do not fit together");
        }
        return source;
    }

private:
    void selectBand(int32_t band) {
        if (band == _bandIndex) {
            return;
        }
        const int64_t count = kTransposed ? _rows : _columns;
        std::vector<SharedPtr<ImageTile>> tiles;
        tiles.reserve(static_cast<size_t>(count));
        for (int64_t k = 0; k < count; ++k) {
            const int64_t column = kTransposed ? band : k;
            const int64_t row = kTransposed ? k : band;
            SharedPtr<ImageTile>& tile = _grid[static_cast<size_t>(column + row * _columns)];
            // Kept in the grid after the band is left, so returning to a band goes on filling the
            // same tiles. Edge tiles take their reduced size from tileRect.
            if (!tile) {
                const lumo::math::Recti rect =
                    _layout.tileRect(static_cast<int>(column), static_cast<int>(row));
                tile = ImageTile::create(Vec2i(rect.width(), rect.height()), _pixelFormat,
                                         lumo::imaging::DrawParameters());
            }
            tiles.push_back(tile);
        }
        // Tile k of the keeper is the k-th tile along the band, the numbering that commitScanline
        // uses. The index is set last, so a failure while the keeper is made leaves the old band
        // selected.
        _band = makeDataKeeper(tiles, _pixelFormat);
        _bandIndex = band;
    }

    const Vec2i _fileSize;
    lumo::imaging::TileLayout _layout;
    int64_t _columns = 0;
    int64_t _rows = 0;
    std::vector<SharedPtr<ImageTile>> _grid;
    const RawPixelFormat _pixelFormat;
    const uint32_t _pixelBytes;
    std::vector<uint8_t> _buffer;
    // Stays -1 until the first scanlineBuffer call, which lets commitScanline refuse to run before
    // it.
    int32_t _row = -1;
    SharedPtr<DataKeeperInterface> _band;
    // -1 equals no band number, so the first commit always builds a keeper.
    int32_t _bandIndex = -1;
};

}  // namespace

TilingScanlineInterface* createScanlineConverter(uint32_t orientation, const Vec2i& size,
                                                 RawPixelFormat pixelFormat) {
    if (size.x <= 0 || size.y <= 0) {
        throw ImageIOException("an image of " + std::to_string(size.x) + " x " +
                               std::to_string(size.y) + " pixels has nothing to convert");
    }
    // Turns the run-time orientation into the template argument.
    switch (orientation) {
        case 0:
            return new ScanlineConverter<0>(size, pixelFormat);
        case 1:
            return new ScanlineConverter<1>(size, pixelFormat);
        case 2:
            return new ScanlineConverter<2>(size, pixelFormat);
        case 3:
            return new ScanlineConverter<3>(size, pixelFormat);
        case 4:
            return new ScanlineConverter<4>(size, pixelFormat);
        case 5:
            return new ScanlineConverter<5>(size, pixelFormat);
        case 6:
            return new ScanlineConverter<6>(size, pixelFormat);
        case 7:
            return new ScanlineConverter<7>(size, pixelFormat);
        default:
            break;
    }
    LUMO_FAIL("false");
    return new ScanlineConverter<0>(size, pixelFormat);
}

}  // namespace detail
}  // namespace imgio
}  // namespace lumo

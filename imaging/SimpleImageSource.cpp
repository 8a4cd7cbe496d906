/*
 * Serves an image whose whole area is one tile, so every lookup comes down to handing out the same
 * stored pointer. The `create` overloads for pixel data all go through `fromData` and differ only
 * in the format and the tile setter they pass; the overload for an existing tile shares that tile
 * without copying. `getTiles` and `storedTile` then answer for column 0, row 0 and report any
 * other position. `_tile` is set while the source is being created and is only read afterwards.
 */
#include "imaging/SimpleImageSource.h"

#include "common/libs/stdlib/debug/Report.h"

namespace lumo {
namespace imaging {

using lumo::util::SharedPtr;

SimpleImageSource::SimpleImageSource(const SharedPtr<const ImageTile>& tile)
    : ImageSource(tile->size(), tile->pixelFormat()),
      _tile(tile),
      _layout(tile->size(), tile->size(), Vec2i(0, 0), tile->size()) {}

// Leaves `_tile` null; `fromData` sets it once the pixels are stored.
SimpleImageSource::SimpleImageSource(const Vec2i& size, RawPixelFormat format)
    : ImageSource(size, format), _layout(size, size, Vec2i(0, 0), size) {}

SimpleImageSource::Ptr SimpleImageSource::create(const SharedPtr<const ImageTile>& tile) {
    return (new SimpleImageSource(tile))->selfRef().static_cast_to<SimpleImageSource>();
}

template <class T, int N, class Fill>
SimpleImageSource::Ptr SimpleImageSource::fromData(const Data<T, N>& data, RawPixelFormat format,
                                                   Fill fill) {
    const Vec2i size(data->width(), data->height());
    SimpleImageSource* source = new SimpleImageSource(size, format);
    const Ptr result = source->selfRef().static_cast_to<SimpleImageSource>();
    // The source has to exist before its tile, because the tile is created with the source's
    // `drawParameters()`.
    const SharedPtr<ImageTile> tile = ImageTile::create(size, format, source->drawParameters());
    fill(*tile, data);
    // Assigned only after `fill` has returned, and as a pointer to const: the pixels are written
    // through the local `tile`, not through the source.
    source->_tile = tile;
    return result;
}

SimpleImageSource::Ptr SimpleImageSource::create(const Data<uint8_t, 1>& data) {
    return fromData(data, PfR8, [](ImageTile& t, const Data<uint8_t, 1>& d) { t.setDataR8(d); });
}

SimpleImageSource::Ptr SimpleImageSource::create(const Data<uint8_t, 3>& data) {
    return fromData(data, PfRGB8,
                    [](ImageTile& t, const Data<uint8_t, 3>& d) { t.setDataRGB8(d); });
}

SimpleImageSource::Ptr SimpleImageSource::create(const Data<uint16_t, 3>& data) {
    return fromData(data, PfRGB16,
                    [](ImageTile& t, const Data<uint16_t, 3>& d) { t.setDataRGB16(d); });
}

SimpleImageSource::Ptr SimpleImageSource::create(const Data<uint8_t, 4>& data) {
    return fromData(data, PfRGBA8,
                    [](ImageTile& t, const Data<uint8_t, 4>& d) { t.setDataRGBA8(d); });
}

SimpleImageSource::Ptr SimpleImageSource::create(const Data<uint16_t, 4>& data) {
    return fromData(data, PfRGBA16,
                    [](ImageTile& t, const Data<uint16_t, 4>& d) { t.setDataRGBA16(d); });
}

SimpleImageSource::Ptr SimpleImageSource::create(const Data<float, 3>& data) {
    return fromData(data, PfRGB32F,
                    [](ImageTile& t, const Data<float, 3>& d) { t.setDataRGB32F(d); });
}

SimpleImageSource::Ptr SimpleImageSource::create(const Data<float, 4>& data) {
    return fromData(data, PfRGBA32F,
                    [](ImageTile& t, const Data<float, 4>& d) { t.setDataRGBA32F(d); });
}

SimpleImageSource::Ptr SimpleImageSource::create(const Data<float, 1>& data,
                                                 RawPixelFormat format) {
    // One-channel float data fits two formats, so here the caller's `format` picks the setter
    // instead of the data type.
    return fromData(data, format, [format](ImageTile& t, const Data<float, 1>& d) {
        if (format == PfL32F) {
            t.setDataL32F(d);
        } else if (format == PfR32F) {
            t.setDataR32F(d);
        } else {
            LUMO_FAIL("false");
        }
    });
}

// The two unnamed parameters are ignored: the tile is already at hand, so there is nothing to fall
// back to or wait for. An array that is already 1 x 1 is kept, and with no coordinates its old
// entry stays.
void SimpleImageSource::getTiles(TileArray& tiles, const TileCoordinateSet& coordinates, bool,
                                 VersionArray* versions, const HandleCallback&) {
    if (tiles.columns() != 1 || tiles.rows() != 1) {
        tiles = TileArray(1, 1);
    }
    if (versions && (versions->columns() != 1 || versions->rows() != 1)) {
        *versions = VersionArray(1, 1);
    }
    for (const Vec2i& pos : coordinates) {
        if (pos.x != 0 || pos.y != 0) {
            // A wrong position does not end the call: for (1, 0) and (0, 0), the first is reported
            // and the second still gets the tile.
            LUMO_FAIL("row == 0 && column == 0");
            continue;
        }
        tiles(0, 0) = _tile;
        // Without a tile the version entry is left as it was, so a version is written only
        // together with a tile.
        if (versions && _tile) {
            (*versions)(0, 0) = version();
        }
    }
}

SharedPtr<const ImageTile> SimpleImageSource::storedTile(int column, int row) {
    if (column != 0 || row != 0) {
        LUMO_FAIL("row == 0 && column == 0");
        return SharedPtr<const ImageTile>();
    }
    return _tile;
}

}  // namespace imaging
}  // namespace lumo

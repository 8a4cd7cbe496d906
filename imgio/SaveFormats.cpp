/*
 * Gives savers the rows of a tile as plain bytes in one of six RGB or RGBA formats. tileRowsOf
 * turns the format known at run time into a template argument, and rowsAs then fetches the pixels
 * from the tile's CPU storage. The switches in isSaveFormat and tileRowsOf must list the same
 * formats, or a format accepted by the first makes the second throw.
 */
#include "imgio/SaveFormats.h"

#include "imaging/RawImageStorage.h"
#include "imgio/ImageIOException.h"

namespace lumo {
namespace imgio {
namespace {

using namespace lumo::imaging;

template <RawPixelFormat PF>
TileRows rowsAs(const ImageTile& tile) {
    const auto storage = tile.getStorage<RawImageStorage>();
    if (!storage) {
        throw ImageIOException("A tile to save holds no pixels");
    }
    const RawImageStorage::DataPtr<PF> data = storage->getData<PF>();
    if (!data || data->width() < tile.width() || data->height() < tile.height()) {
        throw ImageIOException("A tile to save holds no pixels");
    }
    TileRows rows;
    rows.first = reinterpret_cast<const uint8_t*>(data->line(0));
    // The stride counts samples, so 300 samples of two bytes each make 600 bytes.
    rows.strideBytes = data->stride() * sizeof(SampleOf<PF>);
    rows.width = tile.width();
    rows.height = tile.height();
    // Holds the data pointer, so that first stays valid after the tile is released.
    rows.holder = std::make_shared<RawImageStorage::DataPtr<PF>>(data);
    return rows;
}

}  // namespace

bool isSaveFormat(RawPixelFormat format) {
    switch (format) {
        case PfRGB8:
        case PfRGBA8:
        case PfRGB16:
        case PfRGBA16:
        case PfRGB32F:
        case PfRGBA32F:
            return true;
        default:
            return false;
    }
}

bool hasAlpha(RawPixelFormat format) {
    return RAW_PF_EXTRACT_NUM_CHANNELS(format) == 4;
}

TileRows tileRowsOf(const ImageTile& tile, RawPixelFormat format) {
    switch (format) {
        case PfRGB8:
            return rowsAs<PfRGB8>(tile);
        case PfRGBA8:
            return rowsAs<PfRGBA8>(tile);
        case PfRGB16:
            return rowsAs<PfRGB16>(tile);
        case PfRGBA16:
            return rowsAs<PfRGBA16>(tile);
        case PfRGB32F:
            return rowsAs<PfRGB32F>(tile);
        case PfRGBA32F:
            return rowsAs<PfRGBA32F>(tile);
        default:
            throw ImageIOException("Unsupported Pixel Format");
    }
}

}  // namespace imgio
}  // namespace lumo

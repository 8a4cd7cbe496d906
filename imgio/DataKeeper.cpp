/*
 * Gives byte-level write access to the pixels of a band of tiles, whatever their sample type. A
 * switch over the run-time pixel format picks a template instance, which asks each tile's raw
 * storage for its data target in that format and gathers the shared pointers in tile order. From
 * then on a tile is addressed by its index in that list, and answers are byte pointers and byte
 * strides; a bad index or row ends in an ImageIOException.
 */
#include "imgio/DataKeeper.h"

#include <stdexcept>
#include <string>

#include "common/libs/stdlib/debug/Report.h"
#include "imaging/PixelFormatTraits.h"
#include "imaging/RawImageStorage.h"
#include "imgio/ImageIOException.h"

namespace lumo {
namespace imgio {
namespace {

using lumo::imaging::ImageData;
using lumo::imaging::ImageTile;
using lumo::imaging::RawImageStorage;
using lumo::imaging::RawPixelFormat;
using lumo::util::SharedPtr;

// Formats that agree in sample type T and channel count C share one instance of this class; the
// format itself is no longer known here.
template <class T, int C>
class DataKeeper : public DataKeeperInterface {
public:
    explicit DataKeeper(std::vector<SharedPtr<ImageData<T, C>>> data) : _data(std::move(data)) {}

    uint8_t* rowPointer(uint64_t tile, int32_t row) override {
        ImageData<T, C>& data = at(tile);
        // `row` is signed, so both ends are tested: with 256 rows, 0 to 255 pass, while -1 and 256
        // throw.
        if (row < 0 || row >= data.height()) {
            throw ImageIOException("row " + std::to_string(row) + " lies outside a tile of " +
                                   std::to_string(data.height()) + " rows");
        }
        return reinterpret_cast<uint8_t*>(data.line(row));
    }
    int64_t rowStride(uint64_t tile) override {
        // The image's stride counts samples of type T, hence the factor: 768 samples of 16 bits
        // give 1536 bytes.
        return static_cast<int64_t>(at(tile).stride() * sizeof(T));
    }
    std::pair<int32_t, int32_t> tileSize(uint64_t tile) override {
        const ImageData<T, C>& data = at(tile);
        return {data.width(), data.height()};
    }

private:
    ImageData<T, C>& at(uint64_t tile) {
        // The index is unsigned and needs no lower test; in an empty band even tile 0 throws.
        if (tile >= _data.size()) {
            throw ImageIOException("tile " + std::to_string(tile) + " lies outside a band of " +
                                   std::to_string(_data.size()) + " tiles");
        }
        return *_data[tile];
    }

    std::vector<SharedPtr<ImageData<T, C>>> _data;
};

template <RawPixelFormat PF>
SharedPtr<DataKeeperInterface> keeperFor(const std::vector<SharedPtr<ImageTile>>& tiles) {
    using T = lumo::imaging::SampleOf<PF>;
    constexpr int C = lumo::imaging::PixelFormatTraits<PF>::channels;
    std::vector<SharedPtr<ImageData<T, C>>> data;
    data.reserve(tiles.size());
    for (const SharedPtr<ImageTile>& tile : tiles) {
        const SharedPtr<RawImageStorage> storage = tile->getTargetStorage<RawImageStorage>();
        if (!storage) {
            throw ImageIOException("a tile has no pixel storage to write into");
        }
        // One entry per tile in the order given, so that index i means tiles[i]. A throw part way
        // releases the targets gathered so far.
        data.push_back(storage->lockedGetDataTarget<PF>());
    }
    return SharedPtr<DataKeeperInterface>(new DataKeeper<T, C>(std::move(data)));
}

}  // namespace

SharedPtr<DataKeeperInterface> makeDataKeeper(const std::vector<SharedPtr<ImageTile>>& tiles,
                                              RawPixelFormat pixelFormat) {
    using namespace lumo::imaging;
    switch (pixelFormat) {
        case PfR8:
            return keeperFor<PfR8>(tiles);
        case PfL8:
            return keeperFor<PfL8>(tiles);
        case PfR16:
            return keeperFor<PfR16>(tiles);
        case PfR32F:
            return keeperFor<PfR32F>(tiles);
        case PfRGB8:
            return keeperFor<PfRGB8>(tiles);
        case PfRGB16:
            return keeperFor<PfRGB16>(tiles);
        case PfRGB16F:
            return keeperFor<PfRGB16F>(tiles);
        case PfRGB32:
            return keeperFor<PfRGB32>(tiles);
        case PfRGB32F:
            return keeperFor<PfRGB32F>(tiles);
        case PfRGBA8:
            return keeperFor<PfRGBA8>(tiles);
        case PfBGRA8:
            return keeperFor<PfBGRA8>(tiles);
        case PfRGBA16:
            return keeperFor<PfRGBA16>(tiles);
        case PfRGBA16F:
            return keeperFor<PfRGBA16F>(tiles);
        case PfRGBA32:
            return keeperFor<PfRGBA32>(tiles);
        case PfRGBA32F:
            return keeperFor<PfRGBA32F>(tiles);
        default:
            break;
    }
    // Only a format without a case above arrives here.
    LUMO_FAIL("false");
    throw std::runtime_error("Invalid format requested");
}

}  // namespace imgio
}  // namespace lumo

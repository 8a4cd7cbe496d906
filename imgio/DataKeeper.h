#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "imaging/ImageTile.h"
#include "imaging/PixelFormat.h"

namespace lumo {
namespace imgio {

/// The writable pixel data of a band of new tiles, in the file's pixel format, kept alive while
/// the keeper lives. Type-free: the scan-line converter copies bytes through its answers.
class DataKeeperInterface {
public:
    virtual ~DataKeeperInterface() = default;
    /// The first byte of row `row` of tile `tile`; throws ImageIOException for a tile or row
    /// that the keeper does not hold.
    virtual uint8_t* rowPointer(uint64_t tile, int32_t row) = 0;
    /// Bytes from the start of one row of the tile to the next.
    virtual int64_t rowStride(uint64_t tile) = 0;
    /// Width and height of the tile's pixel data.
    virtual std::pair<int32_t, int32_t> tileSize(uint64_t tile) = 0;
};

/// A keeper over `tiles`, each switched to `pixelFormat` for writing. Throws
/// std::runtime_error "Invalid format requested" for a format it has no keeper for.
lumo::util::SharedPtr<DataKeeperInterface> makeDataKeeper(
    const std::vector<lumo::util::SharedPtr<lumo::imaging::ImageTile>>& tiles,
    lumo::imaging::RawPixelFormat pixelFormat);

}  // namespace imgio
}  // namespace lumo

#pragma once

#include <cstdint>
#include <memory>

#include "imaging/ImageTile.h"
#include "imaging/PixelFormat.h"

namespace lumo {
namespace imgio {

/// Whether the savers write pixels of `format`: RGB or RGBA of 8 or 16 unsigned bits or of
/// 32-bit floats. Half floats are not: no writer takes their rows.
bool isSaveFormat(lumo::imaging::RawPixelFormat format);
bool hasAlpha(lumo::imaging::RawPixelFormat format);

/// The rows of a tile's pixel data in a save format, converted by the tile's CPU storage and
/// kept alive with it.
struct TileRows {
    std::shared_ptr<const void> holder;
    const uint8_t* first = nullptr;
    uint64_t strideBytes = 0;
    int32_t width = 0;
    int32_t height = 0;

    const uint8_t* row(int32_t y) const { return first + static_cast<uint64_t>(y) * strideBytes; }
};

/// Throws ImageIOException for a format that is no save format or a tile without pixels.
TileRows tileRowsOf(const lumo::imaging::ImageTile& tile, lumo::imaging::RawPixelFormat format);

}  // namespace imgio
}  // namespace lumo

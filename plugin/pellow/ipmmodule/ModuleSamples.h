#pragma once

#include <cstdint>

#include "plugin/pellow/src/image/PixelCursors.h"

// The precisions the module moves through the image library's cursors besides its
// own: float working images, and samples read unchanged whatever their size.

template <>
struct lumoSampleConvert<float, 32> {
    using Working = float;
    static Working Read(float v) { return v; }
    static float Write(Working v) { return v; }
};

// The stored value of a sample, 8 or 16 bits.
template <class S>
constexpr int kRawBits = sizeof(S) * 8;

// An 8-bit sample on the 16-bit scale: 0 stays 0, 255 becomes 65535.
template <class S>
inline int32_t To16(int32_t raw) {
    return sizeof(S) == 1 ? raw * 257 : raw;
}

// Direct access to a float working image over `rect`, which one tile holds (the
// module's working images have a single tile). Null rows when it does not.
class FloatPlanes {
public:
    FloatPlanes(_lumoImage* image, const lumoRect& rect, lumoAccessMode mode) : image_(image) {
        lumo_cursor_detail::Lock(image_, rect, mode, set_);
        if (lumo_cursor_detail::HasTile(set_) &&
            lumo_cursor_detail::Holds(set_.tiles[0].rect, rect.x, rect.y, rect.width,
                                      rect.height)) {
            tile_ = &set_.tiles[0];
        }
    }
    ~FloatPlanes() { lumo_cursor_detail::Unlock(image_, set_); }
    FloatPlanes(const FloatPlanes&) = delete;
    FloatPlanes& operator=(const FloatPlanes&) = delete;

    bool Ok() const { return tile_ != nullptr; }
    // Plane c of row y, indexed by image column.
    float* Row(int c, int32_t y) const {
        unsigned char* p = static_cast<unsigned char*>(tile_->data) +
                           intptr_t(y - tile_->rect.y) * tile_->rowBytes +
                           intptr_t(c) * tile_->planeBytes;
        return reinterpret_cast<float*>(p) - tile_->rect.x;
    }

private:
    _lumoImage* image_;
    lumoTileSet set_ = lumo_cursor_detail::EmptySet();
    const _lumoTile* tile_ = nullptr;
};

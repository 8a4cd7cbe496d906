#pragma once
// A tile locked for as long as the object lives, its samples addressed by absolute pixel
// position: the plain row walks of kernels that reach a tile's memory directly.

#include <cstring>
#include <initializer_list>

#include "lbase/lbTile.h"

class lbLockedTile {
public:
    lbLockedTile(lbTile* tile, int32_t mode)
        : _tile(tile), _rc(tile ? lbLockTile(tile, mode) : LB_ERROR_NULL_ARGUMENT) {}
    ~lbLockedTile() {
        if (_rc == LB_ERROR_NONE) {
            lbUnlockTile(_tile);
        }
    }
    lbLockedTile(const lbLockedTile&) = delete;
    lbLockedTile& operator=(const lbLockedTile&) = delete;

    lbError error() const { return _rc; }
    const lbTile& tile() const { return *_tile; }

    uint8_t* pixel(int32_t x, int32_t y) const { return _tile->data + lbPixelOffset(*_tile, x, y); }
    // The float of the pixel at the byte offset `channel` within it.
    float& at(int32_t x, int32_t y, int64_t channel = 0) const {
        return *reinterpret_cast<float*>(pixel(x, y) + channel);
    }
    // Samples of one channel along a row are this many floats apart.
    int32_t floatStep() const { return _tile->pixelStride / int32_t(sizeof(float)); }

private:
    lbTile* _tile;
    lbError _rc;
};

// Whether a tile holds 32-bit float samples of one channel.
inline bool lbIsFloatPlane(const lbTile* tile) {
    return tile->sampleType == LB_SAMPLE_FLOAT32 && lbGetChannelCount(tile->channelDetails) == 1;
}

inline bool lbIsEmptyRect(const lbRect& r) {
    return r.width <= 0 || r.height <= 0;
}

inline bool lbRectCovers(const lbRect& outer, const lbRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           int64_t(inner.x) + inner.width <= int64_t(outer.x) + outer.width &&
           int64_t(inner.y) + inner.height <= int64_t(outer.y) + outer.height;
}

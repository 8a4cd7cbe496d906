#pragma once
// Float tiles read and written as plain rows while locked, and the rectangle and colour
// offset helpers that the merge and the mask kernels (morphology, distance, ramps,
// feathering, clipping and ghost masks) share.

#include <cstdint>

#include "lbase/lbTile.h"
#include "plugin/kelda/src/common4allHosts/backend/LbObjects.h"

namespace lumo::kelda {

// A float tile (one or more channels) locked as long as it lives; `at` answers channel k of
// pixel (x, y) in the tile's own coordinates.
class FloatPlane {
public:
    FloatPlane(lbTile* tile, int32_t mode) : _tile(tile) {
        if (tile == nullptr || tile->sampleType != LB_SAMPLE_FLOAT32) {
            throw lbwrap::LBException(LB_ERROR_UNSUPPORTED_FORMAT);
        }
        lbwrap::check(lbLockTile(tile, mode));
    }
    ~FloatPlane() { lbUnlockTile(_tile); }
    FloatPlane(const FloatPlane&) = delete;
    FloatPlane& operator=(const FloatPlane&) = delete;

    float& at(int32_t x, int32_t y, int32_t k = 0) const {
        return *reinterpret_cast<float*>(_tile->data + lbPixelOffset(*_tile, x, y) +
                                         int64_t(k) * _tile->channelStride);
    }
    // The nearest pixel of the tile's rectangle.
    float clamped(int32_t x, int32_t y) const {
        const lbRect& r = _tile->rect;
        x = x < r.x ? r.x : (x >= r.x + r.width ? r.x + r.width - 1 : x);
        y = y < r.y ? r.y : (y >= r.y + r.height ? r.y + r.height - 1 : y);
        return at(x, y);
    }
    const lbRect& rect() const { return _tile->rect; }

private:
    lbTile* _tile;
};

// Whether `inner` lies wholly inside `outer`.
inline bool rectCovers(const lbRect& outer, const lbRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           int64_t(inner.x) + inner.width <= int64_t(outer.x) + outer.width &&
           int64_t(inner.y) + inner.height <= int64_t(outer.y) + outer.height;
}

// Byte offsets of red, green and blue within a pixel of a three- or four-channel tile (BGR
// orders put red last).
struct RgbOffsets {
    int64_t r, g, b;
};
inline RgbOffsets rgbOffsets(const lbTile& t) {
    const bool bgr = (t.channelDetails & 0xFFFF) == 2;
    return RgbOffsets{int64_t(bgr ? 2 : 0) * t.channelStride, int64_t(t.channelStride),
                      int64_t(bgr ? 0 : 2) * t.channelStride};
}

// A new one-channel float tile of the rectangle holding `value`.
lbwrap::TilePtr createMaskTile(const lbwrap::Rect& rect, float value);

}  // namespace lumo::kelda

#pragma once
// One-channel float tiles read and written as plain rows while locked: the shared ground of
// the mask kernels (morphology, distance, ramps, feathering, clipping and ghost masks).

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

// A new one-channel float tile of the rectangle holding `value`.
lbwrap::TilePtr createMaskTile(const lbwrap::Rect& rect, float value);

}  // namespace lumo::kelda

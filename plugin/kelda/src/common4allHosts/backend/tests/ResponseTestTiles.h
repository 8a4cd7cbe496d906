/*
 * Builds small tiles from a formula and reads single float samples back. makeTile does the filling
 * for integer and float samples, makeMask narrows it to one grey float channel, and floatAt is the
 * matching reader. The writers and the reader hold the tile's lock while they use its data
 * pointer, and coordinates are those of the rectangle, not offsets from its corner.
 */
#pragma once
// Single tiles of the response and mask tests: filled from a function of (x, y, channel) in
// 8-, 16-bit or float samples, and read back.

#include <cstdint>
#include <functional>

#include "lbase/lbTile.h"
#include "plugin/kelda/src/common4allHosts/backend/LbObjects.h"

namespace kelda_test {

// The value is converted by a plain cast, so integer tiles lose the fraction (127.9 is stored as
// 127). The function must return numbers that fit the sample type, rounded beforehand if rounding
// is wanted. A type other than the two integer ones is written as float.
inline lumo::lbwrap::TilePtr makeTile(const lumo::lbwrap::Rect& rect, lbSampleType type,
                                      lbChannelDetails details,
                                      const std::function<double(int32_t, int32_t, int32_t)>& v) {
    lumo::lbwrap::TilePtr tile = lumo::lbwrap::createTile(rect, type, details);
    lbTile& t = *tile;
    lbLockTile(&t, LB_LOCKMODE_WRITE);
    const int32_t channels = lbGetChannelCount(details);
    for (int32_t y = rect.y; y < rect.y + rect.height; ++y) {
        for (int32_t x = rect.x; x < rect.x + rect.width; ++x) {
            uint8_t* p = t.data + lbPixelOffset(t, x, y);
            for (int32_t k = 0; k < channels; ++k) {
                // Strides count bytes, as p is a byte pointer; the sample pointer is cast to its
                // real type only when storing.
                uint8_t* s = p + int64_t(k) * t.channelStride;
                const double value = v(x, y, k);
                if (type == LB_SAMPLE_UINT8) {
                    *s = uint8_t(value);
                } else if (type == LB_SAMPLE_UINT16) {
                    *reinterpret_cast<uint16_t*>(s) = uint16_t(value);
                } else {
                    *reinterpret_cast<float*>(s) = float(value);
                }
            }
        }
    }
    lbUnlockTile(&t);
    return tile;
}

inline lumo::lbwrap::TilePtr makeMask(const lumo::lbwrap::Rect& rect,
                                      const std::function<double(int32_t, int32_t)>& v) {
    // Capturing v by reference is enough, because makeTile has finished calling the function when
    // it returns.
    return makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY,
                    [&](int32_t x, int32_t y, int32_t) { return v(x, y); });
}

// Reads the bytes as a float whatever the tile's sample type is, so pass float tiles only, and a
// position inside the tile's rectangle.
inline float floatAt(const lumo::lbwrap::TilePtr& tile, int32_t x, int32_t y, int32_t k = 0) {
    lbTile& t = *tile;
    lbLockTile(&t, LB_LOCKMODE_READ);
    const float v = *reinterpret_cast<const float*>(t.data + lbPixelOffset(t, x, y) +
                                                    int64_t(k) * t.channelStride);
    lbUnlockTile(&t);
    return v;
}

}  // namespace kelda_test

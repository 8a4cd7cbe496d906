/*
 * Applies the fast base-2 logarithm or power to the overlap of two float tiles through one
 * template whose flag picks the direction. Both layouts are first reduced to byte offsets in a
 * common channel order, so source and destination may store their channels differently. Each row
 * then runs four samples at a time where the layout permits, and one pixel at a time otherwise.
 * The replacement for invalid samples is formed once and shared by all calls.
 */
#include "plugin/kelda/src/common4allHosts/backend/hdrLogTransforms.h"

#include <cmath>
#include <mutex>

#include "lbase/lbLockedTile.h"
#include "plugin/kelda/src/common4allHosts/backend/FastMathLanes.h"
#include "plugin/kelda/src/common4allHosts/backend/FloatPlane.h"

namespace lumo::kelda {

namespace {

// Byte offsets of the selected channels of a layout; 0 channels for one that is refused.
struct Selection {
    int32_t count = 0;
    int64_t offset[4] = {0, 0, 0, 0};
};

// Colour offsets apply only to three or four channels whose low 16 layout bits are 1 or 2; other
// layouts go by position. A count of 0 or above 4 leaves count at 0, which transform treats as a
// refusal.
Selection selectChannels(const lbTile& t) {
    Selection s;
    const int32_t n = lbGetChannelCount(t.channelDetails);
    const int32_t order = t.channelDetails & 0xFFFF;
    if ((n == 3 || n == 4) && (order == 1 || order == 2)) {
        const RgbOffsets o = rgbOffsets(t);
        s.count = n;
        s.offset[0] = o.r, s.offset[1] = o.g, s.offset[2] = o.b;
        s.offset[3] = int64_t(3) * t.channelStride;
    } else if (n >= 1 && n <= 4) {
        s.count = n;
        for (int32_t k = 0; k < n; ++k) {
            s.offset[k] = int64_t(k) * t.channelStride;
        }
    }
    return s;
}

// Infinity minus infinity and NaN minus NaN are both NaN, which never equals 0. This needs strict
// IEEE arithmetic; a fast-math build may fold the test to true.
bool finite(float v) {
    return v - v == 0.0f;
}

template <bool Log>
lbError transform(lbTile* source, lbTile* destination) {
    if (source->sampleType != LB_SAMPLE_FLOAT32 || destination->sampleType != LB_SAMPLE_FLOAT32) {
        return LB_ERROR_UNSUPPORTED_FORMAT;
    }
    // The destination's layout is judged before the counts are compared, so two five-channel tiles
    // are reported as unsupported channels, not as a mismatch.
    const Selection ds = selectChannels(*destination);
    if (ds.count == 0) {
        return LB_ERROR_UNSUPPORTED_CHANNELS;
    }
    if (lbGetChannelCount(source->channelDetails) != ds.count) {
        return LB_ERROR_CHANNEL_MISMATCH;
    }
    const Selection ss = selectChannels(*source);
    const float invalid = Log ? invalidLog2Sample() : 0.0f;
    const lbLockedTile in(source, LB_LOCKMODE_READ);
    if (in.error() != LB_ERROR_NONE) {
        return in.error();
    }
    const lbLockedTile out(destination, LB_LOCKMODE_WRITE);
    if (out.error() != LB_ERROR_NONE) {
        return out.error();
    }
    lbRect r;
    lbIntersect2(&source->rect, &destination->rect, &r);
    if (lbIsEmptyRect(r)) {
        return LB_ERROR_NONE;
    }
    const int32_t n = ds.count;
    const int32_t sp = source->pixelStride, dp = destination->pixelStride;
    // Four lanes: the four channels of one pixel, or four pixels of one channel.
    const bool pixelLanes = n == 4;
    // Strides of 4 bytes mean the floats are adjacent, so one 16-byte copy loads four pixels.
    const bool rowLanes = n == 1 && sp == 4 && dp == 4;
    for (int32_t y = r.y; y < r.y + r.height; ++y) {
        const uint8_t* s = in.pixel(r.x, y);
        uint8_t* d = out.pixel(r.x, y);
        int32_t x = 0;
        if (rowLanes) {
            // Leaves up to three pixels for the loop below: a width of 10 handles 0 to 7 here and
            // 8 and 9 there.
            for (; x + 4 <= r.width; x += 4) {
                Lanes4 v;
                std::memcpy(v.v, s + int64_t(x) * 4, sizeof v.v);
                Lanes4 o = Log ? fastLog2Lanes(v) : fastExp2Lanes(v);
                if (Log) {
                    for (int k = 0; k < 4; ++k) {
                        // Each lane is a pixel of its own, so one bad sample does not affect its
                        // neighbours.
                        o.v[k] = finite(v.v[k]) ? o.v[k] : invalid;
                    }
                }
                std::memcpy(d + int64_t(x) * 4, o.v, sizeof o.v);
            }
        }
        for (; x < r.width; ++x) {
            const uint8_t* sx = s + int64_t(x) * sp;
            uint8_t* dx = d + int64_t(x) * dp;
            Lanes4 v{{0.0f, 0.0f, 0.0f, 0.0f}};
            bool valid = true;
            for (int32_t k = 0; k < n; ++k) {
                std::memcpy(&v.v[k], sx + ss.offset[k], sizeof(float));
                valid = valid && finite(v.v[k]);
            }
            Lanes4 o;
            if (pixelLanes) {
                o = Log ? fastLog2Lanes(v) : fastExp2Lanes(v);
            } else {
                for (int32_t k = 0; k < n; ++k) {
                    o.v[k] = Log ? fastLog2(v.v[k]) : fastExp2(v.v[k]);
                }
            }
            for (int32_t k = 0; k < n; ++k) {
                // Here the lanes belong to one pixel, so a single bad channel replaces them all.
                // The power has no such replacement and stores its result as computed.
                const float value = Log && !valid ? invalid : o.v[k];
                std::memcpy(dx + ds.offset[k], &value, sizeof(float));
            }
        }
    }
    return LB_ERROR_NONE;
}

}  // namespace

float invalidLog2Sample() {
    static std::once_flag once;
    static float value;
    // call_once lets several threads make the first call together; later calls just read the
    // value.
    std::call_once(once, [] { value = fastLog2(0.18f); });
    return value;
}

lbError tileLog2(lbTile* source, lbTile* destination) {
    return transform<true>(source, destination);
}

lbError tileExp2(lbTile* source, lbTile* destination) {
    return transform<false>(source, destination);
}

}  // namespace lumo::kelda

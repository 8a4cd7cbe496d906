#pragma once
// Rows of a tile or tile set read into and written from contiguous per-channel line buffers,
// one tile segment at a time: the accessor is moved once per segment and the samples of the
// segment are walked by the pixel stride.

#include <cmath>
#include <cstdint>

#include "lbase/copy/lbSampleConvert.h"
#include "lbase/lbPixel.h"

namespace lbblur {

// Calls f(address of the segment's first pixel, first x, count) for the segments of row y
// from x0 to x1 (inclusive, inside the image); returns the accessor's error.
template <typename F>
lbError forEachSegment(lbPixel& p, int32_t y, int32_t x0, int32_t x1, F&& f) {
    for (int32_t x = x0; x <= x1;) {
        const lbError rc = lbPixelMoveTo(&p, x, y);
        if (rc != LB_ERROR_NONE) {
            return rc;
        }
        const int32_t end = p.right < x1 ? p.right : x1;
        f(p.current, x, end - x + 1);
        x = end + 1;
    }
    return LB_ERROR_NONE;
}

// Samples x0..x1 of row y, channels 0..N-1 by storage position, into lines[c][x - x0].
// The line buffers start at column `origin` (x0 by default).
template <typename S, typename T, int N>
lbError readRow(lbPixel& p, int32_t y, int32_t x0, int32_t x1, T* const* lines,
                int32_t origin = INT32_MIN) {
    const int32_t first = origin == INT32_MIN ? x0 : origin;
    return forEachSegment(p, y, x0, x1, [&](const uint8_t* at, int32_t x, int32_t count) {
        for (int c = 0; c < N; ++c) {
            const uint8_t* s = at + p.channelOffset[c];
            T* out = lines[c] + (x - first);
            for (int32_t i = 0; i < count; ++i, s += p.pixelStride) {
                out[i] = T(lbcopy::load<S>(s));
            }
        }
    });
}

// Samples x0..x1 of row y as readRow, with positions outside [left, right] (the image's
// columns) taking the nearest edge sample.
template <typename S, typename T, int N>
lbError readRowClamped(lbPixel& p, int32_t y, int32_t x0, int32_t x1, int32_t left, int32_t right,
                       T* const* lines) {
    const int32_t a = x0 > left ? x0 : left;
    const int32_t b = x1 < right ? x1 : right;
    if (a > b) {
        return LB_ERROR_EMPTY_REGION;
    }
    const lbError rc = readRow<S, T, N>(p, y, a, b, lines + 0, x0);
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    for (int c = 0; c < N; ++c) {
        for (int32_t x = x0; x < a; ++x) {
            lines[c][x - x0] = lines[c][a - x0];
        }
        for (int32_t x = b + 1; x <= x1; ++x) {
            lines[c][x - x0] = lines[c][b - x0];
        }
    }
    return LB_ERROR_NONE;
}

// A working value stored as a sample: the same type as it is, integers clamp to their range and
// truncate toward zero, NaN gives 0; floats are stored as they are.
template <typename D, typename T>
inline D toSample(T v) {
    if constexpr (std::is_floating_point_v<D> || std::is_same_v<D, T>) {
        return D(v);
    } else {
        constexpr T hi = T(std::numeric_limits<D>::max());
        v = v > T(0) ? v : T(0);
        v = v < hi ? v : hi;
        return D(v);
    }
}

template <typename D, typename T, int N>
lbError writeRow(lbPixel& p, int32_t y, int32_t x0, int32_t x1, const T* const* lines) {
    return forEachSegment(p, y, x0, x1, [&](uint8_t* at, int32_t x, int32_t count) {
        for (int c = 0; c < N; ++c) {
            uint8_t* d = at + p.channelOffset[c];
            const T* in = lines[c] + (x - x0);
            for (int32_t i = 0; i < count; ++i, d += p.pixelStride) {
                lbcopy::store<D>(d, toSample<D>(in[i]));
            }
        }
    });
}

}  // namespace lbblur

/* Conversions of floating-point values into integers for the library's own code.
 * A cast of a value outside the integer's range is undefined, so every one of them
 * clamps first; NaN gives 0. Not part of the public interface. */
#ifndef CLASSIC_TILE_LBSAMPLECONVERT_H
#define CLASSIC_TILE_LBSAMPLECONVERT_H

#include <stdint.h>

static inline int32_t lbTruncToInt32(double v) {
    if (v != v) {
        return 0;
    }
    if (v <= -2147483648.0) {
        return INT32_MIN;
    }
    return v >= 2147483647.0 ? INT32_MAX : (int32_t)v;
}

static inline int64_t lbTruncToInt64(double v) {
    if (v != v) {
        return 0;
    }
    if (v <= -9223372036854775808.0) {
        return INT64_MIN;
    }
    return v >= 9223372036854775808.0 ? INT64_MAX : (int64_t)v;
}

/* Negative values wrap modulo 2^64, as the 64-bit signed truncation gives them. */
static inline uint64_t lbTruncToUInt64(double v) {
    if (v >= 18446744073709551616.0) {
        return UINT64_MAX;
    }
    return v >= 0.0 ? (uint64_t)v : (uint64_t)lbTruncToInt64(v);
}

/* Truncated toward zero and clamped to lo ... hi, however large. */
static inline int32_t lbTruncClamp(double v, int32_t lo, int32_t hi) {
    if (v != v) {
        return 0;
    }
    if (v <= lo) {
        return lo;
    }
    return v >= hi ? hi : (int32_t)v;
}

/* Single-precision form of lbTruncClamp(v, 0, hi) for the pixel loops: written as a
 * minimum and maximum so that it vectorises; NaN fails the first test and gives 0. */
static inline int32_t lbSaturateFloat(float v, float hi) {
    v = v > 0.0f ? v : 0.0f;
    v = v < hi ? v : hi;
    return (int32_t)v;
}

static inline int32_t lbSaturateDouble(double v, double hi) {
    v = v > 0.0 ? v : 0.0;
    v = v < hi ? v : hi;
    return (int32_t)v;
}

#endif

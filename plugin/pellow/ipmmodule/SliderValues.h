#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

// Helpers of the parameter reading: names with a control-point index, the slider
// expansions, and float-to-int conversions that stay defined for any value the host
// hands over.
namespace tolvar {

inline std::string IndexedName(const char* format, int32_t i) {
    char name[64];
    std::snprintf(name, sizeof name, format, i);
    return name;
}

// The red, green and blue sliders: unchanged up to 30, twice as steep to 60, four
// times beyond; +-100 becomes +-250.
inline float ExpandChannel(float x) {
    if (x > 60) {
        x = (x - 60) * 2 + 60;
    }
    if (x > 30) {
        x = (x - 30) * 2 + 30;
    }
    if (x < -60) {
        x = (x + 60) * 2 - 60;
    }
    if (x < -30) {
        x = (x + 30) * 2 - 30;
    }
    return x;
}

// The saturation slider above 50; 100 becomes 200.
inline float ExpandSaturation(float s) {
    if (s > 75) {
        s = (s - 75) * 2 + 75;
    }
    if (s > 50) {
        s = (s - 50) * 2 + 50;
    }
    return s;
}

// Truncation towards zero within [lo, hi]; NaN gives 0.
inline int32_t TruncClamped(double v, int32_t lo, int32_t hi) {
    if (std::isnan(v)) {
        return 0;
    }
    if (v <= lo) {
        return lo;
    }
    if (v >= hi) {
        return hi;
    }
    return int32_t(v);
}

inline int32_t TruncInt(double v) {
    return TruncClamped(v, INT32_MIN, INT32_MAX);
}

// A hue slider as the hue tables index it.
inline int32_t TruncHue(double v) {
    return TruncClamped(v, -180, 180);
}

}  // namespace tolvar

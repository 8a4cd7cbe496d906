#pragma once
// The conversions of the tone-mapping and blur filters' slider values (0..1, 0.5 neutral) into
// the radii, counts, modes and switches their kernels take. Every filter converts a parameter
// through these, so all convert it the same way.

#include <algorithm>
#include <cstdint>

namespace lumo::kelda {

inline double blurRadiusFromParam(int32_t w, int32_t h, float x) {
    const float c = float(std::max(w, h)) / 20.0f;
    const double xd = x;
    if (xd < 0.5) {
        return double(2.0f * c) * xd;
    }
    return double(c) + (xd - 0.5) * double((3.0f * c - c) * 2.0f);
}

inline double lscRadiusFromParam(float x) {
    const double xd = x;
    return xd < 0.5 ? xd * 0.6 : (xd - 0.5) * 1.1999999999999997 + 0.3;
}

inline double sinterRadiusFromParam(float x) {
    const double xd = x;
    return (xd < 0.5 ? xd * 40.0 : (xd - 0.5) * 760.0 + 20.0) + 1.0;
}

inline int32_t sinterMatpFromParam(float x) {
    const double xd = x;
    if (!(xd > 0.0)) {
        return -1;
    }
    const double v = xd < 0.5 ? (xd + xd) * 768.0 + 256.0 : ((xd - 0.5) * 2.0) * 2816.0 + 1024.0;
    // Sliders far past 1 stay within the integer range.
    return int32_t(std::min(v, 2147483647.0));
}

inline int32_t sinterLemmingsFromParam(float x) {
    const double xd = x;
    if (xd < 0.0) {
        return 0;
    }
    if (xd == 0.0) {
        return 1;
    }
    if (xd < 0.25) {
        return 2;
    }
    if (xd <= 0.5) {
        return 3;
    }
    if (xd < 0.75) {
        return 4;
    }
    if (xd <= 1.0) {
        return 5;
    }
    return 0;
}

inline float crossScaleExtent(float a, float s) {
    return float(160.0 * double(s) * double(s) * double(a));
}

inline int32_t displayModeFromParam(float x) {
    return x == 1.0f ? 1 : (x == 2.0f ? 2 : 0);
}

inline int32_t inkingModeFromParam(float x) {
    return x == 1.0f ? 0 : (x == 2.0f ? 1 : -1);
}

inline bool flagFromParam(float x) {
    return x == 1.0f;
}

// The pixels a neighbourhood of radius r reaches beyond a tile.
inline int32_t radiusToBorder(double r) {
    if (!(r > 0.0)) {
        return 0;
    }
    return int32_t(std::min(r, 1.0e9)) + 1;
}

}  // namespace lumo::kelda

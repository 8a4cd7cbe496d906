#pragma once
// A known camera for the response tests: the inverse response g(y) = y^0.7 + 2 y^5 of the
// normalised sample y (concave in the shadows, convex in the highlights: an S-curve of the
// camera in the logarithmic domain), scaled so that g(128 / 255) = 0.18, and its forward form
// found by bisection.

#include <algorithm>
#include <cmath>

namespace kelda_test {

inline double cameraInverseRaw(double y) {
    return std::pow(y, 0.7) + 2.0 * std::pow(y, 5.0);
}

// Relative exposure of the normalised sample y, 0.18 at the middle value 128.
inline double cameraInverse(double y) {
    static const double scale = 0.18 / cameraInverseRaw(128.0 / 255.0);
    return scale * cameraInverseRaw(y);
}

// The normalised sample (0..1, clipped) that the exposure x produces.
inline double cameraForward(double x) {
    if (!(x > 0.0)) {
        return 0.0;
    }
    if (x >= cameraInverse(1.0)) {
        return 1.0;
    }
    double lo = 0.0, hi = 1.0;
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (lo + hi);
        (cameraInverse(mid) < x ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

}  // namespace kelda_test

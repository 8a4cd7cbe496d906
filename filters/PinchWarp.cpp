/*
 * Turns the filter's parameters into the coefficients of the radial map and finds the source
 * pixels that an output rectangle reads through it. The search sends border points through the
 * same `pinchRay` and `sourceOf` as the kernel, then `addFold` widens the box where interior
 * pixels can reach further. Rounding, a margin for the bilinear taps and the clip to the image
 * follow in that order.
 */
#include "filters/PinchWarp.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "filters/ClampedParameter.h"
#include "filters/PolynomialRoots.h"

namespace lumo {
namespace filtering {

using lumo::math::Recti;
using lumo::math::Vec2i;

// A 400 by 200 image gives m = 200, inv = 0.005, hx = 2 and hy = 1. Members are initialised in the
// order of their declaration, so m and inv have to stay ahead of hx and hy. A zero side makes inv
// infinite.
PinchFrame::PinchFrame(const Vec2i& size)
    : m(static_cast<float>(std::min(size.x, size.y))),
      inv(1.0f / m),
      hx(static_cast<float>(size.x) * inv),
      hy(static_cast<float>(size.y) * inv) {}

PinchCoefficients computePinchCoefficients(const FilterData& data, float hx, float hy) {
    const auto value = [&](const char* name) {
        return clampedParameter(data, FilterData::String(name));
    };
    PinchCoefficients k;
    if (value("mode") != 0.0f) {
        k.a = value("a");
        k.b = value("b");
        k.c = value("c");
        // Makes the four sum to 1, so P(1) = 1 and radius 1 stays put before the factor e.
        k.d = 1.0f - ((k.a + k.b) + k.c);
        // A scale of 2 reads at half the radius and so enlarges the picture twice.
        const float e = 1.0f / value("scale");
        k.e[0] = k.e[1] = k.e[2] = e;
        return k;
    }
    const float s = value("strength") * 0.01f;
    k.b = 0.1f * s;
    k.d = 1.0f - ((k.a + k.b) + k.c);
    float norm = 1.0f;
    if (!(s < 0.0f)) {
        // Puts the image corners back onto themselves.
        const float f = std::sqrt(hx * hx + hy * hy);
        // n is P at the corner radius f. With strength 100 on a square image, b = 0.1, d = 0.9 and
        // f = 1.414, so n is about 1.041 and the factor 0.960. For a negative strength P(f) is
        // below 1 and no such factor is used.
        const float n = ((k.d + ((k.a * f + k.b) * f + k.c) * f) * f) / f;
        norm = 1.0f / n;
    }
    const float deltas[3] = {value("deltaR"), value("deltaG"), value("deltaB")};
    for (int i = 0; i < 3; ++i) {
        const float e = (deltas[i] - 1.0f) * 0.1f + 1.0f;
        k.e[i] = s < 0.0f ? e : e * norm;
    }
    return k;
}

namespace {

struct Box {
    float minX;
    float minY;
    float maxX;
    float maxY;

    void add(float x, float y) {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
};

// The real roots of the polynomial `coefficients` strictly between lo and hi.
std::vector<double> rootsBetween(const double* coefficients, bool cubic, double lo, double hi) {
    double roots[3];
    const int n = cubic ? solveCubic(coefficients, roots) : solveQuadratic(coefficients, roots);
    std::vector<double> inside;
    for (int i = 0; i < n; ++i) {
        // The ends are left out because `addFold` evaluates P there itself.
        if (roots[i] > lo && roots[i] < hi) {
            inside.push_back(roots[i]);
        }
    }
    return inside;
}

// Where r P(r) turns back between the smallest and the largest radius of the rectangle, inner
// pixels reach further than its border: there every position of the rectangle scaled by every
// value P takes over those radii bounds the map.
void addFold(const PinchCoefficients& k, const PinchFrame& frame, const Recti& rect, Box& box) {
    const double x0 = frame.centredX(float(rect.mins.x));
    const double x1 = frame.centredX(float(rect.maxs.x));
    const double y0 = frame.centredY(float(rect.mins.y));
    const double y1 = frame.centredY(float(rect.maxs.y));
    // The distance to the nearest x, or 0 when the rectangle spans the centre: 0.25 to 0.75 gives
    // 0.25, and so does -0.75 to -0.25.
    const double nearX = std::max(0.0, std::max(x0, -x1));
    const double nearY = std::max(0.0, std::max(y0, -y1));
    const double farX = std::max(std::fabs(x0), std::fabs(x1));
    const double farY = std::max(std::fabs(y0), std::fabs(y1));
    const double rMin = std::sqrt(nearX * nearX + nearY * nearY);
    const double rMax = std::sqrt(farX * farX + farY * farY);
    const double a = k.a;
    const double b = k.b;
    const double c = k.c;
    const double d = k.d;
    // The derivative of r P(r), highest power first. Strength -100 gives b = -0.1 and d = 1.1, so
    // it is 1.1 - 0.3 r^2 and vanishes near r = 1.91. A 2:1 image, with corners near 2.24, folds
    // there; a square one, with corners near 1.41, does not.
    const double slope[4] = {4.0 * a, 3.0 * b, 2.0 * c, d};
    if (rootsBetween(slope, true, rMin, rMax).empty()) {
        return;
    }
    const auto P = [&](double r) { return ((a * r + b) * r + c) * r + d; };
    double pMin = std::min(P(rMin), P(rMax));
    double pMax = std::max(P(rMin), P(rMax));
    // The derivative of P: its roots and the two end radii are where P can take its extremes.
    const double turn[3] = {3.0 * a, 2.0 * b, c};
    for (double r : rootsBetween(turn, false, rMin, rMax)) {
        pMin = std::min(pMin, P(r));
        pMax = std::max(pMax, P(r));
    }
    // A little beyond the exact bound, for the float rounding of the kernel's positions.
    constexpr double kSlack = 1e-3;
    for (float e : k.e) {
        const auto range = [&](double lo, double hi, double h, float& outLo, float& outHi) {
            // Positions and P can be negative, so the extremes may come from different products:
            // -0.5 to 1 with P from 0.8 to 1.2 and e = 1 gives -0.6 to 1.2.
            const double products[4] = {lo * pMin * e, lo * pMax * e, hi * pMin * e, hi * pMax * e};
            const double qLo = *std::min_element(products, products + 4);
            const double qHi = *std::max_element(products, products + 4);
            outLo = float((qLo + h) * 0.5 * frame.m - kSlack);
            outHi = float((qHi + h) * 0.5 * frame.m + kSlack);
        };
        float loX = 0.0f;
        float hiX = 0.0f;
        float loY = 0.0f;
        float hiY = 0.0f;
        range(x0, x1, frame.hx, loX, hiX);
        range(y0, y1, frame.hy, loY, hiY);
        box.add(loX, loY);
        box.add(hiX, hiY);
    }
}

int toPixel(float v) {
    constexpr float kFar = 1073741824.0f;
    // The negated test sends NaN to the lower bound too. The bounds keep the cast defined and
    // leave room for the pixel added or taken afterwards.
    if (!(v > -kFar)) {
        return -int(kFar);
    }
    return static_cast<int>(std::min(v, kFar));
}

// [lo, hi) inside [0, extent); an interval beyond an edge becomes that edge's pixel.
void clipToEdge(int& lo, int& hi, int extent) {
    // Needs an extent of at least 1. With extent 100, 120 to 130 becomes 99 to 100, and -20 to -5
    // becomes 0 to 1.
    lo = std::min(std::max(lo, 0), extent - 1);
    hi = std::max(std::min(hi, extent), lo + 1);
}

}  // namespace

Recti pinchSourceRect(const PinchCoefficients& k, const Vec2i& size, const Recti& outputRect) {
    if (size.x <= 0 || size.y <= 0 || outputRect.empty()) {
        return Recti(Vec2i(0, 0), Vec2i(0, 0));
    }
    const PinchFrame frame(size);
    const auto map = [&](int x, int y, float e, float& sx, float& sy) {
        float qx = 0.0f;
        float qy = 0.0f;
        const bool scaled = pinchRay(k, frame.centredX(float(x)), frame.centredY(float(y)), qx, qy);
        frame.sourceOf(qx, qy, scaled ? e : 1.0f, sx, sy);
    };
    const int x0 = outputRect.mins.x;
    const int y0 = outputRect.mins.y;
    const int x1 = outputRect.maxs.x;
    const int y1 = outputRect.maxs.y;
    float sx = 0.0f;
    float sy = 0.0f;
    map(x0, y0, k.e[0], sx, sy);
    // Starts from a mapped point, as a box of zeros would pull in the image's origin.
    Box box{sx, sy, sx, sy};
    for (float e : k.e) {
        const auto add = [&](int x, int y) {
            map(x, y, e, sx, sy);
            box.add(sx, sy);
        };
        for (int y = y0; y < y1; ++y) {
            add(x0, y);
            add(x1, y);
        }
        for (int x = x0; x < x1; ++x) {
            add(x, y0);
            add(x, y1);
        }
    }
    addFold(k, frame, outputRect, box);
    // The margin covers both taps: position 10.2 reads pixels 9 and 10, and floor less 1 gives 9;
    // position 10.7 reads 10 and 11, and ceil plus 1 gives the exclusive end 12.
    int minX = toPixel(std::floor(box.minX)) - 1;
    int minY = toPixel(std::floor(box.minY)) - 1;
    int maxX = toPixel(std::ceil(box.maxX)) + 1;
    int maxY = toPixel(std::ceil(box.maxY)) + 1;
    clipToEdge(minX, maxX, size.x);
    clipToEdge(minY, maxY, size.y);
    return Recti(Vec2i(minX, minY), Vec2i(maxX, maxY));
}

}  // namespace filtering
}  // namespace lumo

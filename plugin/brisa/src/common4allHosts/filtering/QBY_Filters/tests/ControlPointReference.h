#pragma once

#include <cmath>
#include <vector>

#include "filtering/Filter.h"
#include "filters/testing/Reference.h"
#include "filters/testing/Samples.h"
#include "plugin/sorrel/src/common/filtering/tests/ControlPointFixture.h"

// The stack entry's blend and ink mask from their definitions in double precision, over
// parameter images written by hand, and the same result over every tiling and thread count.
namespace lumo {
namespace brisa {
namespace cpref {

using namespace lumo::filtering::kit;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::sorrel::kEffectColourFactors;
using lumo::sorrel::cptest::Point;
using lumo::sorrel::cptest::pointAt;
using String = lumo::filtering::FilterData::String;

constexpr double kBase = 0.000001;

// The blend weight t at (x, y), whose denoised colour coordinates are `f`.
inline double blendWeight(const std::vector<Point>& points, double b, double x, double y,
                          const double f[3]) {
    double weightSum = kBase;
    double weighted = b * kBase;
    for (const Point& p : points) {
        if (lumo::sorrel::cptest::active(p)) {
            const double w = lumo::sorrel::cptest::weight(p, x, y, f, kEffectColourFactors);
            weightSum += w;
            weighted += w * (std::isnan(p.strength) ? 0.0 : p.strength);
        }
    }
    return weighted / weightSum;
}

// The ink mask's value at (x, y).
inline double inkValue(const std::vector<Point>& points, double b, double x, double y,
                       const double f[3]) {
    double weightSum = kBase;
    double valueSum = b * kBase;
    for (const Point& p : points) {
        if (lumo::sorrel::cptest::active(p)) {
            const double w = lumo::sorrel::cptest::weight(p, x, y, f, kEffectColourFactors);
            weightSum += w;
            valueSum += w * (p.inked != 0.0f ? p.strength : b);
        }
    }
    return valueSum / weightSum;
}

template <RawPixelFormat PF>
void coordinatesAt(const Flat<PF>& denoised, int x, int y, double f[3]) {
    lumo::sorrel::cptest::coordinates(unitOf<PF>(denoised.at(x, y, 0)),
                                      unitOf<PF>(denoised.at(x, y, 1)),
                                      unitOf<PF>(denoised.at(x, y, 2)), f);
}

// The RGB blend of `processed` over `input` (any formats), pixel after pixel.
template <RawPixelFormat IN>
std::vector<double> blendReference(const Flat<IN>& input, const Flat<IN>& processed,
                                   const Flat<lumo::imaging::PfRGB16>& denoised,
                                   const std::vector<Point>& points, double b) {
    std::vector<double> out;
    for (int y = 0; y < input.height; ++y) {
        for (int x = 0; x < input.width; ++x) {
            double f[3];
            coordinatesAt(denoised, x, y, f);
            const double t = blendWeight(points, b, x, y, f);
            for (int c = 0; c < 3; ++c) {
                out.push_back(unitOf<IN>(processed.at(x, y, c)) * t +
                              unitOf<IN>(input.at(x, y, c)) * (1.0 - t));
            }
        }
    }
    return out;
}

// The ink mask, rounded to 8 bits as the mask is written.
inline std::vector<double> inkReference(const Flat<lumo::imaging::PfRGB16>& denoised,
                                        const std::vector<Point>& points, double b) {
    std::vector<double> out;
    for (int y = 0; y < denoised.height; ++y) {
        for (int x = 0; x < denoised.width; ++x) {
            double f[3];
            coordinatesAt(denoised, x, y, f);
            out.insert(out.end(), 3,
                       std::floor(inkValue(points, b, x, y, f) * 255.0 + 0.5) / 255.0);
        }
    }
    return out;
}

// The result of `makeFilter(tile)` over `sources` has the same bits for every tiling, thread
// count and code path.
template <RawPixelFormat PF, class MakeFilter>
void expectSameOverTilings(const MakeFilter& makeFilter, const std::vector<ImagePtr>& sources) {
    std::vector<Sample<PF>> first;
    forEveryPathTilingAndThreadCount([&](const Vec2i& tile) {
        const SharedFilter filter = makeFilter(tile);
        const Flat<PF> out = toFlat<PF>(
            lumo::filtering::computeImage(filter->readLock()->createResultImage(sources)));
        if (first.empty()) {
            first = out.samples;
        }
        EXPECT_TRUE(sameBits(out.samples, first));
    });
}

}  // namespace cpref
}  // namespace brisa
}  // namespace lumo

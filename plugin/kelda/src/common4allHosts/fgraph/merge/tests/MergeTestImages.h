#pragma once
// The merge graph tests' inputs: three aligned 16-bit exposures of the back-end tests' seeded
// scene of known radiance, optionally with a dark disc that moves between the exposures,
// their half-size thumbnails, and reading float images back.

#include <cmath>
#include <random>
#include <vector>

#include "filters/testing/Samples.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tests/FgraphTestImages.h"

namespace kelda_merge_test {

using kelda_test::Rgb16;
using lumo::filtering::kit::Flat;
using lumo::imaging::PfRGB32F;
using lumo::math::Vec2i;

constexpr int kWidth = 256;
constexpr int kHeight = 192;
constexpr double kEv[3] = {-2.0, 0.0, 2.0};
constexpr double kDiscRadius = 18.0;
constexpr double kDiscRadiance = 0.1;
// Where the disc is in each exposure: it moves from left to right.
const Vec2i kDiscCentre[3] = {Vec2i(60, 96), Vec2i(128, 96), Vec2i(196, 96)};

inline bool inDisc(int x, int y, const Vec2i& c, double radius = kDiscRadius) {
    const double dx = x - c.x, dy = y - c.y;
    return dx * dx + dy * dy < radius * radius;
}

// Exposure i of the scene, with the disc at its place in that exposure when `ghost` is set.
inline Rgb16 exposure(int i, bool ghost) {
    const kelda_test::Scene scene(7, kWidth, kHeight);
    Rgb16 flat = kelda_test::rgbExposure(scene, kWidth, kHeight, kEv[i],
                                         lumo::kelda::RigidTransform(), 100 + uint32_t(i));
    if (ghost) {
        std::mt19937 rng(200 + uint32_t(i));
        std::normal_distribution<double> noise(0.0, 60.0);
        const double r = kDiscRadiance * std::pow(2.0, kEv[i]) * 0.25;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (inDisc(x, y, kDiscCentre[i])) {
                    for (int k = 0; k < 3; ++k) {
                        const double v = 65535.0 * std::min(r * (0.9 + 0.1 * k), 1.0) + noise(rng);
                        flat.at(x, y, k) = uint16_t(std::min(std::max(v + 0.5, 0.0), 65535.0));
                    }
                }
            }
        }
    }
    return flat;
}

// The 2 x 2 box mean.
inline Rgb16 thumbnail(const Rgb16& full) {
    Rgb16 half(full.width / 2, full.height / 2);
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            for (int k = 0; k < 3; ++k) {
                const int sum = full.at(2 * x, 2 * y, k) + full.at(2 * x + 1, 2 * y, k) +
                                full.at(2 * x, 2 * y + 1, k) + full.at(2 * x + 1, 2 * y + 1, k);
                half.at(x, y, k) = uint16_t((sum + 2) / 4);
            }
        }
    }
    return half;
}

}  // namespace kelda_merge_test

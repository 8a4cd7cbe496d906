#pragma once
// 16-bit RGB exposures of the back-end tests' seeded scene as framework images.

#include <random>

#include "filters/testing/Samples.h"
#include "plugin/kelda/src/common4allHosts/backend/tests/BackendTestImages.h"

namespace kelda_test {

using lumo::kelda::RigidTransform;

using Rgb16 = lumo::filtering::kit::Flat<lumo::imaging::PfRGB16>;

// Linear 16-bit radiance at `ev` stops through `toScene`, with seeded noise.
inline Rgb16 rgbExposure(const Scene& scene, int32_t w, int32_t h, double ev,
                         const lumo::kelda::RigidTransform& toScene, uint32_t seed) {
    std::mt19937 rng(seed);
    std::normal_distribution<double> noise(0.0, 60.0);
    Rgb16 flat(w, h);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            double sx = 0;
            double sy = 0;
            toScene.map(x, y, sx, sy);
            const double r = scene.radiance(sx, sy) * std::pow(2.0, ev) * 0.25;
            for (int k = 0; k < 3; ++k) {
                const double v = 65535.0 * std::min(r * (0.9 + 0.1 * k), 1.0) + noise(rng);
                flat.at(x, y, k) = uint16_t(std::min(std::max(v + 0.5, 0.0), 65535.0));
            }
        }
    }
    return flat;
}

}  // namespace kelda_test

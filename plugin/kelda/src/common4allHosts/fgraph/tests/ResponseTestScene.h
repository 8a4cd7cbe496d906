#pragma once
// The response tests' scene: 32 patches whose radiance spans 14 stops (each with a gentle
// ramp of a third of a stop, so that the camera's values vary within it), rendered through
// the synthetic S-curve camera at 8 or 16 bits with seeded noise, clipped.

#include <cmath>
#include <cstdint>
#include <random>

#include "filters/testing/Samples.h"
#include "plugin/kelda/src/common4allHosts/backend/tests/SyntheticCamera.h"

namespace kelda_test {

using Rgb16Flat = lumo::filtering::kit::Flat<lumo::imaging::PfRGB16>;

struct PatchScene {
    static constexpr int kColumns = 8;
    static constexpr int kRows = 4;
    static constexpr int kPatch = 48;
    static constexpr int kWidth = kColumns * kPatch;
    static constexpr int kHeight = kRows * kPatch;
    static constexpr double kLowestStop = -10.0;
    static constexpr double kStops = 14.0;

    static int patchOf(int x, int y) { return (y / kPatch) * kColumns + x / kPatch; }
    // The radiance at the patch's centre.
    static double patchRadiance(int p) {
        return std::pow(2.0, kLowestStop + kStops * p / (kColumns * kRows - 1));
    }
    static double radiance(int x, int y) {
        const double ramp = (double(x % kPatch) / kPatch - 0.5) / 3.0;
        return patchRadiance(patchOf(x, y)) * std::pow(2.0, ramp);
    }
    // Inner pixels of a patch, away from its borders.
    static bool inner(int x, int y) {
        const int px = x % kPatch, py = y % kPatch;
        return px >= 4 && px < kPatch - 4 && py >= 4 && py < kPatch - 4;
    }
};

// Samples of `bits` (8 or 16) as 16-bit values: 8-bit samples k stand as k << 8, the form the
// response tables read them in.
inline Rgb16Flat renderExposure(double factor, int bits, uint32_t seed) {
    std::mt19937 rng(seed);
    const double top = bits == 8 ? 255.0 : 65535.0;
    std::normal_distribution<double> noise(0.0, bits == 8 ? 0.3 : 40.0);
    Rgb16Flat flat(PatchScene::kWidth, PatchScene::kHeight);
    for (int y = 0; y < PatchScene::kHeight; ++y) {
        for (int x = 0; x < PatchScene::kWidth; ++x) {
            const double y01 = cameraForward(PatchScene::radiance(x, y) * factor);
            const double v = std::min(top, std::max(0.0, std::floor(top * y01 + noise(rng) + 0.5)));
            for (int k = 0; k < 3; ++k) {
                flat.at(x, y, k) = uint16_t(bits == 8 ? int(v) << 8 : int(v));
            }
        }
    }
    return flat;
}

}  // namespace kelda_test

#pragma once
// Tile sets of the back-end tests: filled from functions, read back, and a seeded scene of
// textured patches, edges and a gradient rendered through a known rigid transform.

#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "lbase/lbTile.h"
#include "plugin/kelda/src/common4allHosts/backend/LbObjects.h"
#include "plugin/kelda/src/common4allHosts/backend/RigidTransform.h"

namespace kelda_test {

using lumo::lbwrap::Rect;
using lumo::lbwrap::TileSetPtr;

// value(x, y, channel) for every sample of a new set.
inline TileSetPtr makeSet(const Rect& rect, lbSampleType type, lbChannelDetails details,
                          int32_t tileSize,
                          const std::function<uint32_t(int32_t, int32_t, int32_t)>& value) {
    TileSetPtr set = lumo::lbwrap::createTileSet(rect, type, details, tileSize, tileSize);
    const int32_t channels = lbGetChannelCount(details);
    for (int64_t i = 0; i < lbGetTileCount(*set); ++i) {
        lbTile& t = set->tiles[i];
        lbLockTile(&t, LB_LOCKMODE_WRITE);
        for (int32_t y = t.rect.y; y < t.rect.y + t.rect.height; ++y) {
            for (int32_t x = t.rect.x; x < t.rect.x + t.rect.width; ++x) {
                uint8_t* p = t.data + lbPixelOffset(t, x, y);
                for (int32_t k = 0; k < channels; ++k) {
                    const uint32_t v = value(x, y, k);
                    if (type == LB_SAMPLE_UINT8) {
                        p[k] = uint8_t(v);
                    } else {
                        reinterpret_cast<uint16_t*>(p)[k] = uint16_t(v);
                    }
                }
            }
        }
        lbUnlockTile(&t);
    }
    return set;
}

inline uint32_t sampleAt(const TileSetPtr& set, int32_t x, int32_t y, int32_t k) {
    int32_t index = 0;
    lbGetTileIndexAt(set.get(), x, y, &index);
    lbTile& t = set->tiles[index];
    lbLockTile(&t, LB_LOCKMODE_READ);
    const uint8_t* p = t.data + lbPixelOffset(t, x, y);
    const uint32_t v =
        set->sampleType == LB_SAMPLE_UINT8 ? p[k] : reinterpret_cast<const uint16_t*>(p)[k];
    lbUnlockTile(&t);
    return v;
}

// Radiance of a scene: a gradient, sharp-edged rectangles and seeded textured patches, in
// relative units around 1; texture wavelengths are 2 % to 10 % of the width, so that the
// coarse pyramid levels still see them.
class Scene {
public:
    explicit Scene(uint32_t seed, double width, double height) : _w(width), _h(height) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        for (int i = 0; i < 40; ++i) {
            _patches.push_back({u(rng) * width, u(rng) * height, (0.02 + 0.08 * u(rng)) * width,
                                (0.02 + 0.08 * u(rng)) * height, 0.05 + 3.0 * u(rng),
                                6.28 / ((0.02 + 0.08 * u(rng)) * width), u(rng) * 6.28});
        }
    }
    double radiance(double x, double y) const {
        double v = 0.2 + 0.8 * x / _w + 0.3 * y / _h;
        for (const Patch& p : _patches) {
            if (std::fabs(x - p.x) < p.w && std::fabs(y - p.y) < p.h) {
                v = p.level * (1.0 + 0.4 * std::sin(x * p.freq + p.phase) *
                                         std::cos(y * p.freq * 0.7 - p.phase));
            }
        }
        return v;
    }

private:
    struct Patch {
        double x, y, w, h, level, freq, phase;
    };
    double _w;
    double _h;
    std::vector<Patch> _patches;
};

// An 8-bit grey exposure of the scene at `ev` stops, sampled through `toScene` (pixel of the
// exposure -> scene position), with seeded noise.
inline TileSetPtr greyExposure(const Scene& scene, int32_t width, int32_t height, double ev,
                               const lumo::kelda::RigidTransform& toScene, uint32_t seed,
                               int32_t tileSize = 1024) {
    std::mt19937 rng(seed);
    std::normal_distribution<double> noise(0.0, 1.0);
    std::vector<uint8_t> pixels(size_t(width) * size_t(height));
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            double sx = 0;
            double sy = 0;
            toScene.map(x, y, sx, sy);
            const double r = scene.radiance(sx, sy) * std::pow(2.0, ev) * 0.25;
            const double v =
                255.0 * std::pow(std::min(std::max(r, 0.0), 1.0), 1 / 2.2) + noise(rng);
            pixels[size_t(y) * size_t(width) + size_t(x)] =
                uint8_t(std::min(std::max(v + 0.5, 0.0), 255.0));
        }
    }
    return makeSet(Rect(0, 0, width, height), LB_SAMPLE_UINT8, LB_CHANNELS_GRAY, tileSize,
                   [&](int32_t x, int32_t y, int32_t) {
                       return pixels[size_t(y) * size_t(width) + size_t(x)];
                   });
}

// The largest distance between the images of the corners of a w x h image under two
// transforms.
inline double cornerError(const lumo::kelda::RigidTransform& a,
                          const lumo::kelda::RigidTransform& b, int32_t w, int32_t h) {
    double worst = 0;
    const double xs[2] = {0, double(w - 1)};
    const double ys[2] = {0, double(h - 1)};
    for (double x : xs) {
        for (double y : ys) {
            double ax = 0, ay = 0, bx = 0, by = 0;
            a.map(x, y, ax, ay);
            b.map(x, y, bx, by);
            worst = std::max(worst, std::hypot(ax - bx, ay - by));
        }
    }
    return worst;
}

}  // namespace kelda_test

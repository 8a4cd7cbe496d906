#pragma once
// One-channel float images of the tests as vectors with tiles over them.

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "lbase/lbTile.h"

struct FloatImage {
    lbRect rect;
    std::vector<float> v;

    FloatImage(lbRect r, float fill = 0.0f)
        : rect(r), v(size_t(r.width) * size_t(r.height), fill) {}
    float& at(int32_t x, int32_t y) {
        return v[size_t(y - rect.y) * size_t(rect.width) + size_t(x - rect.x)];
    }
    float at(int32_t x, int32_t y) const {
        return v[size_t(y - rect.y) * size_t(rect.width) + size_t(x - rect.x)];
    }
    // A view tile over the vector (no lock can fail).
    lbTile tile() {
        lbTile t;
        lbResetTile(&t);
        t.rect = rect;
        t.sampleType = LB_SAMPLE_FLOAT32;
        t.channelDetails = LB_CHANNELS_1;
        t.pixelStride = 4;
        t.rowStride = rect.width * 4;
        t.userData = v.data();
        lbInitViewCallbacks(&t);
        return t;
    }
};

// A smooth field with seeded noise, so that every difference is different.
inline FloatImage randomFloatImage(lbRect r, uint32_t seed, float amplitude = 1.0f) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(-amplitude, amplitude);
    FloatImage p(r);
    for (int32_t y = r.y; y < r.y + r.height; ++y) {
        for (int32_t x = r.x; x < r.x + r.width; ++x) {
            p.at(x, y) =
                2.0f * std::sin(0.13f * float(x)) + 1.5f * std::cos(0.07f * float(y)) + u(rng);
        }
    }
    return p;
}

// The tile's samples (one float channel) as a plane.
inline FloatImage readFloatImage(lbTile* t) {
    FloatImage p(t->rect);
    lbLockTile(t, LB_LOCKMODE_READ);
    for (int32_t y = t->rect.y; y < t->rect.y + t->rect.height; ++y) {
        for (int32_t x = t->rect.x; x < t->rect.x + t->rect.width; ++x) {
            p.at(x, y) = *reinterpret_cast<const float*>(t->data + lbPixelOffset(*t, x, y));
        }
    }
    lbUnlockTile(t);
    return p;
}

// Images and working tiles for the engine's tests: host-like images over Keswick tiles,
// fixed-seed contents and whole-tile comparisons.
#ifndef PLUGIN_KESWICK_ENGINE_TESTS_KESWICKENGINETESTSUPPORT_H
#define PLUGIN_KESWICK_ENGINE_TESTS_KESWICKENGINETESTSUPPORT_H

#include <gtest/gtest.h>

#include <cstring>

#include "plugin/keswick/blur/tests/KeswickBlurTestSupport.h"

namespace kswtest {

// A one-tile image viewing `tile`.
inline lbImage imageOf(const lbTile* tile) {
    lbImage image;
    std::memset(&image, 0, sizeof image);
    image.kind = LB_IMAGE_TILE;
    image.tile = *tile;
    return image;
}

inline TilePtr workingTile(lbRect rect, float y = 0.5f, float cb = 0.5f, float cr = 0.5f) {
    TilePtr t = makeTile(rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_YCBCR);
    for (int py = rect.y; py < rect.y + rect.height; ++py) {
        for (int px = rect.x; px < rect.x + rect.width; ++px) {
            set<float>(t.get(), px, py, 0, y);
            set<float>(t.get(), px, py, 1, cb);
            set<float>(t.get(), px, py, 2, cr);
        }
    }
    return t;
}

inline bool allBytes(const lbTile* t, unsigned char value) {
    for (int64_t i = 0; i < lbGetTileMemSize(t); ++i) {
        if (t->data[i] != value) {
            return false;
        }
    }
    return true;
}

}  // namespace kswtest

#endif

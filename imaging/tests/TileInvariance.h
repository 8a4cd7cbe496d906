#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "common/libs/stdlib/thread/ThreadPool.h"
#include "imaging/ImageSource.h"

namespace lumo {
namespace imaging {
namespace testing {

// Helpers of the tests that check that an image does not depend on how it is computed: the
// same pixels for every tile size and every thread count.

using lumo::testkit::usePool;

// Runs `check(tileSize)` once for every pairing of the thread counts and tile sizes that the
// invariance tests cover, with a pool of that many workers installed and the case traced; the
// default pool is back when it returns. A test compares what it computes with a reference in
// `check`, so that one call covers every tiling and thread count.
template <class Check>
void forEveryTilingAndThreadCount(const Check& check) {
    for (int threads : {1, 3, 8}) {
        usePool(threads);
        for (const Vec2i& tileSize : {Vec2i(7, 5), Vec2i(32, 32), Vec2i(50, 67), Vec2i(256, 256)}) {
            SCOPED_TRACE(::testing::Message()
                         << threads << " threads, tiles " << tileSize.x << "x" << tileSize.y);
            check(tileSize);
        }
    }
    usePool(0);
}

inline TileCoordinateSet allTiles(ImageSource& source) {
    TileCoordinateSet tiles;
    source.tileLayout().allTiles(tiles);
    return tiles;
}

// The whole image as `Sample`s, read tile by tile through one synchronous request;
// `readRow(tile, y, out)` copies row y of a tile's pixels to `out`. Missing tiles stay 0.
template <class Sample, class ReadRow>
std::vector<Sample> renderSource(ImageSource& source, int samplesPerPixel, ReadRow readRow) {
    TileArray tiles;
    source.getTiles(tiles, allTiles(source), false, nullptr, HandleCallback());
    const Vec2i size = source.size();
    std::vector<Sample> image(size_t(size.x) * size.y * samplesPerPixel, Sample());
    std::vector<Sample> row;
    for (const Vec2i& pos : allTiles(source)) {
        const lumo::util::SharedPtr<const ImageTile> tile = tiles(pos.x, pos.y);
        if (!tile) {
            continue;
        }
        const Recti rect = source.tileRect(pos.x, pos.y);
        row.resize(size_t(rect.width()) * samplesPerPixel);
        for (int y = 0; y < rect.height(); ++y) {
            readRow(tile, y, row.data());
            std::copy(
                row.begin(), row.end(),
                image.begin() + (size_t(rect.mins.y + y) * size.x + rect.mins.x) * samplesPerPixel);
        }
    }
    return image;
}

}  // namespace testing
}  // namespace imaging
}  // namespace lumo

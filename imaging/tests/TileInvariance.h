#pragma once

#include <algorithm>
#include <vector>

#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "common/libs/stdlib/thread/ThreadPool.h"
#include "imaging/ImageSource.h"

namespace lumo {
namespace imaging {
namespace testing {

// Helpers of the tests that check that an image does not depend on how it is computed: the
// same pixels for every tile size and every thread count.

// Installs a default pool of `threads` workers (0: the default size); no image source may be
// alive.
inline void usePool(int threads) {
    lumo::thread::JobDispatcher::releaseDefault();
    lumo::thread::freeDefaultThreadPool();
    lumo::thread::defaultThreadPool(threads, lumo::thread::ThreadPriorityNormal);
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

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "imaging/ImageTile.h"

namespace lumo {
namespace imaging {
namespace {

using lumo::math::Vec2i;
using lumo::util::SharedPtr;

uint16_t expectedSample(int x, int y, int c) {
    return uint16_t(x * 7 + y * 131 + c * 17 + 1);
}

// Each writer fills its own band of rows, taking the tile's write access anew for every row as a
// sub-tile job does, so views are released and taken again while the other writers work.
void writeBand(ImageTile& tile, int firstRow, int endRow, std::atomic<int>& failures) {
    try {
        for (int y = firstRow; y < endRow; ++y) {
            const auto target = tile.getDataTargetRGB16();
            if (!target) {
                failures.fetch_add(1);
                return;
            }
            uint16_t* row = target->line(y);
            for (int x = 0; x < tile.width(); ++x) {
                for (int c = 0; c < 3; ++c) {
                    row[3 * x + c] = expectedSample(x, y, c);
                }
            }
        }
    } catch (...) {
        failures.fetch_add(1);
    }
}

int wrongSamples(const ImageTile& tile) {
    const auto data = tile.getDataRGB16();
    int wrong = 0;
    for (int y = 0; y < tile.height(); ++y) {
        for (int x = 0; x < tile.width(); ++x) {
            for (int c = 0; c < 3; ++c) {
                wrong += data->pixel(x, y)[c] != expectedSample(x, y, c);
            }
        }
    }
    return wrong;
}

// A small tile shares a pool block with others; the larger one has a block of its own.
TEST(ConcurrentTileWritesTest, DisjointWritersOfOneTileLoseNothing) {
    constexpr int kWriters = 4;
    for (const Vec2i size : {Vec2i(16, 16), Vec2i(256, 128)}) {
        SCOPED_TRACE(::testing::Message() << size.x << "x" << size.y);
        const int rounds = size.x * size.y > 1024 ? 20 : 200;
        int failedRounds = 0;
        int exceptions = 0;
        for (int round = 0; round < rounds; ++round) {
            const SharedPtr<ImageTile> tile = ImageTile::create(size, PfRGB16, DrawParameters());
            std::atomic<int> failures{0};
            std::vector<std::thread> writers;
            for (int w = 0; w < kWriters; ++w) {
                const int band = size.y / kWriters;
                writers.emplace_back(writeBand, std::ref(*tile), w * band, (w + 1) * band,
                                     std::ref(failures));
            }
            for (std::thread& writer : writers) {
                writer.join();
            }
            exceptions += failures.load();
            failedRounds += failures.load() != 0 || wrongSamples(*tile) != 0;
        }
        EXPECT_EQ(exceptions, 0);
        EXPECT_EQ(failedRounds, 0) << "of " << rounds << " rounds";
    }
}

}  // namespace
}  // namespace imaging
}  // namespace lumo

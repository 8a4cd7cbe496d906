/*
 * Computes an image pyramid and a scaled float image once as a baseline, then again under default
 * pools of different sizes and with other tile sizes, and requires identical pixels. The pool is
 * global state, so it is set up and torn down around each thread count.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <vector>

#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "common/libs/stdlib/thread/ThreadPool.h"
#include "filters/tests/ScalingOpsSupport.h"

namespace lumo {
namespace filtering {
namespace {

using namespace scalingtest;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGBA32F;

struct Results {
    std::vector<Flat<PfRGB16>> levels;
    Flat<PfRGBA32F> scaled{0, 0};
};

// Does all the work for one tile size and flattens it, so that results from different tilings can
// be compared sample by sample.
Results compute(const Flat<PfRGB16>& integers, const Flat<PfRGBA32F>& floats, int tile) {
    Results results;
    const auto pyramid = createImagePyramid(toImage<PfRGB16>(integers, tile), Progress(), 1, 1);
    for (int i = 0; i < pyramid->levelCount(); ++i) {
        results.levels.push_back(toFlat<PfRGB16>(pyramid->level(i)));
    }
    results.scaled =
        toFlat<PfRGBA32F>(scaleImage(toImage<PfRGBA32F>(floats, tile), Vec2i(23, 17), 1, 1));
    return results;
}

// The pool shares out tiles and strips; the pixels must not depend on it or on the tile size.
TEST(ScalingThreads, ResultsAreTheSameForEveryThreadCountAndTileSize) {
    const Flat<PfRGB16> integers = randomFlat<PfRGB16>(75, 41, 4);
    const Flat<PfRGBA32F> floats = randomFlat<PfRGBA32F>(90, 70, 6);
    // Taken before this test sets up a default pool, so the baseline must stay ahead of the loop.
    const Results alone = compute(integers, floats, 16);
    for (int threads : {2, 7}) {
        lumo::thread::defaultThreadPool(threads, lumo::thread::ThreadPriorityNormal);
        for (int tile : {8, 16, 33}) {
            const Results pooled = compute(integers, floats, tile);
            ASSERT_EQ(pooled.levels.size(), alone.levels.size());
            for (size_t i = 0; i < alone.levels.size(); ++i) {
                EXPECT_EQ(pooled.levels[i].samples, alone.levels[i].samples)
                    << threads << " threads, tile " << tile << ", level " << i;
            }
            EXPECT_TRUE(sameBits(pooled.scaled.samples, alone.scaled.samples))
                << threads << " threads, tile " << tile;
        }
        // The dispatcher is released before the pool, and both before the next thread count, so no
        // default pool is carried over.
        lumo::thread::JobDispatcher::releaseDefault();
        lumo::thread::freeDefaultThreadPool();
    }
}

}  // namespace
}  // namespace filtering
}  // namespace lumo

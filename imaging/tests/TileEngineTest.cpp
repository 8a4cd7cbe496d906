/*
 * Runs tile requests through the worker pool and compares the pixels with a pattern that is a pure
 * function of the coordinates. The tests vary tile size, thread count, cache state and the number
 * of simultaneous requesters, assemble regions across tile borders, and cancel a request in
 * mid-flight. PatternSource counts its computations, which lets a test tell a cached tile from a
 * recomputed one. A gate holds jobs inside the source, so that cancelling meets running work.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "imaging/TileCache.h"
#include "imaging/tests/Gate.h"
#include "imaging/tests/PatternSource.h"
#include "imaging/tests/TileInvariance.h"

namespace lumo {
namespace imaging {
namespace {

using lumo::util::SharedPtr;
using testing::allTiles;
using testing::Gate;
using testing::patternAt;
using testing::PatternSource;
using testing::planeOf;
using testing::usePool;

const Vec2i kImage(300, 200);

// The whole image, read tile by tile through synchronous requests.
std::vector<uint32_t> render(ImageSource& source) {
    // One sample per pixel, because a whole pixel is compared as a single uint32_t.
    return testing::renderSource<uint32_t>(
        source, 1, [](const SharedPtr<const ImageTile>& tile, int y, uint32_t* out) {
            const SharedPtr<testing::PlaneStorage> plane = planeOf(tile);
            std::copy(plane->row(y), plane->row(y) + tile->width(), out);
        });
}

// Built straight from patternAt() without tiles, pool or cache, so it cannot share an error with
// the engine.
std::vector<uint32_t> reference() {
    std::vector<uint32_t> image(size_t(kImage.x) * kImage.y);
    for (int y = 0; y < kImage.y; ++y) {
        for (int x = 0; x < kImage.x; ++x) {
            image[size_t(y) * kImage.x + x] = patternAt(x, y);
        }
    }
    return image;
}

class TileEngineTest : public ::testing::Test {
protected:
    // Puts the default pool back, so the thread count of one test does not leak into the next.
    void TearDown() override { usePool(0); }
};

// The result must not depend on how it was computed: tile size, worker count, a cold or a warm
// cache, one or several requesters at once.
TEST_F(TileEngineTest, PixelsDoNotDependOnHowTheyAreComputed) {
    const std::vector<uint32_t> expected = reference();
    // The sizes give from 24 x 19 = 456 tiles (13 x 11) down to 2 x 1 (256 x 256), and each leaves
    // clipped tiles at the right or bottom edge of the 300 x 200 image.
    const Vec2i tileSizes[] = {Vec2i(13, 11), Vec2i(64, 64), Vec2i(100, 37), Vec2i(256, 256)};
    for (int threads : {1, 3, 16}) {
        usePool(threads);
        for (const Vec2i& tileSize : tileSizes) {
            SCOPED_TRACE(::testing::Message()
                         << threads << " threads, tiles " << tileSize.x << "x" << tileSize.y);
            const SharedPtr<PatternSource> source = PatternSource::create(kImage, tileSize);
            const size_t tileCount = allTiles(*source).size();
            EXPECT_EQ(render(*source), expected) << "cold";
            EXPECT_EQ(size_t(source->computations), tileCount);
            EXPECT_EQ(render(*source), expected) << "warm";
            // The count has not moved since the cold pass, so the warm pass was answered without
            // computing a tile again.
            EXPECT_EQ(size_t(source->computations), tileCount);

            // A new source has no cached tiles, so the four threads compete for the same
            // uncomputed ones.
            const SharedPtr<PatternSource> shared = PatternSource::create(kImage, tileSize);
            // Sized before the threads start: each thread writes its own element by reference, and
            // growing the vector would invalidate those references.
            std::vector<std::vector<uint32_t>> results(4);
            std::vector<std::thread> requesters;
            for (auto& result : results) {
                requesters.emplace_back([&shared, &result] { result = render(*shared); });
            }
            // The results may be read only after the joins, which also order the threads' writes
            // before the comparison.
            for (std::thread& t : requesters) {
                t.join();
            }
            for (const auto& result : results) {
                EXPECT_EQ(result, expected) << "concurrent";
            }
        }
    }
}

// A region over tile borders and image margins: margins show the mirror image.
TEST_F(TileEngineTest, RegionsAreAssembledFromTheTilesOfEveryGrid) {
    const Recti rect(Vec2i(-3, -2), Vec2i(kImage.x + 4, 40));
    for (const Vec2i& tileSize : {Vec2i(13, 11), Vec2i(64, 64), Vec2i(300, 200)}) {
        const SharedPtr<PatternSource> source = PatternSource::create(kImage, tileSize);
        const SharedPtr<const ImageTile> tile =
            source->createTileFromRegion(rect, false, HandleCallback());
        ASSERT_TRUE(tile);
        const SharedPtr<testing::PlaneStorage> plane = planeOf(tile);
        // Mismatches are counted, so a broken region gives one failure instead of thousands.
        int wrong = 0;
        for (int y = rect.mins.y; y < rect.maxs.y; ++y) {
            const int sy = y < 0 ? -y - 1 : y;
            for (int x = rect.mins.x; x < rect.maxs.x; ++x) {
                // Mirroring repeats the edge pixel: x = -1 reads 0 and -3 reads 2, while x = 300
                // reads 299 and 303 reads 600 - 303 - 1 = 296.
                const int sx = x < 0 ? -x - 1 : x >= kImage.x ? 2 * kImage.x - x - 1 : x;
                wrong += plane->row(y - rect.mins.y)[x - rect.mins.x] != patternAt(sx, sy);
            }
        }
        EXPECT_EQ(wrong, 0) << tileSize.x;
        EXPECT_EQ(source->createTileFromRegion(rect, false, HandleCallback()), tile)
            << "cached under its rectangle";
    }
}

// Cancelling while jobs run leaves only correct tiles in the cache, and the next request
// completes the image.
TEST_F(TileEngineTest, CancellingWhileJobsRunKeepsTheCacheConsistent) {
    usePool(4);
    // Declared before the source, whose hook refers to it, so the gate is destroyed after this
    // function's reference to the source is gone.
    Gate gate;
    const SharedPtr<PatternSource> source = PatternSource::create(
        kImage, Vec2i(32, 32), PatternSource::Hook([&gate](int32_t, int32_t) { gate.pass(); }));
    // The callback may run on a worker thread, so the list is filled under a lock.
    std::mutex mutex;
    std::vector<int> statuses;
    const SharedPtr<RequestHandle> handle = source->requestTiles(
        allTiles(*source),
        SharedPtr<lumo::thread::JobScoreFunction>(new lumo::thread::DFSOrderScoreFunction()),
        TileCallback([&](const ComputedTileInfo& info) {
            if (info.kind == ComputedTileInfo::RequestDone) {
                std::lock_guard<std::mutex> lock(mutex);
                statuses.push_back(info.status);
            }
        }),
        ProgressCallback());
    // Two jobs must have reached the hook before the cancel; cancelling earlier might stop the
    // request before work began. The gate opens only after the cancel, or the workers could finish
    // the image first.
    ASSERT_TRUE(gate.awaitArrivals(2));
    handle->cancel();
    gate.open();
    source->cancelRequests();
    // The list is read here without the mutex, so this relies on no callback running after
    // cancelRequests() returns. The request must have ended once, as cancelled.
    ASSERT_EQ(statuses, std::vector<int>{ComputedTileInfo::Canceled});
    // The 32 x 32 grid has 10 x 7 = 70 tiles; fewer computations show that the cancel saved work.
    EXPECT_LT(size_t(source->computations), allTiles(*source).size());

    for (const Vec2i& pos : allTiles(*source)) {
        uint64_t version = 0;
        const SharedPtr<const ImageTile> cached =
            TileCache::findTileAnyVersion(source.get(), source->tileRect(pos.x, pos.y), &version);
        // Which tiles were finished depends on timing, so a missing one is accepted, but a cached
        // one must have the right first pixel and the current version.
        if (cached) {
            const Recti rect = source->tileRect(pos.x, pos.y);
            EXPECT_EQ(planeOf(cached)->row(0)[0], patternAt(rect.mins.x, rect.mins.y));
            EXPECT_EQ(version, source->version());
        }
    }
    EXPECT_EQ(render(*source), reference());
}

}  // namespace
}  // namespace imaging
}  // namespace lumo

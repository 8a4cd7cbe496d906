/*
 * Checks the asynchronous tile requests of LazyMultiLayeredImage from queuing to delivery.
 * requestImage only queues; requestTrigger issues the queue to the tile sources, workers compute
 * the tiles, and the results are posted as calls that run once the GUI thread is served. The tests
 * steer this with a Gate that holds a computation, `pumpUntil` that serves the GUI thread and
 * `waitFor` that does not. ComputationLog shows what the workers did, Announcements what the image
 * signalled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "eos/src/Core/testing/RunLoopPump.h"
#include "eos/src/Mac/MainThreadCallerRunLoop.h"
#include "gui/LazyMultiLayeredImage.h"
#include "gui/testing/StoredTileSource.h"
#include "gui/testing/TestApplication.h"
#include "imaging/Image.h"
#include "imaging/ImagingException.h"
#include "imaging/tests/Gate.h"

namespace lazy_image_requests_test {

using lumo::gui::LazyMultiLayeredImage;
using lumo::gui::TileRequestContext;
using lumo::gui::testing::StoredTileSource;
using lumo::imaging::Image;
using lumo::imaging::testing::Gate;
using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;
using Size = LazyMultiLayeredImage::Size;
using SourcePtr = LazyMultiLayeredImage::SourcePtr;

Recti rect(int x0, int y0, int x1, int y1) {
    return Recti(Vec2i(x0, y0), Vec2i(x1, y1));
}

// What the image announced: its computation signals and the repainted areas.
struct Announcements {
    std::vector<SourcePtr> started;
    std::vector<SourcePtr> finished;
    std::vector<Recti> areas;

    // The slots keep `this`, so the object has to stay where it was built: a copy would leave them
    // recording into the original.
    explicit Announcements(LazyMultiLayeredImage& lazy) {
        lazy.computationStarted.connect([this](const SourcePtr& s) { started.push_back(s); });
        lazy.computationFinished.connect([this](const SourcePtr& s) { finished.push_back(s); });
        lazy.areaChanged.connect([this](const Recti& r) { areas.push_back(r); });
    }
};

// The tiles a source computed, in the order their computations began.
struct ComputationLog {
    std::mutex mutex;
    std::vector<Vec2i> tiles;

    // The hook runs on worker threads and keeps pointers to this log and the gate, so both have to
    // outlive the source's computations.
    void attach(StoredTileSource& source, Gate* gate = nullptr) {
        source.computeHook = [this, gate](int c, int r) {
            {
                // The lock covers only the push. Held across the gate, it would block `count` for
                // as long as a worker waits there. Recording first also means that a held tile is
                // already counted.
                std::lock_guard<std::mutex> lock(mutex);
                tiles.push_back(Vec2i(c, r));
            }
            if (gate) {
                gate->pass();
            }
        };
    }
    // Takes the lock, so it can be called while workers run. Reading `tiles` directly is left to
    // moments before the trigger or after the finish signal.
    size_t count() {
        std::lock_guard<std::mutex> lock(mutex);
        return tiles.size();
    }
};

class LazyImageRequestsTest : public ::testing::Test {
protected:
    void SetUp() override {
        lumo::gui::setApplication(new lumo::gui::testing::TestApplication);
        // Fetches the caller on the test's thread before any worker can post to it.
        lumo::eos::mainThreadCaller();
    }
    // A worker may still hold an image while it hands over the last record of a request; once
    // the sources' requests have ended, what it let go is released on this thread.
    void TearDown() override {
        // Cancelling comes before processJobs so that the queue is drained after the requests have
        // ended; the caller and the application go last, in the reverse order of SetUp.
        for (const auto& source : sources) {
            source->cancelRequests();
        }
        lumo::eos::mainThreadCaller()->processJobs();
        lumo::eos::releaseMainThreadCaller();
        lumo::gui::releaseApplication();
    }

    // Registers the source in `sources`, which is how TearDown finds the requests to cancel.
    SharedPtr<StoredTileSource> newSource(const Vec2i& size, int tileSize) {
        sources.push_back(StoredTileSource::create(size, tileSize));
        return sources.back();
    }

    template <class Predicate>
    bool pumpUntil(Predicate done) {
        // Serves the run loop while waiting, so posted deliveries and signals run on this thread
        // in the meantime.
        return lumo::eos::testing::pumpUntil(lumo::eos::RunLoop::current(), done);
    }
    // Waits without serving the GUI thread, so that posted calls stay queued.
    template <class Predicate>
    bool waitFor(Predicate done) {
        // A condition that never comes true fails the test after 30 seconds instead of hanging it.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) {
                return false;
            }
            std::this_thread::yield();
        }
        return true;
    }

    // One layer of one image over `source`, shown at `optimal`.
    SharedPtr<LazyMultiLayeredImage> lazyOver(const SharedPtr<StoredTileSource>& source,
                                              const Vec2i& optimal) {
        // Kept in the fixture because isComputing and cancelRequestsFor ask for this very image;
        // each call replaces the previous one.
        image = Image::create(source);
        auto lazy = LazyMultiLayeredImage::create(optimal, false);
        lazy->addLayer({image}, LazyMultiLayeredImage::Strategy(), false);
        return lazy;
    }

    LazyMultiLayeredImage::ImagePtr image;
    std::vector<SharedPtr<StoredTileSource>> sources;
};

TEST_F(LazyImageRequestsTest, QueuedRequestsAreIssuedLargestFirstAndAnnounceEachNewTile) {
    auto source = newSource(Vec2i(256, 256), 64);
    ComputationLog log;
    log.attach(*source);
    auto lazy = lazyOver(source, Vec2i(128, 128));
    Announcements seen(*lazy);
    const Size size(256, 256);
    // Queued out of size order on a grid of 4 x 4 tiles: the areas need 1, 9 and 2 tiles and share
    // none, so 12 are computed in all.
    lazy->requestImage(rect(0, 0, 10, 10), size, LazyMultiLayeredImage::Context());
    lazy->requestImage(rect(64, 64, 256, 256), size, LazyMultiLayeredImage::Context());
    lazy->requestImage(rect(128, 0, 256, 64), size, LazyMultiLayeredImage::Context());
    EXPECT_TRUE(log.tiles.empty()) << "queuing computes nothing";

    lazy->requestTrigger.emit();
    EXPECT_TRUE(lazy->pendingRequests().empty());
    EXPECT_TRUE(lazy->isComputing(image));
    ASSERT_EQ(seen.started.size(), 1u) << "one announcement per source";
    EXPECT_EQ(seen.started[0], source);
    ASSERT_TRUE(pumpUntil([&] { return !seen.finished.empty(); }));
    EXPECT_EQ(seen.finished, std::vector<SourcePtr>{source});
    EXPECT_FALSE(lazy->isComputing(image));

    // The merger runs one request at a time in the order they were issued.
    ASSERT_EQ(log.tiles.size(), 12u);
    std::set<std::pair<int, int>> large, medium;
    // Sets, because the order of tiles within one request is left open; only the order of the
    // requests is checked, through the slices 0 to 8, 9 to 10 and 11.
    for (size_t i = 0; i < 9; ++i) {
        large.insert({log.tiles[i].x, log.tiles[i].y});
    }
    for (size_t i = 9; i < 11; ++i) {
        medium.insert({log.tiles[i].x, log.tiles[i].y});
    }
    EXPECT_EQ(large, (std::set<std::pair<int, int>>{
                         {1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(medium, (std::set<std::pair<int, int>>{{2, 0}, {3, 0}}));
    EXPECT_EQ(log.tiles[11], Vec2i(0, 0));

    // Each tile's area in the image's optimal size (half the source here).
    ASSERT_EQ(seen.areas.size(), 12u);
    // Tile (0, 0) spans 64 source pixels, 32 at half size, and comes last because its request was
    // the smallest. The other area checked belongs to tile (1, 1).
    EXPECT_EQ(seen.areas.back(), rect(0, 0, 32, 32));
    EXPECT_NE(std::find(seen.areas.begin(), seen.areas.end(), rect(32, 32, 64, 64)),
              seen.areas.end());
}

TEST_F(LazyImageRequestsTest, AnEqualRequestJoinsTheRunningOneAndStoredTilesOnlyFillTheContext) {
    auto source = newSource(Vec2i(128, 128), 64);
    Gate gate;
    ComputationLog log;
    log.attach(*source, &gate);
    auto lazy = lazyOver(source, Vec2i(128, 128));
    Announcements seen(*lazy);
    const Size size(128, 128);

    lazy->requestImage(rect(0, 0, 128, 128), size, LazyMultiLayeredImage::Context());
    lazy->requestTrigger.emit();
    // The first request has to be held in a computation when the second arrives. Had it finished,
    // the second would find stored tiles and the joining would go untested.
    ASSERT_TRUE(gate.awaitArrivals(1));
    lazy->requestImage(rect(0, 0, 128, 128), size, LazyMultiLayeredImage::Context());
    lazy->requestTrigger.emit();
    gate.open();
    ASSERT_TRUE(pumpUntil([&] { return seen.finished.size() == 1; }));
    EXPECT_EQ(log.count(), 4u) << "the second request was covered by the first";
    EXPECT_EQ(seen.started.size(), 1u);

    // Everything is stored at the current version: nothing is issued, the context is filled.
    const LazyMultiLayeredImage::Context context(new TileRequestContext);
    lazy->requestImage(rect(0, 0, 128, 128), size, context);
    lazy->requestTrigger.emit();
    EXPECT_EQ(seen.started.size(), 1u);
    // The area of 128 x 128 takes 2 x 2 tiles, all stored, so the context has its entries as soon
    // as the trigger returns, without any pumping.
    ASSERT_EQ(context->tiles.size(), 4u);
    for (const auto& entry : context->tiles) {
        EXPECT_TRUE(entry.second);
    }
    EXPECT_TRUE(context->handles.empty());

    // An outdated tile counts as missing; the entries already known stay until delivery.
    source->invalidate();
    // Only tile (0, 0) is asked for, which gives one new handle and raises the computed count from
    // 4 to 5. The gate is still open from before and lets it pass.
    lazy->requestImage(rect(0, 0, 64, 64), size, context);
    lazy->requestTrigger.emit();
    EXPECT_EQ(seen.started.size(), 2u);
    EXPECT_EQ(context->handles.size(), 1u);
    ASSERT_TRUE(pumpUntil([&] { return seen.finished.size() == 2; }));
    EXPECT_EQ(log.count(), 5u);
}

// Each ending strikes while the only tile is held at the gate. Whatever the cause, the finish
// signal has to name the source, isComputing has to turn false, and no area may be announced.
TEST_F(LazyImageRequestsTest, RequestsEndingWithoutTilesForTheShownImageOnlyEndTheirCount) {
    enum Ending { Replaced, Cancelled, CancelledForImage, Failing };
    for (Ending ending : {Replaced, Cancelled, CancelledForImage, Failing}) {
        SCOPED_TRACE(ending);
        LogCapture quiet;
        auto source = newSource(Vec2i(64, 64), 64);
        Gate gate;
        // Atomic because the hook reads it on a worker thread.
        std::atomic<bool> fail{ending == Failing};
        // The hook refers to this round's gate and flag by reference, so no computation may still
        // be running when the round ends.
        source->computeHook = [&](int, int) {
            gate.pass();
            if (fail) {
                throw lumo::imaging::ImagingException(lumo::imaging::ImagingException::GpuError,
                                                      "no tile", std::string());
            }
        };
        auto lazy = lazyOver(source, Vec2i(64, 64));
        Announcements seen(*lazy);
        lazy->requestImage(rect(0, 0, 64, 64), Size(64, 64), LazyMultiLayeredImage::Context());
        lazy->requestTrigger.emit();
        ASSERT_TRUE(gate.awaitArrivals(1));
        // Done before the gate opens, so the request is still under way. The failing case needs no
        // step here: its hook throws once it is let through.
        if (ending == Replaced) {
            lazy->clearLayers(false);
            lazy->addLayer({Image::create(StoredTileSource::create(Vec2i(64, 64), 64))},
                           LazyMultiLayeredImage::Strategy(), false);
        } else if (ending == Cancelled) {
            lazy->cancelRequests();
        } else if (ending == CancelledForImage) {
            lazy->cancelRequestsFor(image);
        }
        gate.open();
        ASSERT_TRUE(pumpUntil([&] { return !seen.finished.empty(); }));
        EXPECT_EQ(seen.finished, std::vector<SourcePtr>{source});
        EXPECT_FALSE(lazy->isComputing(image));
        // Let a cancelled computation run out before its source goes.
        source->cancelRequests();
        lumo::eos::mainThreadCaller()->processJobs();
        EXPECT_TRUE(seen.areas.empty());
    }
}

TEST_F(LazyImageRequestsTest, DestroyingTheImageCancelsItsRequestsAndItsPostedDeliveries) {
    // A request still queued behind another source's is dropped.
    auto blockerSource = newSource(Vec2i(64, 64), 64);
    Gate blockerGate;
    ComputationLog blockerLog;
    blockerLog.attach(*blockerSource, &blockerGate);
    lumo::imaging::TileCoordinateSet one;
    one.insert(Vec2i(0, 0));
    // Requested from the source directly, without a lazy image, so it occupies the merger
    // independently of the image that is destroyed below.
    const auto blocker = blockerSource->requestTiles(
        one, SharedPtr<lumo::thread::JobScoreFunction>(new lumo::thread::DFSOrderScoreFunction),
        lumo::imaging::TileCallback([](const lumo::imaging::ComputedTileInfo&) {}),
        lumo::imaging::ProgressCallback());
    // Without this wait the second source's request might start first and compute tiles, and the
    // count of 0 below would not hold.
    ASSERT_TRUE(blockerGate.awaitArrivals(1));

    auto source = newSource(Vec2i(128, 128), 64);
    ComputationLog log;
    log.attach(*source);
    auto lazy = lazyOver(source, Vec2i(128, 128));
    const LazyMultiLayeredImage::Context context(new TileRequestContext);
    lazy->requestImage(rect(0, 0, 128, 128), Size(128, 128), context);
    lazy->requestTrigger.emit();
    ASSERT_EQ(context->handles.size(), 1u);
    // The context holds its handles weakly; this strong reference keeps the handle alive so that
    // it can be asked after the image is gone.
    const auto handle = context->handles.front().lock();
    ASSERT_TRUE(handle);
    // Drops the only reference, so the image is destroyed right here, on the GUI thread.
    lazy = SharedPtr<LazyMultiLayeredImage>();
    EXPECT_TRUE(handle->isCanceled());
    blockerGate.open();
    blockerSource->cancelRequests();
    EXPECT_EQ(log.count(), 0u);

    // Tiles delivered to the GUI thread but not yet handed to the image are withdrawn with it.
    lazy = lazyOver(source, Vec2i(128, 128));
    lazy->requestImage(rect(0, 0, 128, 128), Size(128, 128), context);
    lazy->requestTrigger.emit();
    // Waiting without pumping leaves all five calls posted but not run, the state in which the
    // image has to go.
    ASSERT_TRUE(waitFor([&] { return lazy->mainThreadCallCount() == 5; }))
        << "four tiles and the end of the request";
    lazy = SharedPtr<LazyMultiLayeredImage>();
    // Runs whatever is still queued; a delivery that had not been withdrawn would show up in the
    // context. The count of 4 confirms that the tiles had been computed.
    lumo::eos::mainThreadCaller()->processJobs();
    EXPECT_EQ(log.count(), 4u);
    for (const auto& entry : context->tiles) {
        EXPECT_FALSE(entry.second) << "no delivery reached the context";
    }
}

TEST_F(LazyImageRequestsTest, FinishedCallsArePrunedOnlyPastThreeHundred) {
    // 40 / 2 gives 20 tiles a side, 400 in all, well past the limit of three hundred.
    auto source = newSource(Vec2i(40, 40), 2);
    auto lazy = lazyOver(source, Vec2i(40, 40));
    Announcements seen(*lazy);
    for (size_t round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        // Outdates the tiles stored by the first round; otherwise the second would find them all
        // and issue nothing.
        source->invalidate();
        lazy->requestImage(rect(0, 0, 40, 40), Size(40, 40), LazyMultiLayeredImage::Context());
        lazy->requestTrigger.emit();
        // None has run yet, so none is pruned: 400 tiles and the end of the request.
        ASSERT_TRUE(waitFor([&] { return lazy->mainThreadCallCount() == 401; }));
        ASSERT_TRUE(pumpUntil([&] { return seen.finished.size() == round; }));
        // Counts only areas as wide as a tile, so any wider announcement is left out. `seen` spans
        // both rounds, hence 400 and then 800.
        const size_t tileAreas = size_t(std::count_if(
            seen.areas.begin(), seen.areas.end(), [](const Recti& r) { return r.width() == 2; }));
        EXPECT_EQ(tileAreas, 400 * round);
    }
}

TEST_F(LazyImageRequestsTest, TheLastReferenceLetGoOnAWorkerIsReleasedOnTheGuiThread) {
    auto source = newSource(Vec2i(64, 64), 64);
    auto lazy = lazyOver(source, Vec2i(64, 64));
    const lumo::util::WeakSharedPtr<lumo::gui::LogicalImage> weak = lazy->weakSelf();
    LogCapture log;
    // The move leaves `lazy` empty, so the worker holds the only strong reference; `mutable` lets
    // the lambda reset it. The weak reference has to be taken beforehand.
    std::thread worker(
        [held = std::move(lazy)]() mutable { held = SharedPtr<LazyMultiLayeredImage>(); });
    worker.join();
    EXPECT_FALSE(weak.lock()) << "gone for every weak reference at once";
    // The image's connection to the source's `invalidated` signal serves as its sign of life: it
    // is still there after the worker has ended and goes once the GUI thread is pumped.
    EXPECT_FALSE(source->invalidated().empty()) << "but destroyed only on the GUI thread";
    ASSERT_TRUE(pumpUntil([&] { return source->invalidated().empty(); }));
    EXPECT_TRUE(log.texts(lumo::debug::CRITICAL).empty());
}

}  // namespace lazy_image_requests_test

/*
 * Drives tile requests against small test sources and checks what the requesters receive when
 * requests are merged, cancelled, invalidated, fail, nest inside jobs, need the OpenGL thread or
 * meet a replaced thread pool. In the asynchronous tests a Recorder's callback goes into
 * requestTiles, the test waits for the RequestDone record, and only then reads the tile count and
 * final status. Where a request must still be pending when something happens to it, a QueueBlocker
 * is created first and holds the shared queue with a gated request of its own. Several tests also
 * change the process-wide pool or dispatcher and reset it when they are through.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "imaging/ImageSourceJobs.h"
#include "imaging/RequestNesting.h"
#include "imaging/tests/Gate.h"
#include "imaging/tests/PatternSource.h"

namespace lumo {
namespace imaging {
namespace {

using lumo::util::SharedPtr;
using testing::Gate;
using testing::patternAt;
using testing::PatternSource;

// Returns a new object on each call, so two requests with equal coordinates still carry different
// score function pointers. The merging test relies on such requests being treated as equal all the
// same.
SharedPtr<lumo::thread::JobScoreFunction> dfs() {
    return SharedPtr<lumo::thread::JobScoreFunction>(new lumo::thread::DFSOrderScoreFunction());
}

// Every record one handle received.
struct Recorder {
    // Guards records, which the callback appends to on a delivering thread while the test thread
    // may be counting.
    std::mutex mutex;
    std::vector<ComputedTileInfo> records;
    // Fulfilled by the RequestDone record. A promise can be set only once, so a second RequestDone
    // for the same handle would throw std::future_error out of the callback.
    std::promise<void> finished;

    // The returned callback holds a plain pointer to this Recorder, so the Recorder must not move
    // and must outlive the request it is used for. One Recorder serves one request.
    TileCallback callback() {
        return TileCallback([this](const ComputedTileInfo& info) {
            std::lock_guard<std::mutex> lock(mutex);
            records.push_back(info);
            if (info.kind == ComputedTileInfo::RequestDone) {
                finished.set_value();
            }
        });
    }
    // Call this once per Recorder: get_future throws on a second call. The limit of ten seconds
    // turns a missing RequestDone into a false result instead of an endless wait.
    bool awaitDone() {
        return finished.get_future().wait_for(std::chrono::seconds(10)) ==
               std::future_status::ready;
    }
    size_t tiles() {
        std::lock_guard<std::mutex> lock(mutex);
        size_t n = 0;
        for (const ComputedTileInfo& info : records) {
            // The comparison adds 1 or 0, so RequestDone records do not count: a served request
            // for four tiles gives 4 although its final record is stored as well.
            n += info.kind == ComputedTileInfo::TileReady;
        }
        return n;
    }
    // Gives the status of the latest record, or -1 while there is none. It is the outcome of the
    // request only after awaitDone() has returned true.
    int finalStatus() {
        std::lock_guard<std::mutex> lock(mutex);
        return records.empty() ? -1 : records.back().status;
    }
};

// Occupies the process-wide request queue until release(), so that later requests stay pending.
class QueueBlocker {
public:
    // Requests the single tile of an 8 x 8 source whose hook stops in the gate, and returns only
    // when the hook has arrived there. Without that wait, a request made right after construction
    // could still overtake the blocking one.
    QueueBlocker()
        : _source(PatternSource::create(
              Vec2i(8, 8), Vec2i(8, 8),
              PatternSource::Hook([this](int32_t, int32_t) { _gate.pass(); }))) {
        TileCoordinateSet one;
        one.insert(Vec2i(0, 0));
        _handle = _source->requestTiles(one, dfs(), _recorder.callback(), ProgressCallback());
        EXPECT_TRUE(_gate.awaitArrivals(1));
    }
    ~QueueBlocker() { release(); }
    // Opens the gate before cancelling, because the job held in the hook can end only once it gets
    // past the gate. It has to tolerate being called twice: a test may call it early, and the
    // destructor calls it again.
    void release() {
        _gate.open();
        _source->cancelRequests();
    }

private:
    // The hook and the recorder's callback reach these two members through this. Members are
    // destroyed in reverse order, so declaring them first keeps them alive until _handle and
    // _source are gone.
    Gate _gate;
    Recorder _recorder;
    SharedPtr<PatternSource> _source;
    SharedPtr<RequestHandle> _handle;
};

TileCoordinateSet tilesOf(std::initializer_list<Vec2i> list) {
    return TileCoordinateSet(list);
}

// The whole grid of the 64 x 64 sources with 32 x 32 tiles used below: 64 / 32 = 2 columns and 2
// rows.
const TileCoordinateSet kFour = tilesOf({Vec2i(0, 0), Vec2i(1, 0), Vec2i(0, 1), Vec2i(1, 1)});

TEST(TileRequestTaskMergerTest, EqualPendingRequestsShareOneTask) {
    const SharedPtr<PatternSource> source = PatternSource::create(Vec2i(64, 64), Vec2i(32, 32));
    // With caching on, a second task could pick up tiles stored by the first, and the number of
    // computations would no longer show whether the requests had been merged.
    source->setCachingEnabled(false);
    Recorder first, second, other;
    {
        // Keeps the three requests pending together, so that the second finds the first not yet
        // started and can join its task.
        QueueBlocker blocker;
        source->requestTiles(kFour, dfs(), first.callback(), ProgressCallback());
        source->requestTiles(kFour, dfs(), second.callback(), ProgressCallback());
        // A subset of the same coordinates is not an equal request: it gets a task of its own and
        // computes its three tiles again.
        source->requestTiles(tilesOf({Vec2i(0, 0), Vec2i(1, 0), Vec2i(0, 1)}), dfs(),
                             other.callback(), ProgressCallback());
        blocker.release();
        ASSERT_TRUE(first.awaitDone() && second.awaitDone() && other.awaitDone());
    }
    EXPECT_EQ(first.tiles(), 4u);
    EXPECT_EQ(second.tiles(), 4u);
    EXPECT_EQ(other.tiles(), 3u);
    EXPECT_EQ(first.finalStatus(), ComputedTileInfo::Success);
    EXPECT_EQ(second.finalStatus(), ComputedTileInfo::Success);
    // Both handles of the equal pair received four tiles, yet these were computed once. Three
    // separate tasks would give 4 + 4 + 3 = 11 instead of 7.
    EXPECT_EQ(source->computations, 4 + 3) << "one task for the equal pair, one for the other";
}

TEST(TileRequestTaskMergerTest, CancellingOneOfTwoHandlesKeepsTheOtherServed) {
    // Holds the tile computation itself, in addition to the blocker that holds the queue. This
    // lets the test cancel while the shared task is running but has delivered nothing.
    Gate gate;
    const SharedPtr<PatternSource> source =
        PatternSource::create(Vec2i(64, 64), Vec2i(32, 32),
                              PatternSource::Hook([&gate](int32_t, int32_t) { gate.pass(); }));
    Recorder withdrawn, kept;
    SharedPtr<RequestHandle> handle;
    {
        // Both requests are registered while the queue is held, so they share a task. The end of
        // the scope destroys the blocker, and the task then runs up to the gate.
        QueueBlocker blocker;
        handle = source->requestTiles(kFour, dfs(), withdrawn.callback(), ProgressCallback());
        source->requestTiles(kFour, dfs(), kept.callback(), ProgressCallback());
    }
    ASSERT_TRUE(gate.awaitArrivals(1));
    handle->cancel();
    // The gate is still shut here, so the withdrawn handle must get its final record at once,
    // without waiting for the task that goes on for the other handle.
    ASSERT_TRUE(withdrawn.awaitDone());
    EXPECT_EQ(withdrawn.finalStatus(), ComputedTileInfo::Canceled);
    gate.open();
    ASSERT_TRUE(kept.awaitDone());
    EXPECT_EQ(kept.tiles(), 4u);
    EXPECT_EQ(kept.finalStatus(), ComputedTileInfo::Success);
    // Checked last on purpose: the kept request has received its four tiles by now, so a tile sent
    // to the withdrawn handle by mistake would have been recorded.
    EXPECT_EQ(withdrawn.tiles(), 0u);
}

TEST(TileRequestTaskMergerTest, HandleCancelledInItsOwnCallbackGetsNoLaterTiles) {
    const SharedPtr<PatternSource> source = PatternSource::create(Vec2i(64, 64), Vec2i(32, 32));
    Recorder recorder;
    // Brings the handle into the callback, which is passed to requestTiles before that call can
    // return the handle. The future is shared because get() is called several times, in the
    // callback and again at the end, and a plain future allows that only once.
    std::promise<SharedPtr<RequestHandle>> registered;
    const std::shared_future<SharedPtr<RequestHandle>> handle = registered.get_future().share();
    std::atomic<bool> canceledInside{false};
    const TileCallback record = recorder.callback();
    {
        // The request cannot deliver before this scope ends, and by then the handle has been
        // published through the promise.
        QueueBlocker blocker;
        registered.set_value(source->requestTiles(
            kFour, dfs(), TileCallback([&](const ComputedTileInfo& info) {
                // Recorded before the cancel, so the tile in hand still counts. This is why
                // exactly one tile is expected.
                record(info);
                // Cancels on the first tile only; the flag keeps a later TileReady from cancelling
                // again, and RequestDone does not match at all.
                if (info.kind == ComputedTileInfo::TileReady && !canceledInside) {
                    EXPECT_FALSE(handle.get()->isCanceled());
                    canceledInside = true;
                    handle.get()->cancel();
                }
            }),
            ProgressCallback()));
    }
    ASSERT_TRUE(recorder.awaitDone());
    // Of the four requested tiles, one arrived before the cancel. The other three must be withheld
    // even though the cancel came from within a delivery.
    EXPECT_EQ(recorder.tiles(), 1u);
    EXPECT_EQ(recorder.finalStatus(), ComputedTileInfo::Canceled);
    EXPECT_TRUE(handle.get()->isCanceled());
}

// A task dropped before it started used to leave its requesters waiting for ever.
TEST(TileRequestTaskMergerTest, CancelAllEndsRequestsThatNeverStarted) {
    const SharedPtr<PatternSource> source = PatternSource::create(Vec2i(64, 64), Vec2i(32, 32));
    Recorder pending;
    // Lives until the end of the test, unlike the scoped blockers elsewhere. Neither request below
    // can therefore start, and if they end it is because of cancelRequests.
    QueueBlocker blocker;
    source->requestTiles(kFour, dfs(), pending.callback(), ProgressCallback());
    std::promise<SharedPtr<RequestHandle>> registered;
    // getTiles blocks its caller, so it needs a thread of its own while this one does the
    // cancelling.
    auto synchronous = std::async(std::launch::async, [&] {
        TileArray tiles;
        source->getTiles(
            tiles, tilesOf({Vec2i(1, 1)}), false, nullptr,
            HandleCallback([&](const SharedPtr<RequestHandle>& h) { registered.set_value(h); }));
        return tiles(1, 1);
    });
    // The handle callback tells that the synchronous request exists. Cancelling before that could
    // miss it and leave its thread waiting.
    registered.get_future().wait();
    source->cancelRequests();
    ASSERT_TRUE(pending.awaitDone());
    EXPECT_EQ(pending.finalStatus(), ComputedTileInfo::Canceled);
    ASSERT_EQ(synchronous.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // A cancelled synchronous request returns normally with a null tile; had it thrown, get()
    // would rethrow the exception here.
    EXPECT_FALSE(synchronous.get());
    // No computation at all confirms that both requests were ended while still waiting in the
    // queue.
    EXPECT_EQ(source->computations, 0);
}

TEST(TileRequestTaskMergerTest, RequestOutdatedBeforeItStartsEndsAsOutdated) {
    const SharedPtr<PatternSource> source = PatternSource::create(Vec2i(64, 64), Vec2i(32, 32));
    Recorder recorder;
    {
        QueueBlocker blocker;
        source->requestTiles(kFour, dfs(), recorder.callback(), ProgressCallback());
        // The request was made for the earlier version and has not started yet. When the blocker
        // goes, its task must notice the change and finish without delivering a tile.
        source->invalidate();
    }
    ASSERT_TRUE(recorder.awaitDone());
    EXPECT_EQ(recorder.tiles(), 0u);
    EXPECT_EQ(recorder.finalStatus(), ComputedTileInfo::TileSetOutdated);
}

TEST(TileRequestTaskMergerTest, FailedJobFailsTheRequestWithItsKindAndMessage) {
    const SharedPtr<PatternSource> source = PatternSource::create(
        Vec2i(64, 64), Vec2i(32, 32), PatternSource::Hook([](int32_t c, int32_t r) {
            // Only the tile at (1, 1) fails. The single-tile request asks for just this one, while
            // the request for four tiles meets it among three good ones.
            if (c == 1 && r == 1) {
                throw ImagingException(ImagingException::RenderingError, "shader broke", "");
            }
        }));
    std::atomic<int> signalled{0};
    // The signal is static and so not tied to one source. Each failed request is expected to emit
    // it once, whether the caller also gets an exception or a Failed record.
    lumo::util::Connection connection = ImageSource::errorSignal().connect(
        lumo::util::Function1<void, ImagingException>([&](const ImagingException& e) {
            EXPECT_EQ(e.kind(), uint32_t(ImagingException::RenderingError));
            ++signalled;
        }));
    try {
        // The exception thrown in the job must reach the synchronous caller with its kind and
        // message intact.
        source->getTile(1, 1, false);
        ADD_FAILURE() << "no exception";
    } catch (const ImagingException& e) {
        EXPECT_EQ(e.kind(), uint32_t(ImagingException::RenderingError));
        EXPECT_STREQ(e.what(), "shader broke");
    }
    Recorder recorder;
    source->requestTiles(kFour, dfs(), recorder.callback(), ProgressCallback());
    ASSERT_TRUE(recorder.awaitDone());
    EXPECT_EQ(recorder.finalStatus(), ComputedTileInfo::Failed);
    EXPECT_EQ(recorder.records.back().errorCode, int(ImagingException::RenderingError));
    // The signal follows the final delivery.
    for (int i = 0; i < 1000 && signalled < 2; ++i) {
        // Polls for at most 1000 x 2 ms, about two seconds, because awaitDone() may return before
        // the second signal has been emitted.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(signalled, 2);
    // The slot refers to the local counter, so the connection must be cut before the counter goes
    // out of scope.
    connection.disconnect();
}

// A job that itself asks another source for a tile synchronously used to wait for the shared
// request queue, which was busy with the request the job belongs to.
TEST(TileRequestTaskMergerTest, SynchronousRequestFromInsideAJobRunsInline) {
    // Its tiles are 16 x 16, half the size of the outer ones. Tile (1, 1) therefore begins at
    // pixel (16, 16) here but at (32, 32) in the outer source, and the value seen tells which
    // source it came from.
    const SharedPtr<PatternSource> inner = PatternSource::create(Vec2i(64, 64), Vec2i(16, 16));
    std::atomic<uint32_t> seen{0};
    const SharedPtr<PatternSource> outer = PatternSource::create(
        Vec2i(64, 64), Vec2i(32, 32), PatternSource::Hook([&](int32_t c, int32_t r) {
            // Runs within the outer tile's job, which can finish only when this nested request has
            // been answered.
            const SharedPtr<const ImageTile> tile = inner->getTile(c, r, false);
            seen = testing::planeOf(tile)->row(0)[0];
        }));
    auto request = std::async(std::launch::async, [&] { return outer->getTile(1, 1, false); });
    ASSERT_EQ(request.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(request.get());
    EXPECT_EQ(seen, patternAt(16, 16));
}

// A tile computation that only the OpenGL thread may run.
class OpenGLTileJob : public TileComputationJob {
public:
    DependentJob* clone() const override { return new OpenGLTileJob(*this); }
    // The run mode is what ties the job to the thread registered as the OpenGL thread; the
    // computation itself is inherited from TileComputationJob.
    RunMode precondition() override { return OpenGL; }
};

// A source whose tiles are computed by OpenGL jobs; remembers the thread that computed them.
class OpenGLTileSource : public ImageSource {
public:
    // The constructor is private, so instances come only from here, as shared pointers. The plane
    // storage kind is registered first because storedTile writes its pixels through a
    // PlaneStorage.
    static SharedPtr<OpenGLTileSource> create() {
        testing::PlaneStorage::registerKind();
        return (new OpenGLTileSource())->selfRef().static_cast_to<OpenGLTileSource>();
    }

    TileLayout tileLayout() const override {
        // 32 x 32 tiles over 64 x 64 pixels make a 2 x 2 grid, with tile (1, 1) starting at pixel
        // (32, 32).
        return TileLayout(size(), Vec2i(32, 32), Vec2i(0, 0), size());
    }
    // Computes the tile on the calling thread and notes that thread. The OpenGL job calls this
    // function too, so computedOn tells which thread ran the job.
    SharedPtr<const ImageTile> storedTile(int column, int row) override {
        computedOn = lumo::thread::getThreadId();
        const Recti rect = tileRect(column, row);
        const SharedPtr<ImageTile> tile =
            ImageTile::create(rect.size(), pixelFormat(), drawParameters());
        const SharedPtr<testing::PlaneStorage> plane = testing::planeForWriting(tile);
        for (int y = 0; y < rect.height(); ++y) {
            for (int x = 0; x < rect.width(); ++x) {
                // The pattern depends on the position in the image, not in the tile: the first
                // pixel of tile (1, 0) holds patternAt(32, 0).
                plane->row(y)[x] = patternAt(rect.mins.x + x, rect.mins.y + y);
            }
        }
        return tile;
    }
    // Sets up the work for one tile without computing it. A new job is made only if
    // findCachedOrNotifyJob leaves a notify job to be served; linkNotifyJob then makes the notify
    // job depend on the computation. The returned getter gives the tile once the jobs have run.
    TileGetter createComputationJobs(int column, int row, lumo::thread::DependentJobList& jobs,
                                     lumo::thread::JobSet& existingJobs) override {
        SharedPtr<lumo::thread::DependentJob> notifyJob;
        const TileGetter found = findCachedOrNotifyJob(column, row, jobs, existingJobs, notifyJob);
        // Without a notify job nothing has to be computed here, and the getter already found is
        // the answer.
        if (!notifyJob) {
            return found;
        }
        OpenGLTileJob* job = new OpenGLTileJob();
        stampJob(*job, version(), lumo::text::FastString<char>("gl", lumo::text::MrmStatic));
        job->column = column;
        job->row = row;
        // The function keeps a bare pointer to the source, so the source has to outlive the job.
        job->computeTileFunction =
            lumo::util::Function2<SharedPtr<const ImageTile>, int32_t, int32_t>(
                [this](int32_t c, int32_t r) { return storedTile(c, r); });
        // The getter and the dependency list both use the pointer returned here, not the raw one,
        // so they refer to the same job.
        const SharedPtr<lumo::thread::DependentJob> computation =
            lumo::thread::addUniqueJob(existingJobs, job);
        // Reads the result when called, since the job has not run yet at this point. Capturing the
        // shared pointer keeps the job, and with it the result, alive for as long as the getter.
        const TileGetter result(
            [computation] { return static_cast<TileComputationJob*>(computation.get())->result; });
        return linkNotifyJob(notifyJob, lumo::thread::DependentJobList{computation}, result, jobs,
                             existingJobs);
    }

    // Id of the thread that last ran storedTile, 0 before the first call. It is atomic because the
    // computing thread writes it and the test thread reads it.
    std::atomic<int> computedOn{0};

private:
    OpenGLTileSource() : ImageSource(Vec2i(64, 64), PfRGBA8) {}
};

// The OpenGL thread asking for a tile synchronously used to wait for an OpenGL job that only
// it could run.
TEST(TileRequestTaskMergerTest, SynchronousRequestOnTheOpenGLThreadRunsItsOpenGLJobs) {
    const SharedPtr<OpenGLTileSource> source = OpenGLTileSource::create();
    std::atomic<int> glThread{0};
    std::promise<SharedPtr<const ImageTile>> computed;
    std::future<SharedPtr<const ImageTile>> tile = computed.get_future();
    std::thread gl([&] {
        // Registered before the request, so the thread that waits for the tile is also the one
        // that has to run its OpenGL job.
        lumo::thread::JobDispatcher::getDefault()->registerGLThread();
        glThread = lumo::thread::getThreadId();
        // An exception leaving a thread function would call std::terminate, so it travels through
        // the promise and is rethrown by tile.get().
        try {
            computed.set_value(source->getTile(1, 1, false));
        } catch (...) {
            computed.set_exception(std::current_exception());
        }
    });
    const bool done = tile.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    if (!done) {
        // Lets the stuck request go, so that the thread can be joined.
        source->cancelRequests();
    }
    // Joined before the first ASSERT, because a failing ASSERT returns from the test, and
    // destroying a thread that is still joinable calls std::terminate.
    gl.join();
    // The registration dies with this dispatcher, not with the thread.
    lumo::thread::JobDispatcher::releaseDefault();
    ASSERT_TRUE(done) << "the request waited for its own thread";
    const SharedPtr<const ImageTile> result = tile.get();
    ASSERT_TRUE(result);
    EXPECT_EQ(testing::planeOf(result)->row(0)[0], patternAt(32, 32));
    EXPECT_EQ(source->computedOn, glThread);
}

// Test set-ups replace the default pool; requests used to stay on the first one.
TEST(TileRequestTaskMergerTest, RequestsFollowAReplacedDefaultPoolAndLetTheOldOneGo) {
    using lumo::thread::ClientThreadPool;
    // Waits up to 5000 x 2 ms, about ten seconds, and returns the last state so that the caller
    // can assert on it.
    const auto awaitIdle = [](ClientThreadPool& pool) {
        for (int i = 0; i < 5000 && !pool.isIdle(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return pool.isIdle();
    };
    // Uses a new source each time, so that no tile from an earlier call can answer the request
    // without a task being run.
    const auto requestOnNewSource = [] {
        const SharedPtr<PatternSource> source = PatternSource::create(Vec2i(64, 64), Vec2i(32, 32));
        return bool(source->getTile(1, 1, false));
    };
    lumo::testkit::usePool(2);
    // A weak pointer, so that the test does not itself keep the first pool alive; the check that
    // the pool has gone depends on this.
    lumo::util::WeakSharedPtr<ClientThreadPool> replaced =
        lumo::thread::clientThreadPool(0, lumo::thread::ThreadPriorityNormal);
    ASSERT_TRUE(requestOnNewSource());
    // The strong reference from lock() ends with this statement. Waiting for idle here keeps a
    // task still running on the first pool from being the reason it stays alive later.
    ASSERT_TRUE(awaitIdle(*replaced.lock()));

    lumo::testkit::usePool(3);
    const SharedPtr<ClientThreadPool> current =
        lumo::thread::clientThreadPool(0, lumo::thread::ThreadPriorityNormal);
    std::atomic<int> requestTasks{0};
    lumo::util::Connection started =
        current->_taskStarted.connect([&](int, const SharedPtr<lumo::thread::Task>& task) {
            // Adds 1 for a task of OOB priority and 0 for others. The request's own task is
            // recognised by that priority, so tile jobs on the same pool leave the count at 1.
            requestTasks += task->priority() == lumo::thread::Task::OOB;
        });
    ASSERT_TRUE(requestOnNewSource());
    started.disconnect();
    EXPECT_EQ(requestTasks, 1) << "the request did not run on the current pool";
    EXPECT_FALSE(replaced.lock()) << "the replaced pool is still held";
    ASSERT_TRUE(awaitIdle(*current));
    // The pool is process-wide, so the setting made here must not stay in force for the tests that
    // follow.
    lumo::testkit::usePool(0);
}

// Inside a job on the OpenGL thread (an OpenGL job that needs tiles of its input), a
// synchronous request runs inline, and its OpenGL jobs with it: that thread can run them.
TEST(TileRequestTaskMergerTest, SynchronousRequestInsideAJobOnTheOpenGLThreadRunsItsOpenGLJobs) {
    const SharedPtr<OpenGLTileSource> source = OpenGLTileSource::create();
    std::atomic<int> glThread{0};
    // Plain variables suffice for the result and the failure text: the thread writes them, and
    // they are read only after join(), which orders the accesses.
    SharedPtr<const ImageTile> result;
    std::string failure;
    std::thread gl([&] {
        lumo::thread::JobDispatcher::getDefault()->registerGLThread();
        glThread = lumo::thread::getThreadId();
        // Marks the thread as being inside a job until the lambda ends. It must be a named object:
        // a temporary would be destroyed before getTile is called.
        const RequestNestingScope insideAJob;
        try {
            result = source->getTile(1, 0, false);
        } catch (const std::exception& e) {
            failure = e.what();
        }
    });
    gl.join();
    lumo::thread::JobDispatcher::releaseDefault();
    ASSERT_TRUE(result) << failure;
    EXPECT_EQ(testing::planeOf(result)->row(0)[0], patternAt(32, 0));
    EXPECT_EQ(source->computedOn, glThread);
}

TEST(TileRequestTaskMergerTest, OutOfGridCoordinatesAreSkipped) {
    const SharedPtr<PatternSource> source = PatternSource::create(Vec2i(64, 64), Vec2i(32, 32));
    Recorder recorder;
    // The grid is 2 x 2, so (5, 0) names no tile. It is left out silently: one tile is delivered,
    // and the request still ends with Success.
    source->requestTiles(tilesOf({Vec2i(0, 0), Vec2i(5, 0)}), dfs(), recorder.callback(),
                         ProgressCallback());
    ASSERT_TRUE(recorder.awaitDone());
    EXPECT_EQ(recorder.tiles(), 1u);
    EXPECT_EQ(recorder.records.front().pos, Vec2i(0, 0));
    EXPECT_EQ(recorder.finalStatus(), ComputedTileInfo::Success);
}

}  // namespace
}  // namespace imaging
}  // namespace lumo

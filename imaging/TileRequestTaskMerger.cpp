/*
 * Serves tile requests by merging equal ones and running them through one process-wide queue. A
 * request joins a waiting task with the same source, tiles and version, or queues a new one, and
 * each requester holds a handle on its task. When the task runs, it takes what it can from the
 * cache, has the source create jobs for the rest, passes finished tiles to its handles and ends
 * with a final record. The synchronous path waits for that record, or runs the task on the spot
 * when its thread is already serving a request. Cancelling withdraws one handle, and the task
 * stops when none is left.
 */
#include "imaging/TileRequestTaskMerger.h"

#include <exception>
#include <set>
#include <vector>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/thread/Condition.h"
#include "common/libs/stdlib/thread/DependentJobExecutor.h"
#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "common/libs/stdlib/thread/ThreadPool.h"
#include "imaging/ImageSource.h"
#include "imaging/ImageSourceJobs.h"
#include "imaging/ImagingException.h"
#include "imaging/RequestNesting.h"

namespace lumo {
namespace imaging {

using lumo::text::FastString;
using lumo::thread::DependentJob;
using lumo::thread::DependentJobExecutor;
using lumo::thread::DependentJobList;
using lumo::thread::JobScoreFunction;
using lumo::util::SharedPtr;
using lumo::util::WeakSharedPtr;

namespace {

using Lock = lumo::thread::ScopedLock<lumo::thread::Mutex>;

// A closing record carries no tile, and its position stays at (-1, -1). The error code and message
// matter for the Failed status; the other statuses leave them at their defaults.
ComputedTileInfo doneRecord(const SharedPtr<ImageSource>& source, int status, int code = 0,
                            const FastString<char>& message = FastString<char>()) {
    ComputedTileInfo info;
    info.kind = ComputedTileInfo::RequestDone;
    info.status = status;
    info.source = source;
    info.errorCode = code;
    info.errorMessage = message;
    return info;
}

ComputedTileInfo readyRecord(const SharedPtr<ImageSource>& source,
                             const SharedPtr<const ImageTile>& tile, const Vec2i& pos) {
    ComputedTileInfo info;
    info.kind = ComputedTileInfo::TileReady;
    info.status = ComputedTileInfo::Success;
    info.source = source;
    info.tile = tile;
    info.pos = pos;
    return info;
}

// Tile callbacks of the final delivery may throw; the remaining records still go out.
void deliverGuarded(const TileCallback& callback, const ComputedTileInfo& info) {
    try {
        callback(info);
    } catch (const std::exception& e) {
        LUMO_LOGF(ERROR, "tile callback threw an exception: %*") % e.what();
        LUMO_FAIL("false");
    }
}

// The one queue of every tile request of the process, on the current default pool. When the
// default pool is replaced, the next merger gets a new queue on the new pool; the old queue
// stays with the mergers made before and is kept here until none is left and its pool is idle.
// It is then released by a later call: never on one of its own workers by its last merger,
// which could not wait for itself, nor could the old pool join it.
class SharedRequestQueue {
public:
    static SharedRequestQueue& instance() {
        // Never destroyed: pool workers may still reach it at exit.
        static SharedRequestQueue* s_queue = new SharedRequestQueue;
        return *s_queue;
    }

    SharedPtr<lumo::thread::Sequentializer> get() {
        const SharedPtr<lumo::thread::IThreadPool> pool =
            lumo::thread::defaultThreadPool(0, lumo::thread::ThreadPriorityLow);
        std::vector<Queue> released;
        Lock lock(_mutex);
        // Pools are compared by identity: a new default pool retires the current queue, while
        // mergers that already hold the old one go on using it.
        if (!_current.sequentializer || _current.pool != pool) {
            if (_current.sequentializer) {
                _retired.push_back(_current);
            }
            _current.pool = pool;
            _current.sequentializer = SharedPtr<lumo::thread::Sequentializer>(
                new lumo::thread::Sequentializer(pool, false));
        }
        for (auto it = _retired.begin(); it != _retired.end();) {
            if (it->idle()) {
                // The copy keeps the queue and its pool alive past the erase, so that their
                // destructors do not run while _mutex is held.
                released.push_back(*it);
                it = _retired.erase(it);
            } else {
                ++it;
            }
        }
        const SharedPtr<lumo::thread::Sequentializer> current = _current.sequentializer;
        lock.unlock();
        // The old queues and their pools go here, outside the lock.
        released.clear();
        return current;
    }

private:
    struct Queue {
        SharedPtr<lumo::thread::IThreadPool> pool;
        SharedPtr<lumo::thread::Sequentializer> sequentializer;

        // No merger uses it and its last task has ended.
        bool idle() const {
            // A retired queue is no longer handed out by get(), so once this list holds the sole
            // reference, no new user can appear.
            if (!sequentializer.unique()) {
                return false;
            }
            lumo::thread::ClientThreadPool* client =
                dynamic_cast<lumo::thread::ClientThreadPool*>(pool.get());
            // A pool that is not a ClientThreadPool offers no idle test here and counts as idle.
            return !client || client->isIdle();
        }
    };

    lumo::thread::Mutex _mutex;
    Queue _current;
    std::vector<Queue> _retired;
};

// The task whose run occupies the calling thread, so that cancelAll() from one of its own
// callbacks does not wait for it.
thread_local const TileRequestTaskMerger::Task* t_runningTask = nullptr;

}  // namespace

// The requester's link to a task. The task owns its handles until their final record, while the
// handle refers back weakly, so neither keeps the other alive in a cycle and a handle may outlive
// its task.
class TileRequestTaskMerger::Handle : public RequestHandle {
public:
    WeakSharedPtr<Task> task;
    TileCallback tileCallback;
    ProgressCallback progressCallback;
    // Lets cancel() pass the task the shared pointer under which it stored this handle.
    WeakSharedPtr<Handle> _selfRef;

    bool isCanceled() override;
    void cancel() override;
    bool matches(const SharedPtr<ImageSource>& source, const TileCoordinateSet& tiles,
                 uint64_t version) override;
    SharedPtr<ImageSource> source() override;
};

// One merged computation and the handles waiting for it. It ends by running to completion, by
// losing its last handle, by abort(), or by being found outdated. The source, tiles and version
// are fixed at creation, because matches() compares them without a lock.
class TileRequestTaskMerger::Task {
public:
    const SharedPtr<ImageSource> source;
    const TileCoordinateSet tiles;
    const uint64_t version;
    const SharedPtr<JobScoreFunction> scoreFunction;

    static SharedPtr<Task> create(const SharedPtr<ImageSource>& source,
                                  const TileCoordinateSet& tiles, uint64_t version,
                                  const SharedPtr<JobScoreFunction>& score) {
        SharedPtr<Task> task(new Task(source, tiles, version, score));
        task->_selfRef = task;
        return task;
    }

    bool matches(const SharedPtr<ImageSource>& otherSource, const TileCoordinateSet& otherTiles,
                 uint64_t otherVersion) {
        // With equal sizes, finding every own position in the other set is enough to prove the two
        // sets equal, since a set holds no duplicates.
        if (otherVersion != version || otherSource != source || otherTiles.size() != tiles.size()) {
            return false;
        }
        for (const Vec2i& pos : tiles) {
            if (!otherTiles.count(pos)) {
                return false;
            }
        }
        Lock lock(_mutex);
        return !canceled;
    }

    // Handles must be added before run() starts, as there is no test for a finished or cancelled
    // task here and a late handle could wait for a record that has already gone out.
    SharedPtr<Handle> addHandle(const TileCallback& tileCallback,
                                const ProgressCallback& progressCallback) {
        SharedPtr<Handle> handle(new Handle());
        handle->task = _selfRef;
        handle->tileCallback = tileCallback;
        handle->progressCallback = progressCallback;
        handle->_selfRef = handle;
        Lock lock(_mutex);
        _taskHandles.insert(handle);
        return handle;
    }

    // `runInline` runs the jobs one after another on the calling thread instead of handing
    // them to the executor.
    void run(bool runInline);
    void cancel(const SharedPtr<Handle>& handle);
    void abort();
    // For a task dropped before it started: every handle gets its Canceled record.
    void dropHandles();
    bool isCanceledForHandle();
    bool acceptsCancel();

private:
    Task(const SharedPtr<ImageSource>& source_, const TileCoordinateSet& tiles_, uint64_t version_,
         const SharedPtr<JobScoreFunction>& score)
        : source(source_), tiles(tiles_), version(version_), scoreFunction(score) {}

    void sendOutdated();
    void runJobs(DependentJobList& jobs, bool runInline);
    void runJobsInline(DependentJobList& jobs);
    void onJobFinished(const SharedPtr<DependentJob>& job, double progress);
    void processDeferredCancellations();
    void setInCallback(bool value) {
        Lock lock(_callbackMutex);
        inCallback = value;
    }

    // Guards canceled, finished and _taskHandles. onJobFinished holds it while it calls the
    // requesters. Where both mutexes are needed, this one is taken first and _callbackMutex
    // second.
    lumo::thread::Mutex _mutex;
    // Guards inCallback, _deferredCancellations and cancelRequested. It is held just briefly, so a
    // requester can ask about or cancel its task from inside a callback without waiting for
    // _mutex.
    lumo::thread::Mutex _callbackMutex;
    bool canceled = false;
    bool finished = false;
    WeakSharedPtr<Task> _selfRef;
    DependentJobExecutor executor;
    std::set<SharedPtr<Handle>> _taskHandles;
    // Handles cancelled while callbacks were running; processDeferredCancellations() withdraws
    // them after the round.
    std::set<SharedPtr<Handle>> _deferredCancellations;
    bool inCallback = false;
    // An abort() that arrived during callbacks, kept until the round is over.
    bool cancelRequested = false;
    // Jobs whose completion yields tiles for the requesters. runJobs fills the set before the
    // first job runs, and onJobFinished reads it.
    std::set<SharedPtr<DependentJob>> _finishJobs;
};

void TileRequestTaskMerger::Task::sendOutdated() {
    Lock lock(_mutex);
    for (const SharedPtr<Handle>& handle : _taskHandles) {
        handle->tileCallback(doneRecord(source, ComputedTileInfo::TileSetOutdated));
    }
}

void TileRequestTaskMerger::Task::run(bool runInline) {
    {
        Lock lock(_mutex);
        if (canceled) {
            LUMO_ASSERT(_taskHandles.empty());
            return;
        }
    }
    // The source may have changed while the task waited in the queue. Tiles for the old version
    // are of no use then, so the handles learn that their set is outdated and no job is created.
    if (version != source->version()) {
        sendOutdated();
        return;
    }
    // A job of this run may make a synchronous request, which runs a second task on this thread.
    // Saving the outer task lets t_runningTask point at the right one again afterwards.
    const Task* outer = t_runningTask;
    t_runningTask = this;
    RequestNestingScope nesting;
    ComputedTileInfo final = doneRecord(source, ComputedTileInfo::Success);
    // Tiles found in the cache. They are held back and handed out with the final record, after the
    // computed ones.
    std::map<Vec2i, SharedPtr<const ImageTile>, TileCoordinateOrder> ready;
    bool outdated = false;
    try {
        const TileLayout layout = source->tileLayout();
        // One look into the cache for the whole set: asking tile by tile would size a result
        // grid of the whole image for every tile.
        TileCoordinateSet inside;
        // Positions outside the grid are dropped without an error: no job is made and no tile is
        // sent for them.
        for (const Vec2i& pos : tiles) {
            if (pos.x >= 0 && pos.y >= 0 && pos.x < layout.tileCount.x &&
                pos.y < layout.tileCount.y) {
                // The positions arrive in the set's own order, so the end is the right hint and
                // each insertion is an append.
                inside.insert(inside.end(), pos);
            }
        }
        TileArray cachedTiles;
        VersionArray cachedVersions;
        if (!inside.empty()) {
            source->getTiles(cachedTiles, inside, true, &cachedVersions, HandleCallback());
        }
        std::vector<Vec2i> missing;
        for (const Vec2i& pos : inside) {
            // The returned arrays may be smaller than the grid, so each index is checked before
            // use; a position beyond them counts as not cached.
            const bool held = uint64_t(pos.x) < cachedTiles.columns() &&
                              uint64_t(pos.y) < cachedTiles.rows() &&
                              uint64_t(pos.x) < cachedVersions.columns() &&
                              uint64_t(pos.y) < cachedVersions.rows();
            const SharedPtr<const ImageTile> tile =
                held ? cachedTiles(pos.x, pos.y) : SharedPtr<const ImageTile>();
            // A tile of another version is computed anew: for version 7, a cached tile of version
            // 6 goes to missing.
            if (tile && cachedVersions(pos.x, pos.y) == version) {
                ready[pos] = tile;
            } else {
                missing.push_back(pos);
            }
        }
        if (!missing.empty()) {
            DependentJobList jobs;
            lumo::thread::JobSet existingJobs;
            bool outOfDate = false;
            source->createJobs(missing, jobs, existingJobs, version, &outOfDate);
            // The source found that the version no longer holds while it was creating the jobs.
            // None of them is run, and the outdated record follows below, once the thread's state
            // is restored.
            if (outOfDate) {
                outdated = true;
            } else {
                runJobs(jobs, runInline);
            }
        }
    } catch (const ImagingException& e) {
        // This handler passes the exception's kind on as the error code; the ones after it have no
        // kind to give and report 0.
        LUMO_LOGF(ERROR, "ImagingException caught: %*") % e.what();
        final = doneRecord(source, ComputedTileInfo::Failed, int(e.kind()),
                           FastString<char>(std::string(e.what())));
    } catch (const lumo::Exception& e) {
        LUMO_LOGF(ERROR, "lumo::Exception caught: %*") % e.what();
        final = doneRecord(source, ComputedTileInfo::Failed, 0,
                           FastString<char>(std::string(e.what())));
    } catch (const std::exception& e) {
        LUMO_LOGF(ERROR, "std::exception caught: %*") % e.what();
        final = doneRecord(source, ComputedTileInfo::Failed, 0,
                           FastString<char>(std::string(e.what())));
    } catch (...) {
        LUMO_LOGF(ERROR, "Unknown exception caught!!");
        final = doneRecord(source, ComputedTileInfo::Failed, 0,
                           FastString<char>("UNKNOWN ERROR", lumo::text::MrmStatic));
    }
    // An exception out of a callback in onJobFinished skips the reset there. Left set, the flag
    // would make each later cancel wait for a round of callbacks that never comes.
    setInCallback(false);
    t_runningTask = outer;
    if (outdated) {
        sendOutdated();
        return;
    }
    {
        Lock lock(_mutex);
        // From here on cancel() and dropHandles() return without a record, so a handle taken by
        // this loop gets one closing record and no Canceled beside it. A run stopped by abort()
        // still has its handles, and they are released from waiting here too.
        finished = true;
        while (!_taskHandles.empty()) {
            const SharedPtr<Handle> handle = *_taskHandles.begin();
            _taskHandles.erase(_taskHandles.begin());
            if (!handle->tileCallback) {
                continue;
            }
            // Unlocked for the callbacks, which may then query or cancel their handle. The handle
            // has already left the set, so the loop does not depend on an iterator that could
            // change meanwhile.
            lock.unlock();
            for (const auto& entry : ready) {
                deliverGuarded(handle->tileCallback,
                               readyRecord(source, entry.second, entry.first));
            }
            deliverGuarded(handle->tileCallback, final);
            lock.lock();
        }
    }
    // Raised once for the task, however many handles were merged into it, and after all of them
    // have been told.
    if (final.status == ComputedTileInfo::Failed) {
        ImageSource::errorSignal().emit(ImagingException(
            uint32_t(final.errorCode), std::string(final.errorMessage.c_str()), std::string()));
    }
}

void TileRequestTaskMerger::Task::runJobs(DependentJobList& jobs, bool runInline) {
    // Walks the whole graph and not just the top jobs, because a job that delivers tiles can also
    // sit below others. The seen set stops a job shared by several parents from being expanded
    // again.
    std::vector<SharedPtr<DependentJob>> stack(jobs.begin(), jobs.end());
    std::set<SharedPtr<DependentJob>> seen;
    while (!stack.empty()) {
        const SharedPtr<DependentJob> job = stack.back();
        stack.pop_back();
        if (!seen.insert(job).second) {
            continue;
        }
        if (dynamic_cast<TileFinishInterface*>(job.get())) {
            _finishJobs.insert(job);
        }
        stack.insert(stack.end(), job->dependencies().begin(), job->dependencies().end());
    }
    // Listeners hear of the jobs before any of them runs, first through the process-wide signal
    // and then through the source's own.
    ImageSource::jobsCreatedSignal().emit(source, jobs);
    source->jobsCreated().emit(jobs);
    if (runInline) {
        runJobsInline(jobs);
        return;
    }
    executor.execute(
        scoreFunction, jobs,
        DependentJobExecutor::JobDoneCallback(
            [this](const SharedPtr<DependentJob>& job, DependentJobExecutor* e) {
                size_t total = 0, executed = 0, cancelledJobs = 0;
                e->getStatistics(total, executed, cancelledJobs);
                // Cancelled jobs count as dealt with, so the value can still reach 1: 6 executed
                // and 2 cancelled out of 10 give 0.8. An empty total reports 1.
                onJobFinished(job, total ? double(executed + cancelledJobs) / double(total) : 1.0);
            }));
}

// Runs the jobs on the calling thread in depth-first order; the request's own score function is
// not used. An exception ends the loop and becomes the Failed record in run().
void TileRequestTaskMerger::Task::runJobsInline(DependentJobList& jobs) {
    // On the OpenGL thread (inside one of its jobs) the OpenGL jobs run here as well.
    const bool onGLThread = lumo::thread::JobDispatcher::getDefault()->onGLThread();
    lumo::thread::JobHeap heap;
    lumo::thread::DFSOrderScoreFunction().score(jobs, heap);
    // Taken before the loop because the heap shrinks with each job; it is the fixed divisor for
    // the progress, so the third of four jobs reports 0.75.
    const size_t total = heap.size();
    size_t done = 0;
    while (!heap.empty()) {
        {
            // Tested before each job, so a cancel takes effect between jobs and does not interrupt
            // one that is computing.
            Lock lock(_mutex);
            if (canceled) {
                return;
            }
        }
        const SharedPtr<DependentJob> job = popScoredJob(heap).job;
        const DependentJob::RunMode mode = job->precondition();
        if (mode == DependentJob::OpenGL && !onGLThread) {
            throw ImagingException(ImagingException::GpuError,
                                   "A tile request made inside a job cannot wait for the "
                                   "OpenGL thread",
                                   std::string());
        }
        // A NoRun job skips its computation but still passes through onJobFinished, so it counts
        // toward the progress and can deliver tiles.
        if (mode != DependentJob::NoRun) {
            job->performComputation();
        }
        onJobFinished(job, double(++done) / double(total));
    }
}

void TileRequestTaskMerger::Task::onJobFinished(const SharedPtr<DependentJob>& job,
                                                double progress) {
    ImageSourceJob* isj = dynamic_cast<ImageSourceJob*>(job.get());
    if (!isj) {
        LUMO_FAIL("isj");
        return;
    }
    // A failed job ends the whole request: the error it recorded is thrown here, even if the job
    // itself would have delivered no tile.
    if (isj->failed) {
        throw ImagingException(isj->errorKind, std::string(isj->errorMessage.c_str()),
                               std::string());
    }
    // Intermediate jobs produce nothing for the requesters, and progress is likewise reported only
    // along with tiles.
    if (!_finishJobs.count(job)) {
        return;
    }
    std::vector<FinishedTile> finishedTiles;
    dynamic_cast<TileFinishInterface*>(job.get())->addFinishedTile(finishedTiles);
    {
        Lock lock(_mutex);
        if (canceled) {
            return;
        }
        // The callbacks below run with _mutex held, so a requester that cancels from inside one
        // would block on it. The flag sends such a cancel to the deferred set instead, which also
        // keeps _taskHandles unchanged during the loop.
        setInCallback(true);
        for (const FinishedTile& finishedTile : finishedTiles) {
            for (const SharedPtr<Handle>& handle : _taskHandles) {
                handle->tileCallback(
                    readyRecord(finishedTile.image, finishedTile.tile, finishedTile.pos));
                handle->progressCallback(progress);
            }
        }
        setInCallback(false);
    }
    // Called after _mutex is released, because it takes that mutex again.
    processDeferredCancellations();
}

void TileRequestTaskMerger::Task::cancel(const SharedPtr<Handle>& handle) {
    {
        Lock lock(_callbackMutex);
        // Cancels from other threads are deferred as well while a round of callbacks runs; their
        // Canceled record follows when the round ends.
        if (inCallback) {
            _deferredCancellations.insert(handle);
            return;
        }
    }
    bool cancelExecutor = false;
    {
        Lock lock(_mutex);
        // A finished task sends the closing records itself, and a cancelled one has no more use
        // for this withdrawal.
        if (finished || canceled) {
            return;
        }
        if (!_taskHandles.count(handle)) {
            LUMO_FAIL("_taskHandles.find(handle) != _taskHandles.end()");
            LUMO_FAIL_MSG("false", "Apparently there is a race concerning the handles in a Task!");
            LUMO_LOGF(INFO,
                      "TileRequestTaskMerger::Task::cancel canceling a handle that does "
                      "not exist");
            return;
        }
        _taskHandles.erase(handle);
        // Only the last handle stops the work. With two merged requesters, the first cancel
        // removes its handle and the jobs go on for the second; the next cancel stops the
        // executor.
        if (_taskHandles.empty()) {
            canceled = cancelExecutor = true;
        }
    }
    if (cancelExecutor) {
        executor.cancel();
    }
    // Sent after the handle has left the set, so no tile can follow this record, and outside both
    // mutexes, so the callback may use the handle.
    handle->tileCallback(doneRecord(source, ComputedTileInfo::Canceled));
}

// Does what cancel() and abort() could not do during a round of callbacks. It works on both at
// once: first the handles are withdrawn under the locks, then the executor is stopped and the
// records go out without them.
void TileRequestTaskMerger::Task::processDeferredCancellations() {
    std::vector<SharedPtr<Handle>> withdrawn;
    bool cancelExecutor = false;
    bool requested = false;
    {
        Lock lock(_mutex);
        if (finished || canceled) {
            return;
        }
        Lock callbackLock(_callbackMutex);
        for (const SharedPtr<Handle>& handle : _deferredCancellations) {
            if (!_taskHandles.erase(handle)) {
                LUMO_FAIL("_taskHandles.find(handle) != _taskHandles.end()");
                LUMO_LOGF(INFO,
                          "TileRequestTaskMerger::Task::cancel canceling a handle that "
                          "does not exist");
                continue;
            }
            withdrawn.push_back(handle);
        }
        _deferredCancellations.clear();
        if (!withdrawn.empty() && _taskHandles.empty()) {
            canceled = cancelExecutor = true;
        }
        // Copied under the lock, for the test after the records have been sent.
        requested = cancelRequested;
    }
    if (cancelExecutor) {
        executor.cancel();
    }
    for (const SharedPtr<Handle>& handle : withdrawn) {
        handle->tileCallback(doneRecord(source, ComputedTileInfo::Canceled));
    }
    // The postponed abort. It is skipped when the last withdrawal has already stopped the
    // executor. Handles that remain stay in the set and get their closing record at the end of
    // run().
    if (!cancelExecutor && requested) {
        {
            Lock lock(_mutex);
            canceled = true;
        }
        executor.cancel();
    }
}

// Stops the work without withdrawing anyone: the handles stay until run() ends or dropHandles()
// takes them. Repeated calls are harmless, since the executor is cancelled just by the one that
// sets the flag.
void TileRequestTaskMerger::Task::abort() {
    {
        Lock lock(_callbackMutex);
        if (inCallback) {
            cancelRequested = true;
            return;
        }
    }
    bool cancelExecutor = false;
    {
        Lock lock(_mutex);
        if (!canceled) {
            canceled = cancelExecutor = true;
        }
    }
    if (cancelExecutor) {
        executor.cancel();
    }
}

void TileRequestTaskMerger::Task::dropHandles() {
    std::set<SharedPtr<Handle>> dropped;
    {
        Lock lock(_mutex);
        if (finished) {
            return;
        }
        canceled = true;
        // Emptying the set under the lock gives each handle to exactly one sender, and the
        // callbacks can then run unlocked.
        dropped.swap(_taskHandles);
    }
    for (const SharedPtr<Handle>& handle : dropped) {
        handle->tileCallback(doneRecord(source, ComputedTileInfo::Canceled));
    }
}

bool TileRequestTaskMerger::Task::isCanceledForHandle() {
    {
        Lock lock(_callbackMutex);
        // During callbacks _mutex is taken, possibly by the asking thread itself, so the answer
        // comes without it. Tiles are being delivered at that moment, so the task counts as not
        // cancelled.
        if (inCallback) {
            return false;
        }
    }
    Lock lock(_mutex);
    return canceled;
}

bool TileRequestTaskMerger::Task::acceptsCancel() {
    {
        Lock lock(_callbackMutex);
        // A cancel made now will be deferred and not lost, so it is accepted without touching
        // _mutex.
        if (inCallback) {
            return true;
        }
    }
    Lock lock(_mutex);
    return !finished;
}

bool TileRequestTaskMerger::Handle::isCanceled() {
    const SharedPtr<Task> t = task.lock();
    // A task that no longer exists can deliver nothing more and reads as cancelled.
    return !t || t->isCanceledForHandle();
}

void TileRequestTaskMerger::Handle::cancel() {
    const SharedPtr<Task> t = task.lock();
    if (t && t->acceptsCancel()) {
        t->cancel(_selfRef.lock());
    }
}

bool TileRequestTaskMerger::Handle::matches(const SharedPtr<ImageSource>& src,
                                            const TileCoordinateSet& tiles, uint64_t version) {
    const SharedPtr<Task> t = task.lock();
    return t && t->matches(src, tiles, version);
}

SharedPtr<ImageSource> TileRequestTaskMerger::Handle::source() {
    const SharedPtr<Task> t = task.lock();
    return t ? t->source : SharedPtr<ImageSource>();
}

TileRequestTaskMerger::TileRequestTaskMerger()
    : _sequentializer(SharedRequestQueue::instance().get()) {}

SharedPtr<TileRequestTaskMerger> TileRequestTaskMerger::create() {
    SharedPtr<TileRequestTaskMerger> merger(new TileRequestTaskMerger());
    // Set after construction because a weak reference needs the shared pointer first. request()
    // uses it to keep the merger alive for its queued tasks.
    merger->_selfRef = merger;
    return merger;
}

TileRequestTaskMerger::~TileRequestTaskMerger() {
    cancelAll();
}

SharedPtr<RequestHandle> TileRequestTaskMerger::request(const SharedPtr<ImageSource>& source,
                                                        const TileCoordinateSet& tiles,
                                                        uint64_t version,
                                                        const SharedPtr<JobScoreFunction>& score,
                                                        const TileCallback& tileCallback,
                                                        const ProgressCallback& progressCallback) {
    Lock lock(_mutex);
    // Only tasks that have not started can be joined, since a running one may already have
    // delivered tiles that a newcomer would miss. The joining request takes over the first one's
    // score function; its own is ignored.
    for (const auto& entry : _pendingTasks) {
        if (entry.first->matches(source, tiles, version)) {
            return entry.first->addHandle(tileCallback, progressCallback);
        }
    }
    const SharedPtr<Task> task = Task::create(source, tiles, version, score);
    const SharedPtr<TileRequestTaskMerger> self = _selfRef.lock();
    // Added before the task is queued: a task leaves the pending map only under our mutex, so
    // every handle is in its task's set before the task begins.
    const SharedPtr<Handle> handle = task->addHandle(tileCallback, progressCallback);
    // The queued function holds the merger and the task, so both live until it has run or is
    // discarded. If a worker starts it at once, startTask() waits for _mutex, which is held here
    // until the task is in the pending map.
    const SharedPtr<lumo::thread::Task> poolTask = _sequentializer->addTask(
        lumo::util::Function0<void>([self, task] { self->startTask(task); }),
        lumo::thread::Task::OOB);
    _pendingTasks[task] = poolTask;
    return handle;
}

void TileRequestTaskMerger::startTask(const SharedPtr<Task>& task) {
    bool registered = false;
    {
        // The move from one map to the other happens under a single lock, so cancelAll() finds the
        // task in one of them at any time.
        Lock lock(_mutex);
        LUMO_ASSERT(_startedTasks.find(task) == _startedTasks.end());
        auto it = _pendingTasks.find(task);
        if (it != _pendingTasks.end()) {
            _startedTasks.insert(*it);
            _pendingTasks.erase(it);
            registered = true;
        }
    }
    // A task that cancelAll() took from the pending map was aborted and returns at once.
    task->run(false);
    if (registered) {
        Lock lock(_mutex);
        _startedTasks.erase(task);
    }
}

SharedPtr<RequestHandle> TileRequestTaskMerger::requestTiles(
    const SharedPtr<ImageSource>& source, const TileCoordinateSet& tiles,
    const SharedPtr<JobScoreFunction>& score, const TileCallback& tileCallback,
    const ProgressCallback& progressCallback) {
    // The version is fixed at the moment of the call. If the source changes before the task
    // starts, the requester gets TileSetOutdated and no tiles.
    return request(source, tiles, source->version(), score, tileCallback, progressCallback);
}

namespace {

// The state of one synchronous request, on the caller's stack.
struct TileNotifyData {
    SharedPtr<ImageSource> source;
    uint64_t version = 0;
    lumo::thread::Mutex mutex;
    lumo::thread::ConditionVariable condition;
    bool done = false;
    bool failed = false;
    int errorCode = 0;
    FastString<char> errorMessage;
    TileCoordinateSet requested_tiles;
    TileArray* tiles = nullptr;
    VersionArray* versions = nullptr;

    void onTile(const ComputedTileInfo& info) {
        if (info.kind == ComputedTileInfo::RequestDone) {
            Lock lock(mutex);
            done = true;
            // A cancelled or outdated request also ends the wait but is no failure: its missing
            // tiles simply stay null in the result.
            failed = info.status == ComputedTileInfo::Failed;
            errorCode = info.errorCode;
            errorMessage = info.errorMessage;
            condition.notify_all();
            return;
        }
        LUMO_ASSERT(ComputedTileInfo::Success == info.status);
        // Jobs may report tiles of other sources in the same graph; these do not belong in the
        // result array.
        if (info.source != source) {
            return;
        }
        if (!info.tile || !info.tile->valid() || !requested_tiles.count(info.pos)) {
            LUMO_FAIL(
                "tile_info.tile && tile_info.tile->valid() && "
                "tile_notify_data->requested_tiles.count(tile_info.pos) > 0");
            return;
        }
        (*tiles)(info.pos.x, info.pos.y) = info.tile;
        if (versions) {
            (*versions)(info.pos.x, info.pos.y) = version;
        }
    }
};

// Waits for the final record of a synchronous request. The OpenGL thread keeps running the
// OpenGL jobs meanwhile: the tiles it waits for may need some, and no other thread runs them.
void awaitRequest(TileNotifyData& data) {
    SharedPtr<lumo::thread::JobDispatcher> dispatcher = lumo::thread::JobDispatcher::getDefault();
    if (!dispatcher->onGLThread()) {
        dispatcher = SharedPtr<lumo::thread::JobDispatcher>();
    }
    Lock lock(data.mutex);
    while (!data.done) {
        if (!dispatcher) {
            // The timeout just bounds one wait; the loop tests done again after each wakeup, early
            // or late.
            data.condition.timedWait(lock, 1.0);
            continue;
        }
        // Released while OpenGL jobs run, because the final record needs this mutex to set done.
        lock.unlock();
        dispatcher->processGLJobs(0);
        lock.lock();
        // The record may have arrived during the OpenGL jobs, so done is tested before waiting.
        // The wait is short because new OpenGL jobs do not signal this condition.
        if (!data.done) {
            data.condition.timedWait(lock, 0.002);
        }
    }
}

}  // namespace

void TileRequestTaskMerger::computeTiles(const SharedPtr<ImageSource>& source,
                                         const TileCoordinateSet& tiles,
                                         const SharedPtr<JobScoreFunction>& score,
                                         const HandleCallback& handleCallback,
                                         TileArray* computed_tiles, VersionArray* versions) {
    if (!computed_tiles) {
        LUMO_FAIL_MSG("computed_tiles",
                      "Requested synchronous tiles computation without specifying a valid "
                      "result tiles array.");
        return;
    }
    // Read once and used for the cache test, the request and the stamps on new tiles, so the three
    // agree even if the source changes meanwhile.
    const uint64_t version = source->version();
    VersionArray localVersions;
    VersionArray* versionArray = versions ? versions : &localVersions;
    source->GetCachedTiles(tiles, computed_tiles, versionArray);

    TileNotifyData data;
    data.source = source;
    data.version = version;
    data.tiles = computed_tiles;
    data.versions = versionArray;
    for (const Vec2i& pos : tiles) {
        const bool inside = pos.x >= 0 && pos.y >= 0 &&
                            uint64_t(pos.x) < computed_tiles->columns() &&
                            uint64_t(pos.y) < computed_tiles->rows();
        if (!inside) {
            data.requested_tiles.insert(pos);
            continue;
        }
        SharedPtr<const ImageTile>& tile = (*computed_tiles)(pos.x, pos.y);
        uint64_t& tileVersion = (*versionArray)(pos.x, pos.y);
        // Older tiles are cleared, so an entry that is not recomputed ends up null and not stale.
        // With version 7, a tile of version 6 is requested again, while one of version 7 or later
        // is kept.
        if (!tile || tileVersion < version) {
            data.requested_tiles.insert(pos);
            tile = SharedPtr<const ImageTile>();
            tileVersion = 0;
        }
    }
    // Refers to data on this stack frame, so the function must not return before the final record
    // has arrived. awaitRequest() ensures that for a queued request, and the inline run delivers
    // it before returning.
    const TileCallback callback([&data](const ComputedTileInfo& info) { data.onTile(info); });

    if (RequestNestingScope::active()) {
        // This thread serves a request already: the shared queue would only reach this request
        // after the one that waits for it, so it runs here.
        const SharedPtr<Task> task = Task::create(source, data.requested_tiles, version, score);
        const SharedPtr<Handle> handle = task->addHandle(callback, ProgressCallback());
        handleCallback(handle);
        task->run(true);
    } else {
        const SharedPtr<RequestHandle> handle =
            request(source, data.requested_tiles, version, score, callback, ProgressCallback());
        // Handed out before the wait, so that the caller can cancel the request while this thread
        // is blocked.
        handleCallback(handle);
        awaitRequest(data);
    }
    // The error was caught on the thread that ran the task; throwing it again here brings it to
    // the requester.
    if (data.failed) {
        throw ImagingException(uint32_t(data.errorCode), std::string(data.errorMessage.c_str()),
                               std::string());
    }
}

void TileRequestTaskMerger::cancelAll() {
    TaskMap pending;
    TaskMap started;
    {
        // Pending tasks are taken out, so startTask() no longer registers them. Started ones are
        // copied, as startTask() removes them itself when they end.
        Lock lock(_mutex);
        pending.swap(_pendingTasks);
        started = _startedTasks;
    }
    for (const auto& entry : pending) {
        // Aborted first, so that a task a worker has just picked up sees the flag and does no
        // work. Once the queue entry is cancelled, dropHandles() tells the requesters, since no
        // run will do it for them.
        entry.first->abort();
        _sequentializer->cancelTask(entry.second);
        entry.first->dropHandles();
    }
    for (const auto& entry : started) {
        // No dropHandles() here: the run in progress sends the closing records to the handles it
        // still has.
        entry.first->abort();
        _sequentializer->cancelTask(entry.second);
    }
    for (const TaskMap* map : {&pending, &started}) {
        for (const auto& entry : *map) {
            // Waiting for the task that occupies this thread would never end, so it is left out;
            // the others must have left the queue before this returns.
            if (entry.first.get() != t_runningTask) {
                _sequentializer->waitTask(entry.second, 0);
            }
        }
    }
}

}  // namespace imaging
}  // namespace lumo

#include "plugin/rinmoor/engine/rinmoor2_parallel.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace {

// One call's ranges. Claims, ends and the queue are changed under the pool's mutex; the job
// lives on its caller's stack until every range has ended.
struct Job {
    int count = 0;
    int grain = 1;
    int ranges = 0;
    rinmoor2_RangeWork work = nullptr;
    void* context = nullptr;
    int next = 0;               // the next range to claim
    int ended = 0;              // ranges ended or skipped
    bool stop = false;          // ranges claimed from now on are skipped
    std::vector<int> toReport;  // ranges ended, in that order, for the reporting caller
    bool reporting = false;
    std::condition_variable changed;

    int begin(int range) const { return range * grain; }
    int end(int range) const { return std::min(count, (range + 1) * grain); }
};

class Pool {
public:
    // Never destroyed: its workers wait for work until the process ends.
    static Pool& instance() {
        static Pool* pool = new Pool;
        return *pool;
    }

    int workers() const { return int(_threads.size()); }

    // False, with nothing run, when the job cannot be queued (no memory).
    bool drain(Job& job) {
        std::unique_lock<std::mutex> lock(_mutex);
        if (!offer(job)) {
            return false;
        }
        for (int range; (range = claim(job)) >= 0;) {
            run(job, range, lock);
        }
        job.changed.wait(lock, [&] { return job.ended == job.ranges; });
        return true;
    }

    // False, with nothing run, when the job cannot be queued (no memory).
    bool report(Job& job, rinmoor2_RangeEnded ended) {
        job.reporting = true;
        // Room for every range up front, so that no worker allocates under the lock.
        std::vector<int> now;
        try {
            job.toReport.reserve(size_t(job.ranges));
            now.reserve(size_t(job.ranges));
        } catch (const std::bad_alloc&) {
            return false;
        }
        std::unique_lock<std::mutex> lock(_mutex);
        if (!offer(job)) {
            return false;
        }
        size_t seen = 0;
        bool stopped = false;
        while (job.ended < job.ranges || seen < job.toReport.size()) {
            job.changed.wait(lock,
                             [&] { return seen < job.toReport.size() || job.ended == job.ranges; });
            now.assign(job.toReport.begin() + std::ptrdiff_t(seen), job.toReport.end());
            seen = job.toReport.size();
            lock.unlock();
            // Ranges that were running when the caller stopped end unreported.
            for (size_t i = 0; i < now.size() && !stopped; ++i) {
                stopped = !ended(job.context, job.begin(now[i]), job.end(now[i]));
            }
            lock.lock();
            job.stop = stopped;
        }
        return true;
    }

private:
    Pool() {
        const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < processors; ++i) {
            try {
                _threads.emplace_back([this] { serve(); });
            } catch (const std::exception&) {
                break;  // no thread or no memory: fewer workers, the callers' share grows
            }
        }
        for (std::thread& thread : _threads) {
            thread.detach();
        }
    }

    // Caller holds _mutex.
    bool offer(Job& job) {
        try {
            _queue.push_back(&job);
        } catch (const std::bad_alloc&) {
            return false;
        }
        _available.notify_all();
        return true;
    }

    // The next range of `job`, or -1; the job leaves the queue with its last range. Caller
    // holds _mutex.
    int claim(Job& job) {
        if (job.next >= job.ranges) {
            return -1;
        }
        const int range = job.next++;
        if (job.next == job.ranges) {
            _queue.erase(std::find(_queue.begin(), _queue.end(), &job));
        }
        return range;
    }

    // Runs a claimed range without the lock and counts it ended; `lock` holds _mutex on entry
    // and on return.
    void run(Job& job, int range, std::unique_lock<std::mutex>& lock) {
        const bool skip = job.stop;
        lock.unlock();
        if (!skip) {
            job.work(job.context, job.begin(range), job.end(range));
        }
        lock.lock();
        ++job.ended;
        if (job.reporting && !skip) {
            job.toReport.push_back(range);
        }
        job.changed.notify_all();
    }

    void serve() {
        std::unique_lock<std::mutex> lock(_mutex);
        for (;;) {
            _available.wait(lock, [this] { return !_queue.empty(); });
            Job& job = *_queue.front();
            run(job, claim(job), lock);
        }
    }

    std::mutex _mutex;
    std::condition_variable _available;
    std::deque<Job*> _queue;  // jobs with ranges left to claim, oldest first
    std::vector<std::thread> _threads;
};

void setUp(Job& job, int count, int grain, rinmoor2_RangeWork work, void* context) {
    job.count = count;
    job.grain = std::max(grain, 1);
    job.ranges = (count + job.grain - 1) / job.grain;
    job.work = work;
    job.context = context;
}

// The ranges one after the other on the calling thread: without workers, or without the
// memory to hand them out.
void runHere(Job& job, rinmoor2_RangeEnded ended) {
    for (int range = 0; range < job.ranges; ++range) {
        job.work(job.context, job.begin(range), job.end(range));
        if (ended && !ended(job.context, job.begin(range), job.end(range))) {
            return;
        }
    }
}

Pool* pool() {
    try {
        return &Pool::instance();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

extern "C" void rinmoor2_forEachRange(int count, int grain, rinmoor2_RangeWork work,
                                      void* context) {
    if (count <= 0) {
        return;
    }
    if (grain >= count) {
        work(context, 0, count);
        return;
    }
    Job job;
    setUp(job, count, grain, work, context);
    Pool* workers = pool();
    if (!workers || !workers->drain(job)) {
        runHere(job, nullptr);
    }
}

extern "C" void rinmoor2_forEachRangeReporting(int count, int grain, rinmoor2_RangeWork work,
                                               rinmoor2_RangeEnded ended, void* context) {
    if (count <= 0) {
        return;
    }
    Job job;
    setUp(job, count, grain, work, context);
    Pool* workers = pool();
    if (!workers || workers->workers() == 0 || !workers->report(job, ended)) {
        runHere(job, ended);
    }
}

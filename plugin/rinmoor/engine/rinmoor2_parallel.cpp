#include "plugin/rinmoor/engine/rinmoor2_parallel.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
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
    std::vector<int> toReport;  // ended ranges the reporting caller has not seen yet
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

    void drain(Job& job) {
        std::unique_lock<std::mutex> lock(_mutex);
        offer(job);
        for (int range; (range = claim(job)) >= 0;) {
            run(job, range, lock);
        }
        job.changed.wait(lock, [&] { return job.ended == job.ranges; });
    }

    void report(Job& job, rinmoor2_RangeEnded ended) {
        job.reporting = true;
        std::unique_lock<std::mutex> lock(_mutex);
        offer(job);
        bool stopped = false;
        while (job.ended < job.ranges || !job.toReport.empty()) {
            job.changed.wait(lock,
                             [&] { return !job.toReport.empty() || job.ended == job.ranges; });
            std::vector<int> now;
            now.swap(job.toReport);
            lock.unlock();
            // Ranges that were running when the caller stopped end unreported.
            for (size_t i = 0; i < now.size() && !stopped; ++i) {
                stopped = !ended(job.context, job.begin(now[i]), job.end(now[i]));
            }
            lock.lock();
            job.stop = stopped;
        }
    }

private:
    Pool() {
        const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < processors; ++i) {
            try {
                _threads.emplace_back([this] { serve(); });
            } catch (const std::system_error&) {
                break;  // fewer workers; the callers' own share grows
            }
        }
        for (std::thread& thread : _threads) {
            thread.detach();
        }
    }

    // Caller holds _mutex.
    void offer(Job& job) {
        _queue.push_back(&job);
        _available.notify_all();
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
    Pool::instance().drain(job);
}

extern "C" void rinmoor2_forEachRangeReporting(int count, int grain, rinmoor2_RangeWork work,
                                               rinmoor2_RangeEnded ended, void* context) {
    if (count <= 0) {
        return;
    }
    Job job;
    setUp(job, count, grain, work, context);
    Pool& pool = Pool::instance();
    if (pool.workers() == 0) {
        for (int range = 0; range < job.ranges; ++range) {
            work(context, job.begin(range), job.end(range));
            if (!ended(context, job.begin(range), job.end(range))) {
                return;
            }
        }
        return;
    }
    pool.report(job, ended);
}

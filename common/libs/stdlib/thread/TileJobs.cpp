/*
 * Spreads indexed items over the calling thread and pool helpers. Every thread runs the same drain
 * loop, which draws indices from one shared counter and adds each finished area to a common sum;
 * the caller's loop alone also reports progress. The shared state lives on the caller's stack, so
 * the helpers are cancelled and waited for before the function returns or rethrows.
 */
#include "common/libs/stdlib/thread/TileJobs.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <vector>

#include "common/libs/stdlib/thread/ThreadPool.h"

namespace lumo {
namespace thread {

namespace {

struct SharedWork {
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    std::mutex mutex;
    std::exception_ptr error;
    std::mutex doneMutex;
    double done = 0.0;

    // Runs items until none is left or one failed; returns after the last one it took.
    void drain(int count, const std::function<double(int)>& work,
               const std::function<void()>& afterItem) {
        // The atomic increment hands each index to one thread only. The counter runs past count:
        // with 3 items and 2 threads it can end at 5, as each thread's last draw finds nothing.
        for (int i = next++; i < count && !failed; i = next++) {
            try {
                const double area = work(i);
                {
                    std::lock_guard<std::mutex> lock(doneMutex);
                    done += area;
                }
                if (afterItem) {
                    // An exception from the progress callback lands in the same catch as one from
                    // the item, so it also stops the other threads.
                    afterItem();
                }
            } catch (...) {
                std::lock_guard<std::mutex> lock(mutex);
                if (!error) {
                    error = std::current_exception();
                }
                failed = true;
            }
        }
    }
    double doneSoFar() {
        std::lock_guard<std::mutex> lock(doneMutex);
        return done;
    }
};

}  // namespace

void forEachTile(int count, const std::function<double(int)>& work, double total,
                 const lumo::util::Function1<void, double>& progress) {
    SharedWork shared;
    double reported = -1.0;
    const auto report = [&] {
        const double done = shared.doneSoFar();
        // Starting reported at -1 lets a first sum of 0 through, while the closing report is
        // skipped if the sum has not changed since the last one.
        if (progress && done != reported) {
            reported = done;
            progress(total > 0.0 ? done / total : 1.0);
        }
    };
    const int threads = defaultThreadPoolThreadCount();
    // The caller takes a share itself, so 4 items need at most 3 helpers, and a count of 1 or 0
    // never asks for the pool.
    const int helpers = std::min(threads, count - 1);
    std::vector<lumo::util::SharedPtr<Task>> tasks;
    lumo::util::SharedPtr<IThreadPool> pool;
    if (helpers > 0) {
        pool = defaultThreadPool(0, ThreadPriorityNormal);
        for (int h = 0; h < helpers; ++h) {
            tasks.push_back(pool->addTask(lumo::util::Function0<void>([&shared, count, &work] {
                                              shared.drain(count, work, {});
                                          }),
                                          0, false, "scaling tiles"));
        }
    }
    shared.drain(count, work, report);
    for (const auto& task : tasks) {
        pool->cancelTask(task);
        pool->waitTask(task, 0);
    }
    if (shared.error) {
        std::rethrow_exception(shared.error);
    }
    report();
}

}  // namespace thread
}  // namespace lumo

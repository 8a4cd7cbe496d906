#include "plugin/kelda/src/common4allHosts/backend/PoolBands.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

#include "common/libs/stdlib/thread/ThreadPool.h"

namespace lumo::kelda {

namespace {

// What the bands of one call share. Pool tasks that start after every band has been taken
// find nothing to claim and never touch `work`, which may then be gone.
struct Bands {
    int64_t count = 0;
    int64_t bands = 0;
    const std::function<void(int64_t, int64_t)>* work = nullptr;
    std::atomic<int64_t> next{0};
    std::mutex lock;
    std::condition_variable finished;
    int64_t done = 0;
    std::exception_ptr failure;

    // Claims and runs bands until none is left.
    void run() {
        for (int64_t b = next.fetch_add(1); b < bands; b = next.fetch_add(1)) {
            std::exception_ptr caught;
            try {
                (*work)(count * b / bands, count * (b + 1) / bands);
            } catch (...) {
                caught = std::current_exception();
            }
            const std::lock_guard<std::mutex> guard(lock);
            if (caught && !failure) {
                failure = caught;
            }
            if (++done == bands) {
                finished.notify_all();
            }
        }
    }
};

}  // namespace

void forEachBand(int64_t count, int64_t minPerBand,
                 const std::function<void(int64_t, int64_t)>& work) {
    if (count <= 0) {
        return;
    }
    const util::SharedPtr<thread::IThreadPool> pool =
        thread::defaultThreadPool(0, thread::ThreadPriorityNormal);
    const int64_t threads = std::max(1, thread::defaultThreadPoolThreadCount());
    const int64_t bands = std::min(threads + 1, count / std::max<int64_t>(1, minPerBand));
    if (!pool || bands <= 1) {
        work(0, count);
        return;
    }
    const auto shared = std::make_shared<Bands>();
    shared->count = count;
    shared->bands = bands;
    shared->work = &work;
    // Ahead of queued tiles: those may be waiting for this very pass.
    for (int64_t i = 1; i < bands; ++i) {
        pool->addTask(util::Function0<void>([shared] { shared->run(); }), thread::Task::PriorityMax,
                      false, "image bands");
    }
    shared->run();
    std::unique_lock<std::mutex> guard(shared->lock);
    shared->finished.wait(guard, [&] { return shared->done == shared->bands; });
    if (shared->failure) {
        std::rethrow_exception(shared->failure);
    }
}

}  // namespace lumo::kelda

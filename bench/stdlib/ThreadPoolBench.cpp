// The cost per task of the thread pool: batches of empty tasks submitted from one thread and
// awaited, on the client pool directly (waiting only, and with the waiting thread helping
// through the pool's suspension point), through a task group, and on oneTBB's task_group, with
// one worker thread per processor this process may use. Ours and oneTBB run rep by rep in
// alternating order; each line gives the medians per task, the median of the per-rep ratios
// (ours / oneTBB), the cores busy and the machine's load. Argument: the number of spinning
// processes to start beside the benchmark for a heavily loaded machine (default 0).

#include <tbb/global_control.h>
#include <tbb/task_group.h>

#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "bench/BenchTiming.h"
#include "bench/stdlib/BusyLoad.h"
#include "common/libs/stdlib/thread/ClientThreadPool.h"
#include "common/libs/stdlib/thread/ThreadPoolUtils.h"

namespace {

using lumo::thread::ClientThreadPool;
using lumo::thread::IThreadPool;
using lumo::thread::Task;
using lumo::util::SharedPtr;

// Tasks per rep, whatever the batch size.
constexpr int kTasksPerRep = 200000;

void emptyWork() {}

// The processors this process may run on (taskset narrows them), at least 2.
int workerCount() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0) {
        return std::max(lumo::thread::getNumberOfProcessors(), 2);
    }
    return std::max(CPU_COUNT(&set), 2);
}

void poolBatch(IThreadPool& pool, std::vector<SharedPtr<Task>>& tasks) {
    for (SharedPtr<Task>& task : tasks) {
        task = pool.addTask(&emptyWork, 0, false, nullptr);
    }
    for (const SharedPtr<Task>& task : tasks) {
        pool.waitTask(task, 0);
    }
}

// The same, the waiting thread running queued tasks through the pool's suspension point while
// the one it waits for is not done, as oneTBB's wait() does.
void helpingBatch(ClientThreadPool& pool, std::vector<SharedPtr<Task>>& tasks) {
    for (SharedPtr<Task>& task : tasks) {
        task = pool.addTask(&emptyWork, 0, false, nullptr);
    }
    for (const SharedPtr<Task>& task : tasks) {
        while (task->status() <= Task::Running && pool.suspensionPoint()) {
        }
        pool.waitTask(task, 0);
    }
}

void groupBatch(lumo::thread::TaskGroup& group, int batch) {
    for (int i = 0; i < batch; ++i) {
        group.addTask(&emptyWork, 0, false, nullptr);
    }
    group.waitAll();
}

void tbbBatch(tbb::task_group& group, int batch) {
    for (int i = 0; i < batch; ++i) {
        group.run(&emptyWork);
    }
    group.wait();
}

// The batches of one rep.
std::function<void()> rep(int batch, const std::function<void()>& once) {
    return [batch, once] {
        for (int done = 0; done < kTasksPerRep; done += batch) {
            once();
        }
    };
}

}  // namespace

int main(int argc, char** argv) {
    const int busy = argc > 1 ? std::atoi(argv[1]) : 0;
    const SharedPtr<ClientThreadPool> pool(
        new ClientThreadPool(workerCount(), lumo::thread::ThreadPriorityNormal));
    tbb::global_control threads(tbb::global_control::max_allowed_parallelism,
                                size_t(workerCount()) + 1);
    tbb::task_group tbbGroup;
    const orvane::bench::BusyLoad load(busy);
    std::printf("threads: %d, spinning processes beside: %d; time per task\n", workerCount(), busy);
    for (const int batch : {1, 100, 10000}) {
        std::vector<SharedPtr<Task>> tasks(batch);
        lumo::thread::TaskGroup group(pool);
        const auto tbbRep = rep(batch, [&] { tbbBatch(tbbGroup, batch); });
        const double perTask = 1e9 / double((kTasksPerRep + batch - 1) / batch * batch);
        char what[64];
        std::snprintf(what, sizeof(what), "pool, batch %d", batch);
        orvane::bench::printInterleaved(
            what, "oneTBB",
            orvane::bench::interleaved(rep(batch, [&] { poolBatch(*pool, tasks); }), tbbRep), "ns",
            perTask);
        std::snprintf(what, sizeof(what), "pool helping, batch %d", batch);
        orvane::bench::printInterleaved(
            what, "oneTBB",
            orvane::bench::interleaved(rep(batch, [&] { helpingBatch(*pool, tasks); }), tbbRep),
            "ns", perTask);
        std::snprintf(what, sizeof(what), "task group, batch %d", batch);
        orvane::bench::printInterleaved(
            what, "oneTBB",
            orvane::bench::interleaved(rep(batch, [&] { groupBatch(group, batch); }), tbbRep), "ns",
            perTask);
    }
    return 0;
}

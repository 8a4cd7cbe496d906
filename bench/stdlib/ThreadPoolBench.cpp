// The cost per task of the thread pool: batches of empty tasks submitted from one thread and
// awaited, on the client pool directly, through a task group, and on oneTBB's task_group with
// the same number of worker threads. Prints the ratio to oneTBB at the end.

#include <benchmark/benchmark.h>
#include <tbb/global_control.h>
#include <tbb/task_group.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/libs/stdlib/thread/ClientThreadPool.h"
#include "common/libs/stdlib/thread/ThreadPoolUtils.h"

namespace {

using lumo::thread::ClientThreadPool;
using lumo::thread::IThreadPool;
using lumo::thread::Task;
using lumo::util::SharedPtr;

void emptyWork() {}

int workerCount() {
    return std::max(lumo::thread::getNumberOfProcessors(), 2);
}

const SharedPtr<IThreadPool>& pool() {
    static const SharedPtr<IThreadPool> s_pool(
        new ClientThreadPool(workerCount(), lumo::thread::ThreadPriorityNormal));
    return s_pool;
}

void BM_ClientThreadPool(benchmark::State& state) {
    const int batch = int(state.range(0));
    std::vector<SharedPtr<Task>> tasks(batch);
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i) {
            tasks[i] = pool()->addTask(&emptyWork, 0, false, nullptr);
        }
        for (const SharedPtr<Task>& task : tasks) {
            pool()->waitTask(task, 0);
        }
    }
    state.SetItemsProcessed(state.iterations() * batch);
}

void BM_TaskGroup(benchmark::State& state) {
    const int batch = int(state.range(0));
    lumo::thread::TaskGroup group(pool());
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i) {
            group.addTask(&emptyWork, 0, false, nullptr);
        }
        group.waitAll();
    }
    state.SetItemsProcessed(state.iterations() * batch);
}

void BM_TbbTaskGroup(benchmark::State& state) {
    static tbb::global_control s_threads(tbb::global_control::max_allowed_parallelism,
                                         size_t(workerCount()) + 1);
    const int batch = int(state.range(0));
    tbb::task_group group;
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i) {
            group.run(&emptyWork);
        }
        group.wait();
    }
    state.SetItemsProcessed(state.iterations() * batch);
}

// Prints, after the usual table, each benchmark's time per task against oneTBB's for the same
// batch size (the median when the benchmarks are repeated).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions the median stands for the benchmark.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || (run.run_type == Run::RT_Iteration && run.iterations > 0)) {
                const std::string name = run.run_name.str();
                _nsPerTask[name] = run.GetAdjustedRealTime() / double(batchOf(name));
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nthreads: %d; time per task, and the ratio to oneTBB's task_group:\n",
                    workerCount());
        for (const auto& [name, ns] : _nsPerTask) {
            const std::string suffix = name.substr(name.find('/'));
            const auto peer = _nsPerTask.find("BM_TbbTaskGroup" + suffix);
            if (peer == _nsPerTask.end() || name == peer->first) {
                continue;
            }
            std::printf("  %-34s %8.1f ns/task   oneTBB %7.1f ns/task   ratio %5.2f\n",
                        name.c_str(), ns, peer->second, ns / peer->second);
        }
    }

private:
    static long batchOf(const std::string& name) {
        return std::stol(name.substr(name.find('/') + 1));
    }

    std::map<std::string, double> _nsPerTask;
};

}  // namespace

BENCHMARK(BM_ClientThreadPool)->Arg(1)->Arg(100)->Arg(10000)->UseRealTime();
BENCHMARK(BM_TaskGroup)->Arg(1)->Arg(100)->Arg(10000)->UseRealTime();
BENCHMARK(BM_TbbTaskGroup)->Arg(1)->Arg(100)->Arg(10000)->UseRealTime();

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

// The cost per dependent job: a graph of 10,000 small jobs in 100 layers of 100, each job past
// the first layer waiting for four jobs of the layer before, run by our executor on the default
// pool and by oneTBB's flow graph on its own workers. Building the graph is not timed; the
// ratio of the medians is printed at the end.

#include <benchmark/benchmark.h>
#include <tbb/flow_graph.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/libs/stdlib/thread/DependentJobExecutor.h"
#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "common/libs/stdlib/thread/ThreadPool.h"

namespace {

constexpr int kJobs = 10000;
constexpr int kWidth = 100;
constexpr int kFanIn = 4;

// The same few hundred nanoseconds of arithmetic in every job of both graphs.
uint32_t smallWork(uint32_t seed) {
    for (int i = 0; i < 64; ++i) {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
    }
    return seed;
}

// The jobs that job `i` waits for.
template <class Visit>
void forEachInput(int i, const Visit& visit) {
    const int layer = i / kWidth;
    for (int k = 0; layer > 0 && k < kFanIn; ++k) {
        visit((layer - 1) * kWidth + (i * 7 + k * 13) % kWidth);
    }
}

class SmallJob : public lumo::thread::DependentJob {
public:
    SmallJob(int index, uint32_t* out) : _index(index), _out(out) {}

    int compare(const DependentJob& other) const override {
        const int byType = compareType(other);
        if (byType != 0) {
            return byType;
        }
        const int theirs = static_cast<const SmallJob&>(other)._index;
        return _index < theirs ? -1 : _index > theirs ? 1 : 0;
    }
    DependentJob* clone() const override { return new SmallJob(*this); }
    RunMode precondition() override { return ThreadPool; }
    lumo::text::FastString<char> description() const override {
        return lumo::text::FastString<char>("small job", lumo::text::MrmStatic);
    }
    bool performComputation() override {
        *_out = smallWork(uint32_t(_index) + 1);
        return true;
    }

private:
    SmallJob(const SmallJob& other) = default;

    int _index;
    uint32_t* _out;
};

void BM_DependentJobExecutor(benchmark::State& state) {
    lumo::thread::defaultThreadPool(0, lumo::thread::ThreadPriorityNormal);
    const auto dispatcher = lumo::thread::JobDispatcher::getDefault();
    const auto score = lumo::util::SharedPtr<lumo::thread::JobScoreFunction>(
        new lumo::thread::DFSOrderScoreFunction());
    std::vector<uint32_t> results(kJobs);
    for (auto _ : state) {
        state.PauseTiming();
        lumo::thread::DependentJobList finals;
        {
            std::vector<lumo::util::SharedPtr<lumo::thread::DependentJob>> jobs;
            jobs.reserve(kJobs);
            for (int i = 0; i < kJobs; ++i) {
                jobs.emplace_back(new SmallJob(i, &results[i]));
                forEachInput(i, [&](int input) { jobs[i]->addDependency(jobs[input]); });
            }
            finals.insert(jobs.begin() + (kJobs - kWidth), jobs.end());
        }
        lumo::thread::DependentJobExecutor executor;
        state.ResumeTiming();
        executor.execute(score, finals, lumo::thread::DependentJobExecutor::JobDoneCallback());
    }
    benchmark::DoNotOptimize(results.data());
    state.SetItemsProcessed(state.iterations() * kJobs);
    state.counters["threads"] = lumo::thread::defaultThreadPoolThreadCount();
}

void BM_TbbFlowGraph(benchmark::State& state) {
    using tbb::flow::continue_msg;
    using Node = tbb::flow::continue_node<continue_msg>;
    std::vector<uint32_t> results(kJobs);
    for (auto _ : state) {
        state.PauseTiming();
        tbb::flow::graph graph;
        std::vector<std::unique_ptr<Node>> nodes;
        nodes.reserve(kJobs);
        for (int i = 0; i < kJobs; ++i) {
            nodes.emplace_back(new Node(graph, [&results, i](const continue_msg&) {
                results[i] = smallWork(uint32_t(i) + 1);
            }));
            forEachInput(i, [&](int input) { tbb::flow::make_edge(*nodes[input], *nodes[i]); });
        }
        state.ResumeTiming();
        for (int i = 0; i < kWidth; ++i) {
            nodes[i]->try_put(continue_msg());
        }
        graph.wait_for_all();
    }
    benchmark::DoNotOptimize(results.data());
    state.SetItemsProcessed(state.iterations() * kJobs);
}

// Prints the medians' ratio once both benchmarks have reported.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                _medians[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto ours = _medians.find("BM_DependentJobExecutor");
        const auto tbb = _medians.find("BM_TbbFlowGraph");
        if (ours != _medians.end() && tbb != _medians.end() && tbb->second > 0) {
            std::printf("per dependent job: ours %.1f ns, oneTBB flow graph %.1f ns, ratio %.2f\n",
                        ours->second * 1e6 / kJobs, tbb->second * 1e6 / kJobs,
                        ours->second / tbb->second);
        }
    }

private:
    std::map<std::string, double> _medians;
};

}  // namespace

BENCHMARK(BM_DependentJobExecutor)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7);
BENCHMARK(BM_TbbFlowGraph)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    lumo::thread::JobDispatcher::releaseDefault();
    lumo::thread::freeDefaultThreadPool();
    return 0;
}

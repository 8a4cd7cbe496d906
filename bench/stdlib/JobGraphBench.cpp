// The cost per dependent job: a graph of 10,000 small jobs in 100 layers of 100, each job past
// the first layer waiting for four jobs of the layer before, run by our executor on the default
// pool and by oneTBB's flow graph on its own workers. Building the graph is not timed. Ours and
// oneTBB run rep by rep in alternating order; prints the medians per job, the median of the
// per-rep ratios (ours / oneTBB), the cores busy and the machine's load, one line per case of
// machine load, and beside it the time from the start of a run to the start of its first job
// (medians over the same reps).

#include <sched.h>
#include <tbb/flow_graph.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "bench/BenchTiming.h"
#include "bench/stdlib/BusyLoad.h"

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

// When a run started and when its first job did, in steady-clock nanoseconds; the delays of
// the runs so far.
class FirstStart {
public:
    void runStarts() {
        _first.store(0);
        _run = now();
    }
    void jobStarts() {
        int64_t none = 0;
        if (_first.load(std::memory_order_relaxed) == 0) {
            _first.compare_exchange_strong(none, now());
        }
    }
    void runEnded() { _delays.push_back(double(_first.load() - _run) * 1e-9); }
    double median() {
        std::sort(_delays.begin(), _delays.end());
        return _delays.empty() ? 0 : _delays[_delays.size() / 2];
    }

private:
    static int64_t now() {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    int64_t _run = 0;
    std::atomic<int64_t> _first{0};
    std::vector<double> _delays;
};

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
    SmallJob(int index, uint32_t* out, FirstStart* first)
        : _index(index), _out(out), _first(first) {}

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
        _first->jobStarts();
        *_out = smallWork(uint32_t(_index) + 1);
        return true;
    }

private:
    SmallJob(const SmallJob& other) = default;

    int _index;
    uint32_t* _out;
    FirstStart* _first;
};

// One graph of ours, built before the clock and run by execute().
class OurGraph {
public:
    void build() {
        _finals.clear();
        std::vector<lumo::util::SharedPtr<lumo::thread::DependentJob>> jobs;
        jobs.reserve(kJobs);
        for (int i = 0; i < kJobs; ++i) {
            jobs.emplace_back(new SmallJob(i, &_results[i], &first));
            forEachInput(i, [&](int input) { jobs[i]->addDependency(jobs[input]); });
        }
        _finals.insert(jobs.begin() + (kJobs - kWidth), jobs.end());
    }
    void run() {
        lumo::thread::DependentJobExecutor executor;
        first.runStarts();
        executor.execute(_score, _finals, lumo::thread::DependentJobExecutor::JobDoneCallback());
        first.runEnded();
    }

    FirstStart first;

private:
    const lumo::util::SharedPtr<lumo::thread::JobScoreFunction> _score{
        new lumo::thread::DFSOrderScoreFunction()};
    lumo::thread::DependentJobList _finals;
    std::vector<uint32_t> _results = std::vector<uint32_t>(kJobs);
};

// The same graph as oneTBB continue nodes.
class TbbGraph {
public:
    using Node = tbb::flow::continue_node<tbb::flow::continue_msg>;

    void build() {
        _nodes.clear();
        _graph.reset(new tbb::flow::graph);
        _nodes.reserve(kJobs);
        for (int i = 0; i < kJobs; ++i) {
            _nodes.emplace_back(new Node(*_graph, [this, i](const tbb::flow::continue_msg&) {
                first.jobStarts();
                _results[i] = smallWork(uint32_t(i) + 1);
            }));
            forEachInput(i, [&](int input) { tbb::flow::make_edge(*_nodes[input], *_nodes[i]); });
        }
    }
    void run() {
        first.runStarts();
        for (int i = 0; i < kWidth; ++i) {
            _nodes[i]->try_put(tbb::flow::continue_msg());
        }
        _graph->wait_for_all();
        first.runEnded();
    }

    FirstStart first;

private:
    std::unique_ptr<tbb::flow::graph> _graph;
    std::vector<std::unique_ptr<Node>> _nodes;
    std::vector<uint32_t> _results = std::vector<uint32_t>(kJobs);
};

}  // namespace

int main(int argc, char** argv) {
    // One case per argument, each the number of spinning processes beside the benchmark; by
    // default a quiet machine and one with a spinning process per core.
    std::vector<int> cases;
    for (int i = 1; i < argc; ++i) {
        cases.push_back(std::atoi(argv[i]));
    }
    if (cases.empty()) {
        cases = {0, int(std::thread::hardware_concurrency())};
    }
    // As many workers as oneTBB takes: one per processor this process may run on.
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    const int processors = sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 0;
    lumo::thread::defaultThreadPool(processors, lumo::thread::ThreadPriorityNormal);
    std::printf("threads: %d; %d jobs in %d layers, each past the first waiting for %d\n",
                lumo::thread::defaultThreadPoolThreadCount(), kJobs, kJobs / kWidth, kFanIn);
    for (const int busy : cases) {
        OurGraph ours;
        TbbGraph tbb;
        const orvane::bench::BusyLoad load(busy);
        char what[64];
        std::snprintf(what, sizeof what, "per job, %d spinning", busy);
        orvane::bench::printInterleaved(
            what, "flow graph",
            orvane::bench::interleaved([&] { ours.run(); }, [&] { tbb.run(); }, 7,
                                       [&] { ours.build(); }, [&] { tbb.build(); }),
            "ns", 1e9 / kJobs);
        std::printf("%-24s ours %9.1f us  %-12s %9.1f us\n", "first job after",
                    1e6 * ours.first.median(), "flow graph", 1e6 * tbb.first.median());
    }
    lumo::thread::JobDispatcher::releaseDefault();
    lumo::thread::freeDefaultThreadPool();
    return 0;
}

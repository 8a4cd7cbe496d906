#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/libs/stdlib/thread/JobAddressMap.h"
#include "common/libs/stdlib/thread/JobQueue.h"

namespace lumo::thread {

// The jobs of one graph that have not started, in the order its executor starts them. Each job
// counts its dependencies inside the graph that have not ended and joins the ready heap (best
// score first) when the count reaches 0, so that the executor never looks at a blocked job
// again. A ready job that also waits for a job another graph runs is looked at again on every
// call of next() until that job ends. Not synchronised: the executor's schedule lock guards it.
class JobGraphSchedule {
public:
    // Takes the scored jobs of the graph.
    explicit JobGraphSchedule(const JobHeap& heap);
    JobGraphSchedule(const JobGraphSchedule&) = delete;
    JobGraphSchedule& operator=(const JobGraphSchedule&) = delete;

    // Every job of the graph was handed out by next().
    bool done() const { return _unstarted == 0; }
    // Some job is ready within the graph but waits for a job another graph runs; next() looks
    // at it again.
    bool waitsForOtherGraphs() const { return !_waiting.empty(); }
    // Jobs whose inputs within the graph have all ended.
    size_t readyCount() const { return _ready.size(); }
    // Hands out the best-scored job whose dependencies have all ended, `inputFailed` when one
    // of them failed; false when none is ready now.
    bool next(ScoredJob& entry, bool& inputFailed);
    // A job has ended, run or not: the jobs that need it count it.
    void ended(const DependentJob* job);
    // The jobs not handed out yet.
    JobHeap unstarted() const;

private:
    struct Node {
        ScoredJob entry;
        // The job's address, also once the entry has been handed out.
        const DependentJob* address = nullptr;
        uint32_t pending = 0;
        bool handedOut = false;
        bool ended = false;
        // It also waits for jobs outside the graph, which only next() looks at.
        bool outside = false;
        bool inputFailed = false;
    };

    // Node numbers in the order of their entries.
    struct Order {
        const std::vector<Node>& nodes;
        bool operator()(size_t a, size_t b) const { return nodes[a].entry < nodes[b].entry; }
    };

    void makeReady(size_t node);
    // The node of a job of the graph, or _nodes.size().
    size_t find(const DependentJob* job) const;

    std::vector<Node> _nodes;
    JobAddressMap _index;
    // The jobs that need node i: _dependents[_firstDependent[i] .. _firstDependent[i + 1]).
    std::vector<uint32_t> _firstDependent;
    std::vector<uint32_t> _dependents;
    // A max-heap of node numbers by their entries' order.
    std::vector<size_t> _ready;
    // Ready within the graph, but a job of another graph has not ended yet.
    std::vector<size_t> _waiting;
    size_t _unstarted = 0;
};

}  // namespace lumo::thread

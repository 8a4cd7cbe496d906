/*
 * Hands out the jobs of one graph by score as their inputs end. The constructor turns the
 * dependencies into a count per job and a table of dependants; ended() lowers the counts and moves
 * jobs that reach 0 to the ready heap, from which next() takes the best. Dependencies outside the
 * graph are not counted: next() polls their status and parks the job in _waiting meanwhile. Each
 * job handed out must be reported through ended() after its status is final, or its dependants
 * never become ready.
 */
#include "common/libs/stdlib/thread/JobGraphSchedule.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace lumo::thread {

namespace {

bool hasEnded(const DependentJob& job) {
    const Task::Status status = job.status();
    return status == Task::Finished || status == Task::Failed;
}

bool anyFailed(const DependentJob& job) {
    for (const util::SharedPtr<DependentJob>& dependency : job.dependencies()) {
        if (dependency->status() == Task::Failed) {
            return true;
        }
    }
    return false;
}

// A dependency has failed, or every one has ended.
bool mayStart(const DependentJob& job) {
    bool ended = true;
    for (const util::SharedPtr<DependentJob>& dependency : job.dependencies()) {
        if (dependency->status() == Task::Failed) {
            return true;
        }
        ended = ended && hasEnded(*dependency);
    }
    return ended;
}

}  // namespace

// A job's node number is its position in the given heap, and _nodes.size() serves as the number of
// no node.
JobGraphSchedule::JobGraphSchedule(const JobHeap& heap)
    : _index(heap.size()), _unstarted(heap.size()) {
    _nodes.resize(heap.size());
    for (size_t i = 0; i < heap.size(); ++i) {
        _nodes[i].entry = heap[i];
        _nodes[i].address = heap[i].job.get();
        _index.insert(heap[i].job.get(), uint32_t(i));
    }
    // Links (input, dependant) within the graph, then grouped by input.
    std::vector<std::pair<uint32_t, uint32_t>> links;
    links.reserve(heap.size() * 4);
    for (size_t i = 0; i < _nodes.size(); ++i) {
        for (const util::SharedPtr<DependentJob>& dependency :
             _nodes[i].entry.job->dependencies()) {
            const size_t input = find(dependency.get());
            // Only dependencies that have not ended are counted; for the others just a failure is
            // remembered.
            if (!hasEnded(*dependency)) {
                if (input != _nodes.size()) {
                    ++_nodes[i].pending;
                    links.emplace_back(uint32_t(input), uint32_t(i));
                } else {
                    // ended() ignores jobs it does not know, so counting this one would block the
                    // node for good.
                    _nodes[i].outside = true;
                }
            } else if (dependency->status() == Task::Failed) {
                _nodes[i].inputFailed = true;
            }
        }
    }
    // Counts go one slot to the right, so that the running sum turns them into start positions.
    // With three nodes and links from inputs 0, 0 and 2 the counts are 0 2 0 1 and the sums 0 2 2
    // 3: node 0 owns places 0 and 1, node 1 none, node 2 place 2.
    _firstDependent.assign(_nodes.size() + 1, 0);
    for (const auto& link : links) {
        ++_firstDependent[link.first + 1];
    }
    for (size_t i = 0; i < _nodes.size(); ++i) {
        _firstDependent[i + 1] += _firstDependent[i];
    }
    _dependents.resize(links.size());
    // The next free place of each input; a copy, because the start positions must stay as they
    // are. The extra slot keeps the range valid for an empty graph.
    std::vector<uint32_t> filled(_firstDependent.begin(), _firstDependent.end() - 1);
    for (const auto& link : links) {
        _dependents[filled[link.first]++] = link.second;
    }
    for (size_t i = 0; i < _nodes.size(); ++i) {
        if (_nodes[i].pending == 0) {
            makeReady(i);
        }
    }
}

size_t JobGraphSchedule::find(const DependentJob* job) const {
    const uint32_t node = _index.find(job);
    return node == JobAddressMap::kMissing ? _nodes.size() : node;
}

void JobGraphSchedule::makeReady(size_t node) {
    _ready.push_back(node);
    std::push_heap(_ready.begin(), _ready.end(), Order{_nodes});
}

bool JobGraphSchedule::next(ScoredJob& entry, bool& inputFailed) {
    // Parked jobs that may start now return to the heap first, so that they compete by score with
    // the others.
    for (auto it = _waiting.begin(); it != _waiting.end();) {
        if (mayStart(*_nodes[*it].entry.job)) {
            makeReady(*it);
            it = _waiting.erase(it);
        } else {
            ++it;
        }
    }
    while (!_ready.empty()) {
        std::pop_heap(_ready.begin(), _ready.end(), Order{_nodes});
        const size_t best = _ready.back();
        _ready.pop_back();
        Node& node = _nodes[best];
        // Its inputs within the graph have ended, but one outside may still run; then it is parked
        // and the next best is tried. A failed input lets it start without waiting for the rest.
        if (node.outside) {
            if (!mayStart(*node.entry.job)) {
                _waiting.push_back(best);
                continue;
            }
            // An outside job may have failed since the constructor looked at it.
            node.inputFailed = node.inputFailed || anyFailed(*node.entry.job);
        }
        node.handedOut = true;
        --_unstarted;
        inputFailed = node.inputFailed;
        // Handed over, so that the job goes with the executor's last reference.
        entry = std::move(node.entry);
        return true;
    }
    return false;
}

void JobGraphSchedule::ended(const DependentJob* job) {
    // A second report of the same job would lower the counts twice, and an unsigned count below 0
    // would wrap around.
    const size_t node = find(job);
    if (node == _nodes.size() || _nodes[node].ended) {
        return;
    }
    _nodes[node].ended = true;
    const bool failed = job->status() == Task::Failed;
    for (uint32_t i = _firstDependent[node]; i < _firstDependent[node + 1]; ++i) {
        // A failure is only noted here; the dependant still waits until its other inputs within
        // the graph have ended.
        _nodes[_dependents[i]].inputFailed = _nodes[_dependents[i]].inputFailed || failed;
        if (--_nodes[_dependents[i]].pending == 0) {
            makeReady(_dependents[i]);
        }
    }
}

JobHeap JobGraphSchedule::unstarted() const {
    JobHeap heap;
    for (const Node& node : _nodes) {
        // The entry of a job handed out was moved away and no longer holds the job.
        if (!node.handedOut) {
            pushScoredJob(heap, node.entry);
        }
    }
    return heap;
}

}  // namespace lumo::thread

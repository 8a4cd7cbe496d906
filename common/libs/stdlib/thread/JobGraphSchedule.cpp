#include "common/libs/stdlib/thread/JobGraphSchedule.h"

#include <algorithm>
#include <utility>

namespace lumo::thread {

namespace {

bool hasEnded(const DependentJob& job) {
    const Task::Status status = job.status();
    return status == Task::Finished || status == Task::Failed;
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

JobGraphSchedule::JobGraphSchedule(const JobHeap& heap) : _unstarted(heap.size()) {
    _nodes.resize(heap.size());
    _index.reserve(heap.size());
    for (size_t i = 0; i < heap.size(); ++i) {
        _nodes[i].entry = heap[i];
        _index.emplace(heap[i].job.get(), i);
    }
    for (size_t i = 0; i < _nodes.size(); ++i) {
        for (const util::SharedPtr<DependentJob>& dependency :
             _nodes[i].entry.job->dependencies()) {
            const auto it = _index.find(dependency.get());
            if (it != _index.end() && !hasEnded(*dependency)) {
                ++_nodes[i].pending;
                _nodes[it->second].dependents.push_back(i);
            }
        }
    }
    for (size_t i = 0; i < _nodes.size(); ++i) {
        if (_nodes[i].pending == 0) {
            makeReady(i);
        }
    }
}

void JobGraphSchedule::makeReady(size_t node) {
    _ready.push_back(node);
    std::push_heap(_ready.begin(), _ready.end(), Order{_nodes});
}

bool JobGraphSchedule::next(ScoredJob& entry) {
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
        if (!mayStart(*node.entry.job)) {
            _waiting.push_back(best);
            continue;
        }
        node.handedOut = true;
        --_unstarted;
        // Handed over, so that the job goes with the executor's last reference.
        entry = std::move(node.entry);
        return true;
    }
    return false;
}

void JobGraphSchedule::ended(const DependentJob* job) {
    const auto it = _index.find(job);
    if (it == _index.end()) {
        return;
    }
    for (const size_t dependent : _nodes[it->second].dependents) {
        if (--_nodes[dependent].pending == 0) {
            makeReady(dependent);
        }
    }
    _nodes[it->second].dependents.clear();
}

JobHeap JobGraphSchedule::unstarted() const {
    JobHeap heap;
    for (const Node& node : _nodes) {
        if (!node.handedOut) {
            pushScoredJob(heap, node.entry);
        }
    }
    return heap;
}

}  // namespace lumo::thread

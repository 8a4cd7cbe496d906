/*
 * Scores deferred jobs and keeps them in a max-heap, from which popScoredJob takes the highest
 * score first. DFSOrderScoreFunction walks depth first and scores a job after its dependencies;
 * the other two score functions share a breadth-first walk and differ in the scores they pass in.
 * The walks follow only dependencies that are still deferred, so whatever lies behind a job in
 * another state is not reached through it. printJobGraph and isValidJobOrder help to check the
 * result.
 */
#include "common/libs/stdlib/thread/JobQueue.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/thread/JobAddressMap.h"

namespace lumo::thread {

namespace {

// One below the largest int32_t, so that kTopScore + 1 still fits.
constexpr int32_t kTopScore = 2147483646;

bool isDeferred(const util::SharedPtr<DependentJob>& job) {
    return job->status() == Task::Deferred;
}

// A failed dependency counts as unfinished here, as only Finished is left out.
int32_t unfinishedDependencies(const DependentJob& job) {
    int32_t count = 0;
    for (const util::SharedPtr<DependentJob>& dependency : job.dependencies()) {
        if (dependency->status() != Task::Finished) {
            ++count;
        }
    }
    return count;
}

// The breadth-first walk of both counting score functions: `seed` scores a given job, `next`
// a dependency from its own job and the score of the entry that reached it.
void scoreBreadthFirst(
    const DependentJobList& jobs, JobHeap& heap,
    const std::function<int32_t(const DependentJob&)>& seed,
    const std::function<int32_t(const DependentJob& dependency, int32_t parentScore)>& next) {
    DependentJobList visited;
    std::deque<ScoredJob> queue;
    for (const util::SharedPtr<DependentJob>& job : jobs) {
        // Jobs are marked when queued, not when taken out, so that one reached twice gets a single
        // entry, with the score of its first discovery.
        if (isDeferred(job) && visited.insert(job).second) {
            queue.push_back(ScoredJob{seed(*job), job});
        }
    }
    while (!queue.empty()) {
        // A copy, since pop_front destroys the element while the job is still needed below.
        const ScoredJob entry = queue.front();
        queue.pop_front();
        pushScoredJob(heap, entry);
        for (const util::SharedPtr<DependentJob>& dependency : entry.job->dependencies()) {
            if (isDeferred(dependency) && visited.insert(dependency).second) {
                queue.push_back(ScoredJob{next(*dependency, entry.score), dependency});
            }
        }
    }
}

void printJobTree(const DependentJobList& jobs, int depth, DependentJobList& visited) {
    const std::string indent(size_t(2 * depth), ' ');
    for (const util::SharedPtr<DependentJob>& job : jobs) {
        const bool seen = !visited.insert(job).second;
        LUMO_LOGF(INFO, "%*%*%*") % indent.c_str() % (seen ? "DUP " : "") % job->description();
        // Goes below a job marked DUP as well, so a shared dependency is printed with its whole
        // subtree wherever it is needed.
        printJobTree(job->dependencies(), depth + 1, visited);
    }
}

}  // namespace

bool ScoredJob::operator<(const ScoredJob& other) const {
    if (score != other.score) {
        return score < other.score;
    }
    // Equal scores are ordered by address, which keeps distinct jobs apart. std::less gives a
    // total order even for unrelated pointers, which a plain < does not promise.
    return std::less<const DependentJob*>()(job.get(), other.job.get());
}

void pushScoredJob(JobHeap& heap, const ScoredJob& entry) {
    heap.push_back(entry);
    std::push_heap(heap.begin(), heap.end());
}

// The heap must not be empty. pop_heap moves the best entry to the back, from where it can be
// taken without disturbing the others.
ScoredJob popScoredJob(JobHeap& heap) {
    std::pop_heap(heap.begin(), heap.end());
    ScoredJob top = std::move(heap.back());
    heap.pop_back();
    return top;
}

namespace {

// The walk of DFSOrderScoreFunction::visit over any set of visited jobs with insert(job)
// answering whether the job is new.
template <class Visited>
void visitDepthFirst(const util::SharedPtr<DependentJob>& job, JobHeap& heap, Visited& visited,
                     int& counter) {
    // Each frame: a job and the next of its dependencies to look at.
    struct Frame {
        DependentJob* job;
        DependentJobList::const_iterator next;
    };
    // An explicit stack instead of recursion, so that a long chain of dependencies cannot exhaust
    // the thread's stack. The frames keep iterators, so the dependency lists must not change
    // during the walk.
    std::vector<Frame> stack;
    visited.insert(job);
    stack.push_back(Frame{job.get(), job->dependencies().begin()});
    // The frames' jobs are held by the jobs below them, the first by the caller.
    std::vector<const util::SharedPtr<DependentJob>*> handles{&job};
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next != top.job->dependencies().end()) {
            // The iterator moves on before anything is pushed: push_back may relocate the frames,
            // and `top` must not be used after it.
            const util::SharedPtr<DependentJob>& dependency = *top.next++;
            if (isDeferred(dependency) && visited.insert(dependency)) {
                stack.push_back(Frame{dependency.get(), dependency->dependencies().begin()});
                handles.push_back(&dependency);
            }
            continue;
        }
        // Reached once all dependencies were looked at, so a job scores below those the walk
        // entered from it. If A needs B and C, visited in that order, B gets 2147483646, C
        // 2147483645 and A 2147483644, and they are popped as B, C, A.
        pushScoredJob(heap, ScoredJob{kTopScore - counter, *handles.back()});
        ++counter;
        stack.pop_back();
        handles.pop_back();
    }
}

// The caller's set of shared handles.
struct VisitedList {
    DependentJobList& jobs;
    bool insert(const util::SharedPtr<DependentJob>& job) { return jobs.insert(job).second; }
};

// Addresses only, for a walk of its own.
struct VisitedAddresses {
    JobAddressMap jobs;
    bool insert(const util::SharedPtr<DependentJob>& job) { return jobs.insert(job.get(), 0); }
};

}  // namespace

void DFSOrderScoreFunction::score(const DependentJobList& jobs, JobHeap& heap) {
    VisitedAddresses visited;
    // One counter for all given jobs, so that scores go on falling from one walk to the next and
    // no two jobs share one.
    int counter = 0;
    for (const util::SharedPtr<DependentJob>& job : jobs) {
        // Asked here because visitDepthFirst scores its first job without checking whether it was
        // visited.
        if (isDeferred(job) && !visited.jobs.contains(job.get())) {
            visitDepthFirst(job, heap, visited, counter);
        }
    }
}

// The caller's set and counter carry the state from one call to the next. The given job is scored
// even if it is not deferred or was visited before, so the caller has to check that.
void DFSOrderScoreFunction::visit(const util::SharedPtr<DependentJob>& job, JobHeap& heap,
                                  DependentJobList& visited, int& counter) {
    VisitedList list{visited};
    visitDepthFirst(job, heap, list, counter);
}

// Fewer unfinished dependencies give a higher score: none gives 2147483647, two give 2147483645.
// The count is taken once, during the walk, and the score of the parent is ignored.
void DependantCountScoreFunction::score(const DependentJobList& jobs, JobHeap& heap) {
    const auto byUnfinished = [](const DependentJob& job) {
        return kTopScore + 1 - unfinishedDependencies(job);
    };
    scoreBreadthFirst(jobs, heap, byUnfinished,
                      [&](const DependentJob& job, int32_t) { return byUnfinished(job); });
}

void LevelCountScoreFunction::score(const DependentJobList& jobs, JobHeap& heap) {
    scoreBreadthFirst(
        jobs, heap, [](const DependentJob&) { return 0; },
        [](const DependentJob&, int32_t parentScore) { return kTopScore - parentScore; });
}

void printJobGraph(const DependentJobList& jobs) {
    DependentJobList visited;
    printJobTree(jobs, 0, visited);
    LUMO_LOGF(INFO, "%* unique jobs") % uint64_t(visited.size());
}

// Pops a copy and requires each dependency to have been popped before the job that needs it. A
// dependency that is not in the heap also makes the answer false, even if it has finished.
bool isValidJobOrder(const JobHeap& heap) {
    JobHeap copy(heap);
    DependentJobList done;
    while (!copy.empty()) {
        const ScoredJob top = popScoredJob(copy);
        for (const util::SharedPtr<DependentJob>& dependency : top.job->dependencies()) {
            if (done.count(dependency) == 0) {
                return false;
            }
        }
        done.insert(top.job);
    }
    return true;
}

}  // namespace lumo::thread

#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/thread/DependentJob.h"

// The order in which the executor starts the jobs of a graph: a score function turns the
// graph into a max-heap of scored jobs, and the executor repeatedly takes the best-scored job
// whose dependencies are finished. Only Deferred jobs are scored; jobs that another graph has
// started or finished are only waited for.

namespace lumo::thread {

struct ScoredJob {
    int32_t score;
    util::SharedPtr<DependentJob> job;

    // By score, then by the job's address: the heap yields the highest score first and, among
    // equal scores, the higher address.
    bool operator<(const ScoredJob& other) const;
};

typedef std::vector<ScoredJob> JobHeap;

void pushScoredJob(JobHeap& heap, const ScoredJob& entry);
ScoredJob popScoredJob(JobHeap& heap);

class JobScoreFunction {
public:
    virtual ~JobScoreFunction() = default;
    // Pushes one entry for every Deferred job of `jobs` and below them onto `heap`.
    virtual void score(const DependentJobList& jobs, JobHeap& heap) = 0;
};

// Depth-first post-order: every dependency scores higher than each job that needs it.
class DFSOrderScoreFunction : public JobScoreFunction {
public:
    void score(const DependentJobList& jobs, JobHeap& heap) override;

    // Visits the Deferred jobs below `job` not yet in `visited`, then pushes `job` with
    // 2147483646 - counter and counts on. Image sources start it in their own order. The walk
    // keeps its own stack, so a long chain of dependencies cannot exhaust the thread's.
    static void visit(const util::SharedPtr<DependentJob>& job, JobHeap& heap,
                      DependentJobList& visited, int& counter);
};

// Breadth-first; a job's score falls with the number of its unfinished dependencies.
class DependantCountScoreFunction : public JobScoreFunction {
public:
    void score(const DependentJobList& jobs, JobHeap& heap) override;
};

// Breadth-first; the given jobs score 0 and each level below alternates with 2147483646.
class LevelCountScoreFunction : public JobScoreFunction {
public:
    void score(const DependentJobList& jobs, JobHeap& heap) override;
};

// Logs at INFO the graph below `jobs`, indented by depth; a job met again is marked "DUP ".
void printJobGraph(const DependentJobList& jobs);

// Whether popping the heap yields every job after all of its dependencies.
bool isValidJobOrder(const JobHeap& heap);

}  // namespace lumo::thread

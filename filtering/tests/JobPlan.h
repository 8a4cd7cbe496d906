/*
 * Collects the jobs behind several tile requests in one graph, so that a test can count them by
 * kind and then execute them together. Call add for each tile wanted, and run once all are added.
 */
#pragma once

#include <vector>

#include "common/libs/stdlib/thread/DependentJobExecutor.h"
#include "common/libs/stdlib/thread/JobQueue.h"
#include "filtering/Filter.h"
#include "imaging/Image.h"

namespace lumo {
namespace filtering {
namespace testing {

// One planned request: the graph of jobs and the final jobs to wait for.
struct Plan {
    lumo::thread::JobSet graph;
    lumo::thread::DependentJobList finals;
    std::vector<lumo::imaging::TileGetter> getters;

    void add(const ImagePtr& image, int column, int row) {
        // The same two lists go into each call, so the requests of a plan accumulate; the getters
        // stay in request order.
        getters.push_back(image->createComputationJobs(column, row, finals, graph));
    }
    int count(const char* kind) const {
        int n = 0;
        for (const lumo::util::SharedPtr<lumo::thread::DependentJob>& job : graph) {
            n += job->kindTag() == kind ? 1 : 0;
        }
        return n;
    }
    void run() {
        // The executor is given the final jobs, not the graph, and an empty callback, so nothing
        // is notified per job.
        lumo::thread::DependentJobExecutor executor;
        executor.execute(lumo::util::SharedPtr<lumo::thread::JobScoreFunction>(
                             new lumo::thread::DFSOrderScoreFunction()),
                         finals, lumo::thread::DependentJobExecutor::JobDoneCallback());
    }
};

}  // namespace testing
}  // namespace filtering
}  // namespace lumo

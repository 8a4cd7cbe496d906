/*
 * Walks a job graph depth first from the unfinished and the active jobs and passes each job and
 * each dependency to the hooks of the derived viewer. One visited set serves the whole walk, so a
 * job reached by several ways becomes a single node. beginGraph and endGraph enclose the node and
 * edge calls, but an exception skips what is left, endGraph included.
 */
#include "common/libs/stdlib/thread/JobGraphViewer.h"

#include <exception>
#include <fstream>
#include <string>

#include "common/libs/stdlib/debug/Log.h"

namespace lumo::thread {

void JobGraphViewer::writeGraph(const text::FastString<char>& path, const DependentJobList& notDone,
                                const DependentJobList& active) {
    try {
        std::ofstream out(std::string(path.data(), path.length()),
                          std::ios::out | std::ios::trunc | std::ios::binary);
        beginGraph(out);
        DependentJobList visited;
        for (const DependentJobList* jobs : {&notDone, &active}) {
            for (const util::SharedPtr<DependentJob>& job : *jobs) {
                if (visited.insert(job).second) {
                    visit(out, job, notDone, active, visited);
                }
            }
        }
        endGraph(out);
    } catch (const std::exception& e) {
        LUMO_LOGF(DEBUG, "std::exception caught: %*") % e.what();
    } catch (...) {
        LUMO_LOGF(DEBUG, "unexpected exception caught");
    }
}

void JobGraphViewer::visit(std::ostream& out, const util::SharedPtr<DependentJob>& job,
                           const DependentJobList& notDone, const DependentJobList& active,
                           DependentJobList& visited) {
    NodeInfo info;
    info.id = job->id();
    // A NoRun job is shown as active even when it is not in the active set.
    if (job->runMode() == DependentJob::NoRun || active.count(job)) {
        info.state = 1;
    } else {
        // A job in neither set was reached as a dependency and counts as done.
        info.state = notDone.count(job) ? 0 : 2;
    }
    info.runMode = job->runMode();
    info.trivial = job->isTrivial();
    info.label = job->name() + text::FastString<char>(":", text::MrmStatic) + job->kindTag();
    info.memory = job->memorySize();
    addNode(out, info);
    for (const util::SharedPtr<DependentJob>& dependency : job->dependencies()) {
        if (visited.insert(dependency).second) {
            visit(out, dependency, notDone, active, visited);
        }
        // Written also for a dependency visited earlier, or an input shared by two jobs would have
        // an edge from just one of them. Edges point from the job to what it needs.
        addEdge(out, job->id(), dependency->id());
    }
}

}  // namespace lumo::thread

/*
 * Decides the order in which tile jobs run by pushing them, scored, into a job heap. The centred
 * and line orders collect the pending jobs, sort them as roots and let a depth-first visit score
 * each root together with its dependencies. The general order first walks a larger graph down to
 * the tiles of one target source and then does the same with those tiles. A visited set shared
 * within a call keeps a job reached by several paths from being entered twice.
 */
#include "imaging/TileOrderScoreFunctions.h"

#include <algorithm>
#include <vector>

#include "imaging/ImageSource.h"
#include "imaging/ImageSourceJobs.h"

namespace lumo {
namespace imaging {

using lumo::thread::DependentJob;
using lumo::thread::DependentJobList;
using lumo::thread::DFSOrderScoreFunction;
using lumo::thread::JobHeap;
using lumo::thread::Task;
using lumo::util::SharedPtr;

namespace {

using Jobs = std::vector<SharedPtr<DependentJob>>;

bool pending(const SharedPtr<DependentJob>& job) {
    return job->status() == Task::Deferred;
}

const TileNotifyJob* tileJob(const SharedPtr<DependentJob>& job) {
    return dynamic_cast<const TileNotifyJob*>(job.get());
}

// Midpoint of the tile's clipped rectangle in its target image. A job that is no tile job, or has
// no target, is placed at (0, 0) and sorted as if it lay there.
Vec2i centreOf(const SharedPtr<DependentJob>& job) {
    const TileNotifyJob* tile = tileJob(job);
    if (!tile || !tile->targetImage) {
        return Vec2i(0, 0);
    }
    const Recti r = tile->targetImage->tileLayout().tileRect(tile->pos.x, tile->pos.y);
    return Vec2i((r.mins.x + r.maxs.x) / 2, (r.mins.y + r.maxs.y) / 2);
}

void sortByDistance(Jobs& jobs, const Vec2i& center) {
    const auto distance = [&center](const SharedPtr<DependentJob>& job) {
        // The squared distance orders like the real one and needs no root: an offset of (3, 4)
        // gives 25. Jobs at equal distance may come out in either order.
        const Vec2i d = centreOf(job) - center;
        return d.x * d.x + d.y * d.y;
    };
    std::sort(jobs.begin(), jobs.end(),
              [&](const SharedPtr<DependentJob>& a, const SharedPtr<DependentJob>& b) {
                  return distance(a) < distance(b);
              });
}

// Visits the roots in their order, each with what it depends on. A root that an earlier visit
// reached already has its score: a second entry could start it twice.
void visitInOrder(const Jobs& roots, JobHeap& heap, DependentJobList& visited, int& counter) {
    for (const SharedPtr<DependentJob>& root : roots) {
        if (!visited.count(root)) {
            DFSOrderScoreFunction::visit(root, heap, visited, counter);
        }
    }
}

Jobs pendingRoots(const DependentJobList& jobs) {
    Jobs roots;
    for (const SharedPtr<DependentJob>& job : jobs) {
        if (pending(job)) {
            roots.push_back(job);
        }
    }
    return roots;
}

}  // namespace

void DFSCenteredScoreFunction::score(const DependentJobList& jobs, JobHeap& heap) {
    Jobs roots = pendingRoots(jobs);
    sortByDistance(roots, _center);
    DependentJobList visited;
    int counter = 0;
    visitInOrder(roots, heap, visited, counter);
}

void LineOrderScoreFunction::score(const DependentJobList& jobs, JobHeap& heap) {
    Jobs roots = pendingRoots(jobs);
    const auto row = [](const SharedPtr<DependentJob>& job) {
        const TileNotifyJob* tile = tileJob(job);
        // The largest 32-bit int as row number puts jobs without a tile behind every real row.
        return tile ? tile->pos.y : 0x7FFFFFFF;
    };
    std::sort(roots.begin(), roots.end(),
              [&](const SharedPtr<DependentJob>& a, const SharedPtr<DependentJob>& b) {
                  return row(a) < row(b);
              });
    DependentJobList visited;
    int counter = 0;
    visitInOrder(roots, heap, visited, counter);
}

void GeneralCenteredDFSScoreFunction::score(const DependentJobList& jobs, JobHeap& heap) {
    DependentJobList visited;
    Jobs items;
    int counter = 0;
    const auto ofTarget = [this](const SharedPtr<DependentJob>& job) {
        const TileNotifyJob* tile = tileJob(job);
        return tile && tile->targetImage == _target;
    };
    // Jobs above the target's tiles get low scores in the order they are reached.
    Jobs stack;
    // Pushed in reverse, so that the stack pops the jobs in the set's own order.
    for (auto it = jobs.rbegin(); it != jobs.rend(); ++it) {
        stack.push_back(*it);
    }
    while (!stack.empty()) {
        const SharedPtr<DependentJob> job = stack.back();
        stack.pop_back();
        if (!pending(job) || visited.count(job)) {
            continue;
        }
        // The walk stops at a target tile; its dependencies are scored with it later. It is not
        // marked visited here, so it can land in items twice, and visitInOrder skips the second
        // entry.
        if (ofTarget(job)) {
            items.push_back(job);
            continue;
        }
        visited.insert(job);
        lumo::thread::pushScoredJob(heap, lumo::thread::ScoredJob{++counter, job});
        const DependentJobList& deps = job->dependencies();
        for (auto it = deps.rbegin(); it != deps.rend(); ++it) {
            stack.push_back(*it);
        }
    }
    sortByDistance(items, _center);
    int dfsCounter = 0;
    visitInOrder(items, heap, visited, dfsCounter);
}

}  // namespace imaging
}  // namespace lumo

// One knob drag of 1,000 steps on a selection of 64 control points, as the undoable overlay
// records it: each step a move command handed to the command manager, which finds it continues
// the last one and folds it in, so the drag ends as one undo step. Beside it, in the same run
// and interleaved, the same 1,000 steps set on the points directly from code under the same
// filter lock, which is what the drag costs without any history.

#include <cstdio>
#include <vector>

#include "bench/BenchTiming.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "guiext/ControlPointSet.h"
#include "guiext/FilterLocker.h"
#include "guiext/tests/HandleTestFilter.h"
#include "plugin/common/gui/ControlPointCommands.h"

namespace {

using lumo::guiext::ControlPoint;
using lumo::guiext::ControlPointSet;
using Position = lumo::plugin_common::SetCPCenterCommand::Position;

constexpr int kPoints = 64;
constexpr int kSteps = 1000;

struct Drag {
    Drag() : set(new ControlPointSet(lumo::guiext::handletest::makeFilter(kPoints))) {
        for (int i = 0; i < kPoints; ++i) {
            points.push_back(set->addControlPoint());
        }
    }
    // Exact binary fractions, so each step starts where the last one ended.
    std::vector<Position> step(int s) const {
        std::vector<Position> targets;
        for (int i = 0; i < kPoints; ++i) {
            targets.emplace_back((i + s / 1024.0) / 128.0, (i + s / 2048.0) / 128.0);
        }
        return targets;
    }
    void reset() {
        for (const ControlPoint::Ptr& p : points) {
            p->setCenter(0, 0);
        }
    }

    lumo::util::SharedPtr<ControlPointSet> set;
    std::vector<ControlPoint::Ptr> points;
};

}  // namespace

int main() {
    Drag recorded;
    Drag direct;
    std::vector<std::vector<Position>> steps;
    for (int s = 1; s <= kSteps; ++s) {
        steps.push_back(recorded.step(s));
    }
    size_t entries = 0;
    const auto ours = [&] {
        lumo::util::CommandManager history;
        for (const std::vector<Position>& targets : steps) {
            history.execute_it(new lumo::plugin_common::SetCPCenterCommand(
                recorded.set, recorded.points, targets, lumo::text::FastString<char>()));
        }
        entries = history.numCommands();
    };
    const auto peer = [&] {
        for (const std::vector<Position>& targets : steps) {
            lumo::guiext::FilterLocker::WriteLock lock(direct.set->filterLocker());
            for (int i = 0; i < kPoints; ++i) {
                direct.points[i]->setCenter(targets[i].x, targets[i].y);
            }
        }
    };
    const orvane::bench::Versus v = orvane::bench::interleaved(
        ours, peer, 7, [&] { recorded.reset(); }, [&] { direct.reset(); });
    orvane::bench::printInterleaved("merge 1000x64", "direct setCenter", v);
    std::printf("undo entries after the drag: %zu\n", entries);
    std::printf("per step: ours %.2f us, direct %.2f us\n", v.ours / kSteps * 1e6,
                v.peer / kSteps * 1e6);
    return 0;
}

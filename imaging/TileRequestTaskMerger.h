#pragma once

#include <map>

#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/thread/Task.h"
#include "common/libs/stdlib/thread/ThreadPoolUtils.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "imaging/TileRequestExecutor.h"

namespace lumo {
namespace imaging {

// Turns the tile requests of one image source into tasks on the thread pool. A request for
// the same source, version and exactly the same tiles, made while an earlier task still waits
// to start, joins that task; every requester gets every tile through a handle of its own. The
// tasks of all mergers start one at a time, in submission order, on one shared
// sequentializer; each runs the job graph of its missing tiles and delivers each tile as soon
// as the job that finishes it completes.
//
// A synchronous request made while the calling thread serves a request (inside a task or one
// of its jobs) runs at once on that thread instead: waiting for the shared queue there would
// wait on itself. On the OpenGL thread a synchronous request keeps running the queued OpenGL
// jobs while it waits, since its tiles may need some; one made inside a job there runs its own
// OpenGL jobs with the rest.
class TileRequestTaskMerger : public TileRequestExecutor {
public:
    class Task;
    class Handle;

    static lumo::util::SharedPtr<TileRequestTaskMerger> create();
    ~TileRequestTaskMerger() override;

    void computeTiles(const lumo::util::SharedPtr<ImageSource>& source,
                      const TileCoordinateSet& tiles,
                      const lumo::util::SharedPtr<lumo::thread::JobScoreFunction>& score,
                      const HandleCallback& handleCallback, TileArray* computed_tiles,
                      VersionArray* versions) override;
    lumo::util::SharedPtr<RequestHandle> requestTiles(
        const lumo::util::SharedPtr<ImageSource>& source, const TileCoordinateSet& tiles,
        const lumo::util::SharedPtr<lumo::thread::JobScoreFunction>& score,
        const TileCallback& tileCallback, const ProgressCallback& progressCallback) override;
    // Stops every task of this merger and waits for them. Requesters of a task that never
    // started get a Canceled record; those of a started task get its final delivery.
    void cancelAll() override;

private:
    using TaskMap =
        std::map<lumo::util::SharedPtr<Task>, lumo::util::SharedPtr<lumo::thread::Task>>;

    TileRequestTaskMerger();

    lumo::util::SharedPtr<RequestHandle> request(
        const lumo::util::SharedPtr<ImageSource>& source, const TileCoordinateSet& tiles,
        uint64_t version, const lumo::util::SharedPtr<lumo::thread::JobScoreFunction>& score,
        const TileCallback& tileCallback, const ProgressCallback& progressCallback);
    void startTask(const lumo::util::SharedPtr<Task>& task);

    lumo::util::WeakSharedPtr<TileRequestTaskMerger> _selfRef;
    lumo::thread::Mutex _mutex;
    lumo::util::SharedPtr<lumo::thread::Sequentializer> _sequentializer;
    TaskMap _startedTasks;
    TaskMap _pendingTasks;
};

}  // namespace imaging
}  // namespace lumo

#include "imgio/SaveRequest.h"

#include <atomic>
#include <set>

#include "common/libs/stdlib/thread/Condition.h"
#include "common/libs/stdlib/thread/Mutex.h"
#include "imaging/ImageSource.h"
#include "imaging/TileOrderScoreFunctions.h"

namespace lumo {
namespace imgio {

using lumo::imaging::ComputedTileInfo;
using lumo::imaging::ImageSource;
using lumo::util::SharedPtr;

// Whether the request has delivered its last record. Shared with the request's callback,
// which may be held by the engine after the scope has ended.
struct SaveCachingScope::Ending {
    lumo::thread::Mutex mutex;
    lumo::thread::ConditionVariable condition;
    bool ended = false;
    // The request's task is gone, and with it the jobs and tiles it held: the caller may tear
    // down what they were made of.
    bool taskGone = false;
};

namespace {

using Lock = lumo::thread::ScopedLock<lumo::thread::Mutex>;

// The save's handle as its writer and the scope share it: a request withdrawn by both, the
// writer on the user's cancel and the scope at its end, is withdrawn once.
class OnceCancelledHandle : public lumo::imaging::RequestHandle {
public:
    explicit OnceCancelledHandle(const SharedPtr<lumo::imaging::RequestHandle>& handle)
        : _handle(handle) {}

    bool isCanceled() override { return _handle->isCanceled(); }
    void cancel() override {
        if (!_cancelled.exchange(true)) {
            _handle->cancel();
        }
    }
    bool matches(const SharedPtr<ImageSource>& source,
                 const lumo::imaging::TileCoordinateSet& tiles, uint64_t version) override {
        return _handle->matches(source, tiles, version);
    }
    SharedPtr<ImageSource> source() override { return _handle->source(); }

private:
    SharedPtr<lumo::imaging::RequestHandle> _handle;
    std::atomic<bool> _cancelled{false};
};

// Every source of the graph behind `source`, each after every source that reads from it.
std::vector<SharedPtr<ImageSource>> graphOf(const SharedPtr<ImageSource>& source) {
    std::vector<SharedPtr<ImageSource>> upstreamFirst;
    std::set<ImageSource*> visited;
    // Depth first; a source is listed once all of its inputs are.
    std::vector<std::pair<SharedPtr<ImageSource>, bool>> stack{{source, false}};
    while (!stack.empty()) {
        const auto [current, inputsListed] = stack.back();
        stack.pop_back();
        if (inputsListed) {
            upstreamFirst.push_back(current);
            continue;
        }
        if (!current || !visited.insert(current.get()).second) {
            continue;
        }
        stack.emplace_back(current, true);
        lumo::imaging::ImageSourceList inputs;
        current->collectInputSources(inputs);
        for (const SharedPtr<ImageSource>& input : inputs) {
            stack.emplace_back(input, false);
        }
    }
    return std::vector<SharedPtr<ImageSource>>(upstreamFirst.rbegin(), upstreamFirst.rend());
}

// The line order of the save's task, which only that task holds: its end is the task's end.
class TaskEndOrder : public lumo::imaging::LineOrderScoreFunction {
public:
    explicit TaskEndOrder(const SharedPtr<SaveCachingScope::Ending>& ending) : _ending(ending) {}
    ~TaskEndOrder() override {
        Lock lock(_ending->mutex);
        _ending->taskGone = true;
        _ending->condition.notify_all();
    }

private:
    SharedPtr<SaveCachingScope::Ending> _ending;
};

}  // namespace

SaveCachingScope::SaveCachingScope(const lumo::imaging::Image& image,
                                   const lumo::imaging::TileCallback& tileCallback,
                                   const lumo::imaging::ProgressCallback& progress)
    : _ending(new Ending) {
    const SharedPtr<ImageSource> source = image.source();
    for (const SharedPtr<ImageSource>& each : graphOf(source)) {
        _caching.emplace_back(each, each->cachingEnabled());
    }
    source->setCachingEnabled(false);

    lumo::imaging::TileCoordinateSet tiles;
    image.tileLayout().allTiles(tiles);
    const SharedPtr<Ending> ending = _ending;
    const SharedPtr<lumo::thread::JobScoreFunction> order(new TaskEndOrder(ending));
    try {
        _request =
            SharedPtr<lumo::imaging::RequestHandle>(new OnceCancelledHandle(image.requestTiles(
                tiles, order,
                lumo::imaging::TileCallback([ending, tileCallback](const ComputedTileInfo& info) {
                    tileCallback(info);
                    if (info.kind == ComputedTileInfo::RequestDone) {
                        Lock lock(ending->mutex);
                        ending->ended = true;
                        ending->condition.notify_all();
                    }
                }),
                progress)));
    } catch (...) {
        restoreCaching();
        throw;
    }
}

SaveCachingScope::~SaveCachingScope() {
    if (_request) {
        _request->cancel();
        Lock lock(_ending->mutex);
        while (!_ending->ended || !_ending->taskGone) {
            _ending->condition.wait(lock);
        }
    }
    restoreCaching();
}

void SaveCachingScope::restoreCaching() {
    // Each source's own call comes after those of every source reading from it, which also
    // reach it: each ends with its own state.
    for (const auto& [source, enabled] : _caching) {
        source->setCachingEnabled(enabled);
    }
}

}  // namespace imgio
}  // namespace lumo

/*
 * Plans the jobs behind a filter's image tiles and passes filter changes on to its live tasks.
 * pendingTileJob() answers from the tile cache or plans a finish job; createPreprocessJob() adds
 * an optional step that gathers input tiles in CPU storage and turns them into preprocess data for
 * one version of the image. _stateMutex guards the parameter snapshot and the published preprocess
 * data with its version, _tasksMutex guards the task map, and the two are never held together
 * here. Change events go to the tasks first and then invalidate the image.
 */
#include "filtering/FilterImageSource.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/text/FormatStream.h"
#include "imaging/Image.h"
#include "imaging/ImageFormatRegistry.h"
#include "imaging/TileCache.h"
#include "jobs/MemoryTransferJob.h"

namespace lumo {
namespace filtering {

using lumo::imaging::ImageSource;
using lumo::imaging::ImageTile;
using lumo::imaging::TileGetter;
using lumo::math::Vec2i;
using lumo::thread::DependentJob;
using lumo::thread::DependentJobList;
using lumo::thread::JobSet;
using lumo::util::SharedPtr;
typedef lumo::thread::ScopedLock<lumo::thread::Mutex> Lock;

// The class name without its namespaces: "a::b::Name" gives "Name". If demangling fails, the
// mangled name is used instead.
FilterData::String filterClassName(const Filter& filter) {
    const char* mangled = typeid(filter).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    // __cxa_demangle() allocates its result with malloc, so it is released with free(), after the
    // text was copied into name. On failure the pointer is null, which free() accepts.
    std::free(demangled);
    const size_t colon = name.rfind(':');
    if (colon != std::string::npos) {
        name = name.substr(colon + 1);
    }
    return FilterData::String(name);
}

// The preprocess version starts one below the image version, so the first job at the current
// version does not take the empty preprocess data for a finished result in
// PreprocessJob::compute().
FilterImageSource::FilterImageSource(const SharedFilter& filter, const Vec2i& size,
                                     lumo::imaging::RawPixelFormat pixelFormat)
    : ImageSource(size, pixelFormat),
      _filter(filter),
      _preprocessVersion(version() - 1),
      _label(filterClassName(*filter->unsafeGet())) {
    setFilterData(filter->unsafeGet()->dataSnapshot());
    if (!filter->unsafeGet()->cacheTiles()) {
        clearCachingEnabled();
    }
}

FilterImageSource::~FilterImageSource() {
    // _weakSelf is set only by selfRef(), together with the registration at the filter, so a
    // source that never got that far has nothing to remove.
    if (!_weakSelf.isNull()) {
        _filter->unsafeGet()->removeLiveSource(_weakSelf);
    }
}

// The first call registers the source with its filter, which needs a weak reference to the source;
// later calls just lock that reference.
SharedPtr<ImageSource> FilterImageSource::selfRef() {
    if (!_weakSelf.isNull()) {
        return _weakSelf.lock();
    }
    const SharedPtr<ImageSource> self = ImageSource::selfRef();
    LUMO_ASSERT(self);
    _weakSelf = self.static_cast_to<FilterImageSource>();
    _filter->unsafeGet()->addLiveSource(_weakSelf);
    return self;
}

bool FilterImageSource::cachesTiles() const {
    return _filter->unsafeGet()->cacheTiles();
}

// Each live task is held while it is told, outside the task mutex: a task that is still being
// built is not registered yet, and one whose last reference went is skipped.
template <class Fn>
void FilterImageSource::forEachTask(const Fn& fn) {
    // registerTask() and unregisterTask() take the same mutex, so neither fn nor the release of a
    // last reference held in this list may happen under it.
    std::vector<SharedPtr<FilterTask>> live;
    {
        Lock lock(_tasksMutex);
        live.reserve(_tasks.size());
        for (const auto& entry : _tasks) {
            if (SharedPtr<FilterTask> task = entry.second.lock()) {
                live.push_back(task);
            }
        }
    }
    for (const SharedPtr<FilterTask>& task : live) {
        fn(*task);
    }
}

void FilterImageSource::invalidate() {
    forEachTask([](FilterTask& task) { task.invalidate(); });
    ImageSource::invalidate();
}

void FilterImageSource::handleAdded(int64_t id) {
    forEachTask([id](FilterTask& task) { task.handleAdded(id); });
    // Calls the base version on purpose of scope: the virtual invalidate() of this class would
    // also send every task a general invalidate() after the specific event. The other change
    // handlers below do the same.
    ImageSource::invalidate();
}

void FilterImageSource::handleRemoved(int64_t id, void* handleData) {
    forEachTask([id, handleData](FilterTask& task) { task.handleRemoved(id, handleData); });
    ImageSource::invalidate();
}

void FilterImageSource::parameterChanged(int32_t pidx, Filter& filter) {
    forEachTask([pidx, &filter](FilterTask& task) { task.parameterChanged(pidx, filter); });
    ImageSource::invalidate();
}

void FilterImageSource::handleParameterChanged(int64_t id, int32_t pidx, Filter& filter) {
    forEachTask(
        [id, pidx, &filter](FilterTask& task) { task.handleParameterChanged(id, pidx, filter); });
    ImageSource::invalidate();
}

// With this default and needsPreprocessing() returning false, createPreprocessJob() plans no job.
// Naming tiles here or returning true there is enough to get one.
SourceTileSet FilterImageSource::preprocessInputTiles(const FilterDataPtr&) {
    return SourceTileSet();
}

bool FilterImageSource::needsPreprocessing(const FilterDataPtr&) {
    return false;
}

// An override hands over ownership of a new object, or returns the previous one to keep it. It
// must not end up with null when a job was planned, since PreprocessJob::result() asserts that
// there is data.
FilterPreprocessData* FilterImageSource::preprocess(const FilterDataPtr&, const InputGrids&,
                                                    FilterPreprocessData*, const SourceTileMap&) {
    return nullptr;
}

FilterPreprocessData* FilterImageSource::computePreprocessData(const FilterDataPtr& data,
                                                               const InputGrids& grids,
                                                               FilterPreprocessData* previous) {
    // Each position of each grid gets an entry, also those whose tile was never requested. A 3 by
    // 2 grid gives six entries, the grid of an unconnected source none.
    SourceTileMap tiles;
    for (uint32_t s = 0; s < grids.size(); ++s) {
        const InputGrid& grid = grids[s];
        for (uint64_t c = 0; c < grid.columns; ++c) {
            for (uint64_t r = 0; r < grid.rows; ++r) {
                tiles[SourceTile(s, int32_t(c), int32_t(r))] = grid.tile(c, r);
            }
        }
    }
    return preprocess(data, grids, previous, tiles);
}

void FilterImageSource::setFilterData(const FilterDataPtr& data) {
    LUMO_ASSERT(data);
    Lock lock(_stateMutex);
    _filterData = data;
}

// The pointer is copied under the lock, so the caller's snapshot stays alive when setFilterData()
// replaces it.
FilterDataPtr FilterImageSource::filterData() const {
    Lock lock(_stateMutex);
    return _filterData;
}

PreprocessDataPtr FilterImageSource::preprocessData() const {
    Lock lock(_stateMutex);
    return _preprocessData;
}

void FilterImageSource::registerTask(const SharedPtr<FilterTask>& task) {
    if (!task) {
        return;
    }
    Lock lock(_tasksMutex);
    // The raw address is only a key and the value does not keep the task alive. An entry whose
    // task is gone stays until unregisterTask() and is skipped by forEachTask().
    _tasks[task.get()] = task;
}

SharedPtr<FilterTask> FilterImageSource::newTask(const FilterTaskInfo& info) {
    SharedPtr<FilterTask> task = createTask(info);
    registerTask(task);
    return task;
}

void FilterImageSource::unregisterTask(FilterTask* task) {
    Lock lock(_tasksMutex);
    _tasks.erase(task);
}

TileGetter FilterImageSource::pendingTileJob(int column, int row, DependentJobList& dependencies,
                                             JobSet& graph, SharedPtr<DependentJob>& finishJob) {
    // Stays empty on a cache hit, where there is no job to wait for.
    finishJob = SharedPtr<DependentJob>();
    // Read once, so the cache lookup and the planned job agree on the version even if the image is
    // invalidated in between.
    const uint64_t current = version();
    const lumo::math::Recti rect = tileLayout().tileRect(column, row);
    const bool caching = cachesTiles() && cachingEnabled();
    if (caching) {
        const SharedPtr<const ImageTile> cached =
            lumo::imaging::TileCache::findTile(this, rect, current);
        if (cached) {
            // The getter holds its own reference to the tile, which therefore outlives its place
            // in the cache.
            return TileGetter([cached] { return cached; });
        }
    }
    return planFinishJob(column, row, current, caching, _label, dependencies, graph, finishJob);
}

// Returns an empty pointer when no preprocessing is wanted. Otherwise the job gets one grid per
// source, so grid numbers match source numbers, and depends on one CPU transfer for each source
// with requested tiles.
SharedPtr<DependentJob> FilterImageSource::createPreprocessJob(const std::vector<ImagePtr>& sources,
                                                               JobSet& graph,
                                                               const FilterDataPtr& data) {
    const SourceTileSet wanted = preprocessInputTiles(data);
    if (wanted.empty() && !needsPreprocessing(data)) {
        return SharedPtr<DependentJob>();
    }
    PreprocessJob* job = new PreprocessJob();
    stampJob(*job, version());
    job->filterData = data;
    job->inputGrids.resize(sources.size());
    for (size_t s = 0; s < sources.size(); ++s) {
        InputGrid& grid = job->inputGrids[s];
        // A source that is not connected keeps an empty grid.
        if (!sources[s]) {
            continue;
        }
        grid.layout = sources[s]->tileLayout();
        // Negative counts are cut to 0 before the conversion to unsigned, which would otherwise
        // turn them into huge grid sizes.
        grid.columns = uint64_t(std::max(0, grid.layout.tileCount.x));
        grid.rows = uint64_t(std::max(0, grid.layout.tileCount.y));
        grid.tiles.assign(grid.columns * grid.rows, SharedPtr<const ImageTile>());
    }
    std::vector<lumo::imaging::TileCoordinateSet> perSource(sources.size());
    for (const SourceTile& key : wanted) {
        const uint32_t s = std::get<0>(key);
        const Vec2i tile(std::get<1>(key), std::get<2>(key));
        if (s >= sources.size() || !sources[s]) {
            LUMO_FAIL("source < sources.size()");
            continue;
        }
        const Vec2i count = sources[s]->tileLayout().tileCount;
        if (tile.x < 0 || tile.y < 0 || tile.x >= count.x || tile.y >= count.y) {
            LUMO_LOGF(DEBUG,
                      "Ignoring out of bounds tile (%*,%*) (most likely due to GPU/CPU "
                      "switching)") %
                tile.x % tile.y;
            continue;
        }
        perSource[s].insert(tile);
    }
    for (uint32_t s = 0; s < sources.size(); ++s) {
        if (perSource[s].empty()) {
            continue;
        }
        TileGetterMap getters;
        // The dependency makes the transfer finish before compute() calls the getters.
        job->addDependency(planCpuTransfer(sources[s], perSource[s], graph, getters));
        for (const auto& entry : getters) {
            job->tileGetters[SourceTile(s, entry.first.x, entry.first.y)] = entry.second;
        }
    }
    const SharedPtr<DependentJob> created(job);
    // The search comes before the insertion, or the job would find itself.
    const SharedPtr<DependentJob> equal = lumo::thread::findEqualJob(graph, *job);
    if (equal) {
        // One preprocessing job per version and graph: the tiles it reads depend only on the
        // snapshot, which is the same for every tile of the version.
        return equal;
    }
    graph.insert(created);
    return created;
}

// Plans one job that brings all the given tiles of an image to CPU storage, and fills getters with
// one entry per tile, to be called once the job has run. An equal transfer already in the graph is
// used instead of a new one.
SharedPtr<DependentJob> FilterImageSource::planCpuTransfer(
    const ImagePtr& image, const lumo::imaging::TileCoordinateSet& tiles, JobSet& graph,
    TileGetterMap& getters) {
    using lumo::jobs::MemoryTransferJob;
    const SharedPtr<ImageSource>& upstream = image->source();
    LUMO_ASSERT(upstream);
    MemoryTransferJob* transfer = new MemoryTransferJob();
    const SharedPtr<DependentJob> created(transfer);
    transfer->sourceImage = selfRef();
    transfer->targetImage = upstream;
    transfer->version = upstream->version();
    transfer->setDestinationStorageType(lumo::imaging::ImageFormatRegistry::cpuStorageType());
    transfer->setName(_label);
    // The job works on the upstream source: its tiles are keyed in the source's own grid.
    const Vec2i offset = image->tileOffset();
    for (const Vec2i& tile : tiles) {
        DependentJobList upstreamJobs;
        // Two coordinate systems meet here. With a tile offset of (2, 1), image tile (0, 3) is
        // requested from the image as (0, 3) but stored in the job under (2, 4). The getters below
        // are likewise filed under (0, 3) and read (2, 4).
        transfer->source_tiles_[tile + offset] =
            image->createComputationJobs(tile.x, tile.y, upstreamJobs, graph);
        for (const SharedPtr<DependentJob>& dependency : upstreamJobs) {
            transfer->addDependency(dependency);
        }
    }
    SharedPtr<DependentJob> planned = lumo::thread::findEqualJob(graph, *transfer);
    if (!planned) {
        graph.insert(created);
        planned = created;
    }
    for (const Vec2i& tile : tiles) {
        const Vec2i key = tile + offset;
        // Capturing the job by value keeps it, and so the transferred tile, available as long as
        // the getter exists. It must be the planned job, since a discarded duplicate never runs.
        getters[tile] = TileGetter([planned, key] {
            return MemoryTransferJob::getTransferredTile(
                static_cast<MemoryTransferJob*>(planned.get()), key);
        });
    }
    return planned;
}

FilterImageSource::PreprocessJob::PreprocessJob() {
    setKindTag(lumo::text::FastString<char>("PreProc", lumo::text::MrmStatic));
}

// Reads like "PreprocessJob: ((type)@address,version)" with the address in base 16, which tells
// apart sources of the same class.
lumo::text::FastString<char> FilterImageSource::PreprocessJob::description() const {
    const uint64_t address = reinterpret_cast<uintptr_t>(targetImage.get());
    return (lumo::text::FormatStream("PreprocessJob: ((%*)%*,%*)") % typeid(*targetImage).name() %
            (lumo::text::FastString<char>("@", lumo::text::MrmStatic) +
             lumo::text::itostr(address, 16)) %
            version)
        .string();
}

bool FilterImageSource::PreprocessJob::compute() {
    FilterImageSource* source = static_cast<FilterImageSource*>(targetImage.get());
    PreprocessDataPtr current;
    uint64_t publishedVersion;
    {
        // Data and version are read under one lock so that they belong together.
        Lock lock(source->_stateMutex);
        current = source->_preprocessData;
        publishedVersion = source->_preprocessVersion;
    }
    // Another job already published data for this version, so it is shared and no tile is read.
    if (publishedVersion == version) {
        _result = current;
        return true;
    }
    for (const auto& entry : tileGetters) {
        const uint32_t s = std::get<0>(entry.first);
        const int32_t column = std::get<1>(entry.first);
        const int32_t row = std::get<2>(entry.first);
        // The casts let one comparison catch both ends: column -1 becomes 4294967295, which is
        // beyond the grid. A rejected tile leaves its slot empty and the job goes on.
        if (s >= inputGrids.size() || uint32_t(column) >= inputGrids[s].columns ||
            uint32_t(row) >= inputGrids[s].rows || !entry.second) {
            LUMO_FAIL("Tile position out of bounds!");
            continue;
        }
        InputGrid& grid = inputGrids[s];
        // Tiles lie row by row: in a grid of 3 columns, column 2 of row 1 is at 2 + 3 * 1 = 5.
        grid.tiles[column + grid.columns * row] = entry.second();
    }
    // Runs without the state mutex, so a long computation does not block filterData() or
    // preprocessData(). The local reference in current keeps the previous data alive meanwhile.
    FilterPreprocessData* computed =
        source->computePreprocessData(filterData, inputGrids, current.get());
    // The previous object came back, so its existing owner is shared instead of building a new one
    // over the same raw pointer.
    if (computed == current.get()) {
        _result = current;
    } else {
        _result = PreprocessDataPtr(computed);
    }
    Lock lock(source->_stateMutex);
    // Publish unless a newer job did meanwhile; a job of an older version that runs late must
    // not replace the result of a newer one.
    const bool nothingPublished = !current;
    // Say jobs 5 and 6 both start from the data of version 4. If 6 publishes a new object first, 5
    // finds a different pointer; if 6 kept the old object, 5 fails the version test. Either way
    // job 5 still hands its own _result to whoever waits for it.
    if (source->_preprocessData.get() == current.get() &&
        (nothingPublished || version > source->_preprocessVersion)) {
        source->_preprocessData = _result;
        source->_preprocessVersion = version;
    }
    return true;
}

PreprocessDataPtr FilterImageSource::PreprocessJob::result() const {
    // _result is set by compute(), so this may be called only after the job has run.
    LUMO_ASSERT(_result);
    return _result;
}

}  // namespace filtering
}  // namespace lumo

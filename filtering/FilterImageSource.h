#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "common/libs/stdlib/thread/Mutex.h"
#include "filtering/Filter.h"
#include "filtering/FilterTask.h"
#include "imaging/ImageSource.h"
#include "imaging/ImageSourceJobs.h"

namespace lumo {
namespace filtering {

// The tiles of one source that a preprocessing step reads, as read: cell (column, row) at
// column + columns * row, cells that were not asked for empty.
struct InputGrid {
    lumo::imaging::TileLayout layout;
    uint64_t columns = 0;
    uint64_t rows = 0;
    std::vector<lumo::util::SharedPtr<const lumo::imaging::ImageTile>> tiles;

    const lumo::util::SharedPtr<const lumo::imaging::ImageTile>& tile(uint64_t column,
                                                                      uint64_t row) const {
        return tiles[column + columns * row];
    }
};
typedef std::vector<InputGrid> InputGrids;

// (source index, tile column, tile row), ordered in that order.
typedef std::tuple<uint32_t, int32_t, int32_t> SourceTile;
typedef std::set<SourceTile> SourceTileSet;
typedef std::map<SourceTile, lumo::util::SharedPtr<const lumo::imaging::ImageTile>> SourceTileMap;
// Getters of one image's tiles keyed by (column, row) in that image's grid.
typedef std::map<lumo::math::Vec2i, lumo::imaging::TileGetter, lumo::imaging::TileCoordinateOrder>
    TileGetterMap;

// The image source of every filter kind. It keeps its filter alive, holds the snapshot of the
// filter's data that jobs of the current version use, tells its tasks of every change and raises
// its version with it, and runs the kind's optional preprocessing step once per version.
class FilterImageSource : public lumo::imaging::ImageSource {
public:
    class PreprocessJob;

    ~FilterImageSource() override;

    // The first call registers the source with its filter's live sources.
    lumo::util::SharedPtr<lumo::imaging::ImageSource> selfRef() override;
    bool cachesTiles() const override;

    // Tells every task, then raises the version of this source and everything downstream.
    void invalidate();
    virtual lumo::util::SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) = 0;
    // Sources that render with shaders answer true; their jobs run on the OpenGL thread.
    virtual bool usesGPU() const { return false; }
    virtual SourceTileSet preprocessInputTiles(const FilterDataPtr& data);
    virtual bool needsPreprocessing(const FilterDataPtr& data);
    // Returns a new object, which the engine adopts, or `previous` to keep it.
    virtual FilterPreprocessData* preprocess(const FilterDataPtr& data, const InputGrids& grids,
                                             FilterPreprocessData* previous,
                                             const SourceTileMap& tiles);
    virtual FilterPreprocessData* computePreprocessData(const FilterDataPtr& data,
                                                        const InputGrids& grids,
                                                        FilterPreprocessData* previous);
    // The filter's notifications; the filter has installed a new snapshot before each.
    virtual void handleAdded(int64_t id);
    virtual void handleRemoved(int64_t id, void* handleData);
    virtual void parameterChanged(int32_t pidx, Filter& filter);
    virtual void handleParameterChanged(int64_t id, int32_t pidx, Filter& filter);

    void setFilterData(const FilterDataPtr& data);
    FilterDataPtr filterData() const;
    // The preprocessing job for tiles planned with `data`, entered into `graph` (or the equal
    // job it holds); empty when the kind has nothing to preprocess.
    lumo::util::SharedPtr<lumo::thread::DependentJob> createPreprocessJob(
        const std::vector<ImagePtr>& sources, lumo::thread::JobSet& graph,
        const FilterDataPtr& data);

    // Parameter changes reach a task from its registration, once it is whole, until its last
    // reference goes; `newTask` creates and registers one.
    void registerTask(const lumo::util::SharedPtr<FilterTask>& task);
    void unregisterTask(FilterTask* task);
    lumo::util::SharedPtr<FilterTask> newTask(const FilterTaskInfo& info);
    const SharedFilter& filter() const { return _filter; }
    PreprocessDataPtr preprocessData() const;
    // The filter's class name, the label of every job of this source.
    const FilterData::String& jobLabel() const { return _label; }

protected:
    // The self reference when the source was handed out and still lives, else empty; unlike
    // selfRef() it never makes one.
    lumo::util::SharedPtr<FilterImageSource> existingSelf() const { return _weakSelf.lock(); }

    FilterImageSource(const SharedFilter& filter, const lumo::math::Vec2i& size,
                      lumo::imaging::RawPixelFormat pixelFormat);

    using lumo::imaging::ImageSource::stampJob;
    // Marks `job` as working for this source at `version`, labelled with the filter's name.
    void stampJob(lumo::imaging::ImageSourceJob& job, uint64_t version) {
        ImageSource::stampJob(job, version, _label);
    }
    // The getter of the tile cached at the current version, or of an equal finishing job of
    // `graph` (added to `dependencies`); otherwise an empty getter and, in `finishJob`, a new
    // finishing job (cache job when the source caches tiles, notify job otherwise).
    lumo::imaging::TileGetter pendingTileJob(
        int column, int row, lumo::thread::DependentJobList& dependencies,
        lumo::thread::JobSet& graph, lumo::util::SharedPtr<lumo::thread::DependentJob>& finishJob);
    // Plans `tiles` of `image` (its own grid, inside it) and one job that brings them into CPU
    // memory, entered into `graph` (or the equal job it holds); `getters` receive the tiles
    // from that job. Returns the job the caller must wait for.
    lumo::util::SharedPtr<lumo::thread::DependentJob> planCpuTransfer(
        const ImagePtr& image, const lumo::imaging::TileCoordinateSet& tiles,
        lumo::thread::JobSet& graph, TileGetterMap& getters);

private:
    friend class PreprocessJob;

    template <class Fn>
    void forEachTask(const Fn& fn);

    SharedFilter _filter;
    PreprocessDataPtr _preprocessData;
    uint64_t _preprocessVersion;
    mutable lumo::thread::Mutex _stateMutex;
    lumo::thread::Mutex _tasksMutex;
    std::map<FilterTask*, lumo::util::WeakSharedPtr<FilterTask>> _tasks;
    FilterDataPtr _filterData;
    lumo::util::WeakSharedPtr<FilterImageSource> _weakSelf;
    FilterData::String _label;
};

// Runs a source's preprocessing step for one version on a pool worker, after the jobs that
// deliver its input tiles.
class FilterImageSource::PreprocessJob : public lumo::imaging::ImageSourceJob {
public:
    std::map<SourceTile, lumo::imaging::TileGetter> tileGetters;
    FilterDataPtr filterData;
    InputGrids inputGrids;

    PreprocessJob();
    lumo::thread::DependentJob* clone() const override { return new PreprocessJob(*this); }
    RunMode precondition() override { return ThreadPool; }
    lumo::text::FastString<char> description() const override;
    bool compute() override;
    // The result once the job has run; empty (reported) before.
    PreprocessDataPtr result() const;

protected:
    int compareKeys(const lumo::imaging::ImageSourceJob&) const override { return 0; }

private:
    PreprocessDataPtr _result;
};

// The label of a filter's jobs: its run-time class name.
FilterData::String filterClassName(const Filter& filter);

}  // namespace filtering
}  // namespace lumo

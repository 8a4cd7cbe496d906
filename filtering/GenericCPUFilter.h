#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/util/Signal.h"
#include "filtering/FilterImageSource.h"

namespace lumo {
namespace filtering {

// Input tiles of one source keyed by (column, row) in that source's grid.
typedef std::map<lumo::math::Vec2i, lumo::util::SharedPtr<const lumo::imaging::ImageTile>,
                 lumo::imaging::TileCoordinateOrder>
    InputTileMap;

// The filter kind that computes each output tile in one job on the thread pool. A concrete
// filter supplies its image source's createTask and inputTiles, and its task's computeTile.
class GenericCPUFilter : public Filter {
public:
    class ImageSource;
    class TaskInfo;
    class Task;

    GenericCPUFilter(uint64_t maxHandleCount, bool cacheTiles)
        : Filter(maxHandleCount, cacheTiles) {}

    // The size of the first input image.
    virtual lumo::math::Vec2i resultSize(const std::vector<ImagePtr>& inputs) const;
    virtual lumo::math::Vec2i preferredTileSize() const;
};

// The record of one output tile, from which its task is made.
class GenericCPUFilter::TaskInfo : public FilterTaskInfo {
public:
    lumo::imaging::TileLayout layout;
    lumo::math::Vec2i tile;
    // The tile's rectangle, clipped to the image.
    lumo::math::Recti tileRect;
    // The input layouts the task was made for; a change makes a new task.
    std::vector<lumo::imaging::TileLayout> sourceLayouts;
    lumo::util::SharedPtr<Task> task;
};

class GenericCPUFilter::Task : public FilterTask {
public:
    Task(FilterImageSource* source, const TaskInfo& info);

    // Fills `result` from the input tiles of every source. `inputRects` are the pixels each
    // source must provide, relative to `inputOrigins`, the image position of that source's
    // first tile. `preprocessData` is the result of the preprocessing step for the job's own
    // version, empty when the kind has none.
    virtual void computeTile(const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result,
                             const std::vector<InputTileMap>& inputs, const FilterDataPtr& data,
                             const PreprocessDataPtr& preprocessData,
                             const std::vector<lumo::math::Recti>& inputRects,
                             const std::vector<lumo::math::Vec2i>& inputOrigins) = 0;

    // The record the task was made for (without its task).
    const TaskInfo& info() const { return _info; }

private:
    TaskInfo _info;
};

class GenericCPUFilter::ImageSource : public FilterImageSource {
public:
    class CPUFilterJob;

    ImageSource(const SharedFilter& filter, const lumo::math::Vec2i& size,
                const std::vector<ImagePtr>& inputs, const lumo::math::Vec2i& tileSize,
                lumo::imaging::RawPixelFormat pixelFormat);
    ~ImageSource() override;

    // Installs input `index`; from then on its version changes reach this source.
    void setSource(uint32_t index, const ImagePtr& image);

    lumo::imaging::TileLayout tileLayout() const override { return _layout; }
    lumo::imaging::TileGetter createComputationJobs(int column, int row,
                                                    lumo::thread::DependentJobList& dependencies,
                                                    lumo::thread::JobSet& graph) override;
    void collectInputSources(lumo::imaging::ImageSourceList& inputs) override;
    void appendInputImages(std::vector<ImagePtr>& images) const;
    // The rectangle of source `index` that `outputRect` needs; adds the source tiles covering
    // it to `tiles`.
    virtual lumo::math::Recti inputTiles(const FilterDataPtr& data,
                                         const std::vector<lumo::math::Vec2i>& sourceSizes,
                                         uint32_t index, const lumo::math::Recti& outputRect,
                                         lumo::imaging::TileCoordinateSet& tiles) = 0;

    const std::vector<lumo::math::Vec2i>& sourceSizes() const { return _sourceSizes; }

private:
    struct Input {
        ImagePtr image;
        lumo::util::Connection connection;
    };

    // The task of a tile record, made anew when an input layout changed.
    const lumo::util::SharedPtr<Task>& refreshTask(TaskInfo& record);

    std::vector<Input> _inputs;
    std::vector<lumo::math::Vec2i> _sourceSizes;
    lumo::imaging::TileLayout _layout;
    uint64_t _columns;
    uint64_t _rows;
    std::vector<TaskInfo> _tiles;
    // Planning reads and updates the tile records and their tasks: one request at a time.
    lumo::thread::Mutex _planningMutex;
    // Guards the input images for readers outside planning (the graph walk); taken after the
    // planning mutex.
    mutable lumo::thread::Mutex _inputsMutex;
};

// Computes one output tile with the tile's task.
class GenericCPUFilter::ImageSource::CPUFilterJob : public lumo::imaging::ImageSourceJob {
public:
    lumo::util::SharedPtr<Task> task;
    FilterDataPtr filterData;
    // The preprocessing job of this job's version, or empty: every job reads its own.
    lumo::util::SharedPtr<lumo::thread::DependentJob> preprocessJob;
    // The tile the job computes into, made when the job is planned.
    lumo::util::SharedPtr<lumo::imaging::ImageTile> outputTile;
    // What the job delivers: the computed or cached tile; empty until then.
    lumo::util::SharedPtr<const lumo::imaging::ImageTile> resultTile;
    std::vector<TileGetterMap> inputGetters;
    std::vector<lumo::math::Recti> inputRects;
    std::vector<lumo::math::Vec2i> inputOrigins;
    lumo::imaging::TileLayout layout;

    CPUFilterJob();
    lumo::thread::DependentJob* clone() const override { return new CPUFilterJob(*this); }
    RunMode precondition() override { return ThreadPool; }
    uint64_t memorySize() const override;
    lumo::text::FastString<char> description() const override;
    bool compute() override;

protected:
    int compareKeys(const lumo::imaging::ImageSourceJob& other) const override;
};

}  // namespace filtering
}  // namespace lumo

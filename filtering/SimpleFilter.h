#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/container/Array2D.h"
#include "common/libs/stdlib/util/Signal.h"
#include "filtering/CPUFilterUtilities.h"
#include "filtering/DownstreamLink.h"
#include "filtering/Filter.h"
#include "filtering/FilterImageSource.h"
#include "filtering/FilterTask.h"

namespace lumo {
namespace filtering {

using OutputTileGrid = lumo::container::Array2D<lumo::util::SharedPtr<imaging::ImageTile>>;

// The filter kind that computes its whole output in one call, seeing every tile of every input
// (histograms, lookup tables of the whole image). All tiles requested in one request and version
// share one main job; each requested tile still gets its own finishing job.
class SimpleFilter : public Filter {
public:
    class ImageSource;
    class Task;

    SimpleFilter(uint64_t maxHandleCount, bool cacheTiles);

    // The size of the first input image.
    virtual lumo::math::Vec2i resultSize(const std::vector<ImagePtr>& inputs) const;
    virtual lumo::math::Vec2i preferredTileSize() const;

    // What a task is made for: the inputs with the tile layouts they had, and the output layout.
    class TaskInfo : public FilterTaskInfo {
    public:
        struct Input {
            ImagePtr image;
            imaging::TileLayout layout;
        };
        std::vector<Input> inputs;
        imaging::TileLayout layout;
    };

    class Task : public FilterTask {
    public:
        Task(FilterImageSource* source, const TaskInfo& info) : FilterTask(source), _info(info) {}
        const TaskInfo& info() const { return _info; }
        // Fills every destination tile (each made with its final size) from the input grids, one
        // per input in source order, each holding every tile of that input.
        virtual void compute(const OutputTileGrid& destinationTiles,
                             const std::vector<InputTileGrid>& inputs,
                             const FilterDataPtr& data) = 0;

    private:
        TaskInfo _info;
    };
};

class SimpleFilter::ImageSource : public FilterImageSource {
public:
    class FilterJob;

    ~ImageSource() override;

    lumo::util::SharedPtr<imaging::ImageSource> selfRef() override;
    imaging::TileLayout tileLayout() const override { return _layout; }
    imaging::TileGetter createComputationJobs(int column, int row,
                                              lumo::thread::DependentJobList& jobs,
                                              lumo::thread::JobSet& existingJobs) override;
    void collectInputSources(imaging::ImageSourceList& inputs) override;

protected:
    ImageSource(const SharedFilter& filter, const lumo::math::Vec2i& size,
                const std::vector<ImagePtr>& inputs, const lumo::math::Vec2i& tileSize,
                imaging::RawPixelFormat pixelFormat);

    // Fills a new main job's inputs and destination tiles and enters it into the graph.
    lumo::util::SharedPtr<lumo::thread::DependentJob> initializeMainJob(
        FilterJob* job, lumo::thread::JobSet& existingJobs);

private:
    struct Input {
        ImagePtr image;
        lumo::util::Connection connection;
        imaging::TileLayout layout;
    };

    void refreshTask();

    std::vector<Input> _inputs;
    lumo::math::Vec2i _tileSize;
    imaging::TileLayout _layout;
    lumo::util::SharedPtr<Task> _task;
    DownstreamLink _link;
};

// Reads every input tile and computes every output tile of one request and version.
class SimpleFilter::ImageSource::FilterJob : public imaging::ImageSourceJob {
public:
    using GetterGrid = lumo::container::Array2D<imaging::TileGetter>;

    std::vector<GetterGrid> inputGetters;
    OutputTileGrid destinationTiles;
    lumo::util::SharedPtr<Task> task;
    FilterDataPtr filterData;

    FilterJob();
    lumo::thread::DependentJob* clone() const override { return new FilterJob(*this); }
    RunMode precondition() override { return ThreadPool; }
    lumo::text::FastString<char> description() const override;
    bool compute() override;

protected:
    int compareKeys(const imaging::ImageSourceJob& other) const override;
};

}  // namespace filtering
}  // namespace lumo

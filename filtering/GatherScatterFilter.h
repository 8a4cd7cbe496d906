#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/container/Array2D.h"
#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/Signal.h"
#include "filtering/DownstreamLink.h"
#include "filtering/Filter.h"
#include "filtering/FilterImageSource.h"
#include "filtering/FilterTask.h"

namespace lumo {
namespace filtering {

// The filter kind that first collects data tile by tile over a region of its one input (per-tile
// histograms, for example) and then computes each output tile from what was collected. One
// request and version has one gathered-data object; every input tile that a requested output
// tile needs is fed into it once by its gather job, and each requested output tile is computed by
// its scatter job after the gathers it needs.
class GatherScatterFilter : public Filter {
public:
    class ImageSource;
    class GatherTask;
    class ScatterTask;

    GatherScatterFilter(uint64_t maxHandleCount, bool cacheTiles);

    virtual lumo::math::Vec2i preferredTileSize() const;

    // What gather tasks fill and scatter tasks read. Gathers of different input tiles run at the
    // same time on the same object without a lock of the engine: an implementation must allow
    // that (one slot per input tile, for example).
    class GatheredData {
    public:
        virtual ~GatheredData() = default;
    };
    using GatheredDataPtr = lumo::util::SharedPtr<GatheredData>;
    using GatheredDataGetter = lumo::util::Function0<GatheredDataPtr>;

    class TaskInfo : public FilterTaskInfo {
    public:
        ImageSource* source = nullptr;
        lumo::math::Vec2i tile{0, 0};
    };

    // One input tile, with the input layout it belongs to.
    class GatherTaskInfo : public TaskInfo {
    public:
        imaging::TileLayout layout;
        lumo::util::SharedPtr<GatherTask> task;
    };

    // One output tile.
    class ScatterTaskInfo : public TaskInfo {
    public:
        lumo::util::SharedPtr<ScatterTask> task;
    };

    class GatherTask : public FilterTask {
    public:
        GatherTask(FilterImageSource* source, const GatherTaskInfo& info)
            : FilterTask(source), _info(info) {}
        const GatherTaskInfo& info() const { return _info; }
        virtual void gather(const lumo::util::SharedPtr<const imaging::ImageTile>& sourceTile,
                            const FilterDataPtr& data, const GatheredDataPtr& gathered) = 0;

    private:
        GatherTaskInfo _info;
    };

    class ScatterTask : public FilterTask {
    public:
        ScatterTask(FilterImageSource* source, const ScatterTaskInfo& info)
            : FilterTask(source), _info(info) {}
        const ScatterTaskInfo& info() const { return _info; }
        virtual void scatter(const lumo::util::SharedPtr<imaging::ImageTile>& destinationTile,
                             const FilterDataPtr& data, const GatheredDataPtr& gathered) = 0;

    private:
        ScatterTaskInfo _info;
    };
};

class GatherScatterFilter::ImageSource : public FilterImageSource {
public:
    class GatheredDataJob;
    class GatherJob;
    class ScatterJob;

    ~ImageSource() override;

    lumo::util::SharedPtr<imaging::ImageSource> selfRef() override;
    imaging::TileLayout tileLayout() const override { return _layout; }
    imaging::TileGetter createComputationJobs(int column, int row,
                                              lumo::thread::DependentJobList& jobs,
                                              lumo::thread::JobSet& existingJobs) override;
    void collectInputSources(imaging::ImageSourceList& inputs) override;
    // Not used by this kind: tasks come from createGatherTask and createScatterTask.
    lumo::util::SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override;

    // The input pixels that the output tile `rect` needs.
    virtual lumo::math::Recti inputRect(const FilterDataPtr& data,
                                        const lumo::math::Vec2i& inputSize,
                                        const lumo::math::Recti& rect) = 0;
    virtual lumo::util::SharedPtr<GatherTask> createGatherTask(const GatherTaskInfo& info) = 0;
    virtual lumo::util::SharedPtr<ScatterTask> createScatterTask(const ScatterTaskInfo& info) = 0;
    virtual GatheredDataPtr createGatheredData(const FilterDataPtr& data) = 0;

protected:
    ImageSource(const SharedFilter& filter, const lumo::math::Vec2i& size, const ImagePtr& input,
                const lumo::math::Vec2i& tileSize, imaging::RawPixelFormat pixelFormat);

private:
    void refreshGatherers();

    ImagePtr _input;
    lumo::util::Connection _inputConnection;
    lumo::math::Vec2i _inputSize;
    imaging::TileLayout _layout;
    imaging::TileLayout _inputLayout;
    lumo::container::Array2D<GatherTaskInfo> _gatherer;
    lumo::container::Array2D<ScatterTaskInfo> _scatterer;
    DownstreamLink _link;
};

// Creates the gathered-data object of one request and version.
class GatherScatterFilter::ImageSource::GatheredDataJob : public imaging::ImageSourceJob {
public:
    FilterDataPtr filterData;
    GatheredDataPtr _data;

    GatheredDataJob();
    lumo::thread::DependentJob* clone() const override { return new GatheredDataJob(*this); }
    RunMode precondition() override { return ThreadPool; }
    lumo::text::FastString<char> description() const override;
    bool compute() override;

protected:
    int compareKeys(const imaging::ImageSourceJob&) const override { return 0; }
};

// Feeds one input tile into the gathered data.
class GatherScatterFilter::ImageSource::GatherJob : public imaging::ImageSourceJob {
public:
    lumo::util::SharedPtr<GatherTask> task;
    GatheredDataGetter gatheredData;
    FilterDataPtr filterData;
    lumo::math::Vec2i tile{0, 0};
    imaging::TileLayout inputLayout;
    imaging::TileGetter sourceTile;

    GatherJob();
    lumo::thread::DependentJob* clone() const override { return new GatherJob(*this); }
    RunMode precondition() override { return ThreadPool; }
    lumo::text::FastString<char> description() const override;
    bool compute() override;

protected:
    int compareKeys(const imaging::ImageSourceJob& other) const override;
};

// Computes one output tile from the gathered data.
class GatherScatterFilter::ImageSource::ScatterJob : public imaging::ImageSourceJob {
public:
    lumo::util::SharedPtr<ScatterTask> task;
    GatheredDataGetter gatheredData;
    FilterDataPtr filterData;
    lumo::math::Vec2i tile{0, 0};
    lumo::util::SharedPtr<imaging::ImageTile> destinationTile;

    ScatterJob();
    lumo::thread::DependentJob* clone() const override { return new ScatterJob(*this); }
    RunMode precondition() override { return ThreadPool; }
    lumo::text::FastString<char> description() const override;
    bool compute() override;

protected:
    int compareKeys(const imaging::ImageSourceJob& other) const override;
};

}  // namespace filtering
}  // namespace lumo

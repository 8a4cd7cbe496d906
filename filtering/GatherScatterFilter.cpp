/*
 * Computes an output tile in two phases: gather tasks feed input tiles into a shared data object,
 * then a scatter task fills the output tile from it. createComputationJobs() builds the graph for
 * this: G creates the shared data, each gather job J waits for G and for its tile's transfer M,
 * and the scatter job S waits for G and its J jobs. Tasks live in two per-tile grids and are
 * reused by later plannings, while jobs carry the parameter snapshot they were planned with.
 */
#include "filtering/GatherScatterFilter.h"

#include <stdexcept>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/text/FormatStream.h"
#include "filtering/JobKeys.h"
#include "imaging/Image.h"

namespace lumo {
namespace filtering {

using imaging::ImageTile;
using imaging::TileGetter;
using imaging::TileLayout;
using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::text::FastString;
using lumo::text::FormatStream;
using lumo::thread::DependentJob;
using lumo::thread::DependentJobList;
using lumo::thread::JobSet;
using lumo::util::SharedPtr;

GatherScatterFilter::GatherScatterFilter(uint64_t maxHandleCount, bool cacheTiles)
    : Filter(maxHandleCount, cacheTiles) {}

Vec2i GatherScatterFilter::preferredTileSize() const {
    return imaging::preferredCPUTileSize();
}

GatherScatterFilter::ImageSource::ImageSource(const SharedFilter& filter, const Vec2i& size,
                                              const ImagePtr& input, const Vec2i& tileSize,
                                              imaging::RawPixelFormat pixelFormat)
    : FilterImageSource(filter, size, pixelFormat),
      _input(input),
      _inputSize(input->size()),
      _layout(size, tileSize, Vec2i(0, 0), size) {
    _inputConnection = _link.follow(input->source());
    const Vec2i count = _layout.tileCount;
    // The output layout is fixed here, so this grid is built once; the gather grid follows the
    // input's layout and is built in refreshGatherers().
    _scatterer = lumo::container::Array2D<ScatterTaskInfo>(static_cast<uint64_t>(count.x),
                                                           static_cast<uint64_t>(count.y));
    for (int r = 0; r < count.y; ++r) {
        for (int c = 0; c < count.x; ++c) {
            _scatterer(c, r).source = this;
            _scatterer(c, r).tile = Vec2i(c, r);
        }
    }
}

GatherScatterFilter::ImageSource::~ImageSource() {
    // Runs before any member or the base class is destroyed, so the connection is cut while this
    // object is still whole.
    _inputConnection.disconnect();
}

SharedPtr<imaging::ImageSource> GatherScatterFilter::ImageSource::selfRef() {
    const SharedPtr<imaging::ImageSource> self = FilterImageSource::selfRef();
    _link.setSelf(self);
    return self;
}

void GatherScatterFilter::ImageSource::collectInputSources(imaging::ImageSourceList& inputs) {
    inputs.push_back(_input->source());
}

SharedPtr<FilterTask> GatherScatterFilter::ImageSource::createTask(const FilterTaskInfo&) {
    // Tasks of this kind come only from createGatherTask() and createScatterTask(), so a call to
    // the generic factory is reported and yields an empty reference.
    LUMO_FAIL("false");
    return SharedPtr<FilterTask>();
}

// Rebuilds the gather grid only when the input's tile layout has changed. The new records start
// without tasks; jobs already planned keep their own task references.
void GatherScatterFilter::ImageSource::refreshGatherers() {
    const TileLayout current = _input->tileLayout();
    if (current == _inputLayout) {
        return;
    }
    _inputLayout = current;
    const Vec2i count = current.tileCount;
    _gatherer = lumo::container::Array2D<GatherTaskInfo>(static_cast<uint64_t>(count.x),
                                                         static_cast<uint64_t>(count.y));
    for (int r = 0; r < count.y; ++r) {
        for (int c = 0; c < count.x; ++c) {
            GatherTaskInfo& info = _gatherer(c, r);
            info.source = this;
            info.tile = Vec2i(c, r);
            info.layout = current;
        }
    }
}

TileGetter GatherScatterFilter::ImageSource::createComputationJobs(int column, int row,
                                                                   DependentJobList& jobs,
                                                                   JobSet& existingJobs) {
    // Must come first: the code below indexes _gatherer with tile coordinates taken from
    // _inputLayout, so both have to match the input's present layout.
    refreshGatherers();
    // One snapshot serves the whole planning, so gathering, scattering and inputRect() agree on
    // the parameters even if the filter installs new data meanwhile.
    const FilterDataPtr data = filterData();
    // Clips border tiles to the image: with 256-pixel tiles and a width of 500, column 1 spans x
    // 256 to 500, 244 pixels.
    const Recti rect = _layout.tileRect(column, row) & Recti(size());

    SharedPtr<DependentJob> finishJob;
    const TileGetter found = pendingTileJob(column, row, jobs, existingJobs, finishJob);
    // No new finishing job means the tile is cached or already planned, and pendingTileJob() has
    // added any dependency to `jobs`.
    if (!finishJob) {
        if (!found) {
            LUMO_FAIL("tileNotifyJob");
        }
        return found;
    }
    // Every job of this planning works for this source at its current version.
    const uint64_t current = version();
    GatheredDataJob* gathered = new GatheredDataJob();
    stampJob(*gathered, current);
    gathered->filterData = data;
    // Use G, not `gathered`, from here on: the graph may already hold an equal job, and its data
    // is then the one to share.
    const SharedPtr<DependentJob> G = lumo::thread::addUniqueJob(existingJobs, gathered);
    // Captures G, so the job and its result stay alive as long as the getter. It reads _data when
    // called, which is valid only after G has run.
    const GatheredDataGetter gatheredData([G] {
        const GatheredDataPtr& result = static_cast<GatheredDataJob*>(G.get())->_data;
        if (!result) {
            LUMO_FAIL("_data");
        }
        return result;
    });

    ScatterTaskInfo& scatterInfo = _scatterer(column, row);
    // Created on the first planning of this tile and kept for later ones; registered only once it
    // is whole, so that parameter changes can reach it.
    if (!scatterInfo.task) {
        scatterInfo.task = createScatterTask(scatterInfo);
        LUMO_ASSERT(scatterInfo.task);
        registerTask(scatterInfo.task);
    }
    ScatterJob* scatter = new ScatterJob();
    stampJob(*scatter, current);
    scatter->filterData = data;
    scatter->gatheredData = gatheredData;
    scatter->tile = Vec2i(column, row);
    scatter->task = scatterInfo.task;
    scatter->destinationTile = ImageTile::create(rect.size(), pixelFormat(), drawParameters());
    LUMO_ASSERT(!lumo::thread::findEqualJob(existingJobs, *scatter));
    const SharedPtr<DependentJob> S = lumo::thread::addUniqueJob(existingJobs, scatter);
    // Needed even though the gather jobs wait for G too: with no input tiles there are none, and S
    // would otherwise run before its data exists.
    S->addDependency(G);

    // Only tiles of the input can be gathered; a rectangle outside the input needs none.
    const Recti needed = inputRect(data, _inputSize, rect) & Recti(_inputSize);
    std::vector<Vec2i> inputTiles;
    if (!needed.empty()) {
        _inputLayout.tilesInRect(needed, inputTiles, false);
    }
    for (const Vec2i& t : inputTiles) {
        TileGetterMap transferred;
        // One transfer per tile, so that a gather job waits only for its own input.
        const SharedPtr<DependentJob> M =
            planCpuTransfer(_input, imaging::TileCoordinateSet{t}, existingJobs, transferred);
        GatherTaskInfo& gatherInfo = _gatherer(t.x, t.y);
        // The task belongs to the input tile, not the output tile, and gather jobs compare by task
        // address. If output tiles (0,0) and (1,0) both need input tile (2,1), the second planning
        // in the same graph finds the first one's job.
        if (!gatherInfo.task) {
            gatherInfo.task = createGatherTask(gatherInfo);
            LUMO_ASSERT(gatherInfo.task);
            registerTask(gatherInfo.task);
        }
        GatherJob* gather = new GatherJob();
        stampJob(*gather, current);
        gather->filterData = data;
        gather->gatheredData = gatheredData;
        gather->sourceTile = transferred[t];
        gather->tile = t;
        gather->inputLayout = _inputLayout;
        gather->task = gatherInfo.task;
        const SharedPtr<DependentJob> J = lumo::thread::addUniqueJob(existingJobs, gather);
        J->addDependency(G);
        J->addDependency(M);
        // Scattering must see every contribution: with four input tiles S waits for five jobs, the
        // four gather jobs and G.
        S->addDependency(J);
    }

    // Taken from S, the job that will really run, so the getter returns the tile that gets filled.
    // The getter holds the tile alone, not the job.
    const SharedPtr<ImageTile> destination = static_cast<ScatterJob*>(S.get())->destinationTile;
    return linkNotifyJob(finishJob, DependentJobList{S}, TileGetter([destination] {
                             return SharedPtr<const ImageTile>(destination);
                         }),
                         jobs, existingJobs);
}

GatherScatterFilter::ImageSource::GatheredDataJob::GatheredDataJob() {
    setKindTag(FastString<char>("GatheredData", lumo::text::MrmStatic));
}

FastString<char> GatherScatterFilter::ImageSource::GatheredDataJob::description() const {
    return (FormatStream("GatheredDataJob: %*") % describeTarget()).string();
}

bool GatherScatterFilter::ImageSource::GatheredDataJob::compute() {
    LUMO_ASSERT(!_data);
    // createGatheredData() belongs to this source class, so the job's target must be one; any
    // other target is reported and throws.
    ImageSource* source = dynamic_cast<ImageSource*>(targetImage.get());
    if (!source) {
        LUMO_FAIL("source");
        throw std::runtime_error("GatheredDataJob::compute() target is no gather-scatter source");
    }
    _data = source->createGatheredData(filterData);
    return true;
}

GatherScatterFilter::ImageSource::GatherJob::GatherJob() {
    setKindTag(FastString<char>("GatherFlt", lumo::text::MrmStatic));
}

FastString<char> GatherScatterFilter::ImageSource::GatherJob::description() const {
    return (FormatStream("GatherJob: %*, input tile(%*, %*)") % describeTarget() % tile.x % tile.y)
        .string();
}

bool GatherScatterFilter::ImageSource::GatherJob::compute() {
    // An empty getter, as left by a transfer that delivered no entry for this tile, counts as a
    // missing input and throws below.
    const SharedPtr<const ImageTile> input =
        sourceTile ? sourceTile() : SharedPtr<const ImageTile>();
    const GatheredDataPtr gathered = gatheredData();
    if (!input || !gathered) {
        LUMO_FAIL("input && gathered");
        throw std::runtime_error("GatherJob::compute() missing input tile or gathered data!");
    }
    task->gather(input, filterData, gathered);
    return true;
}

int GatherScatterFilter::ImageSource::GatherJob::compareKeys(
    const imaging::ImageSourceJob& other) const {
    // One task exists per input tile of a grid, so its address identifies the tile. The cast
    // requires that `other` is a GatherJob.
    return compareAddresses(task.get(), static_cast<const GatherJob&>(other).task.get());
}

GatherScatterFilter::ImageSource::ScatterJob::ScatterJob() {
    setKindTag(FastString<char>("ScatterFlt", lumo::text::MrmStatic));
}

FastString<char> GatherScatterFilter::ImageSource::ScatterJob::description() const {
    return (FormatStream("ScatterJob: %*, output tile(%*, %*)") % describeTarget() % tile.x %
            tile.y)
        .string();
}

bool GatherScatterFilter::ImageSource::ScatterJob::compute() {
    const GatheredDataPtr gathered = gatheredData();
    if (!destinationTile || !gathered) {
        LUMO_FAIL("destinationTile && gathered");
        throw std::runtime_error(
            "ScatterJob::compute() missing destination tile or gathered data!");
    }
    // Fills the tile allocated at planning time in place; the getter handed to the finishing job
    // refers to the same object.
    task->scatter(destinationTile, filterData, gathered);
    return true;
}

int GatherScatterFilter::ImageSource::ScatterJob::compareKeys(
    const imaging::ImageSourceJob& other) const {
    // Same rule as for gather jobs, with one task per output tile; `other` must be a ScatterJob.
    return compareAddresses(task.get(), static_cast<const ScatterJob&>(other).task.get());
}

}  // namespace filtering
}  // namespace lumo

/*
 * Builds transfer tables from chunk histograms and maps luminance through them, either in two
 * filters joined by a 16-bit transfer image or in one filter that does both. LSCRule holds what is
 * particular to this operator, reading the parameters and filling the tables, and is handed to the
 * shared task templates. LSCWorkerFilter does not use the rule: it takes finished tables from its
 * transfer source, so the radius and mode have no effect there. In each filter the order of the
 * addSource calls fixes the source numbers that the tasks rely on.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/LSCFilters.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "imaging/ImageSource.h"
#include "imaging/RawImageStorage.h"
#include "plugin/kelda/src/common4allHosts/backend/ToneMapMappings.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/MergeCommon.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/PerPixelSource.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/StageSource.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/ToneMapStages.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/TransferTasks.h"

namespace lumo::kelda {

using filtering::FilterDataPtr;
using filtering::ImagePtr;
using math::Recti;
using math::Vec2i;
using namespace tonemap;

namespace {

// Tables by the smoothed histogram ratio: the radius and one of two smoothing variants.
struct LSCRule {
    // Everything that shapes the tables belongs in this struct and in its comparison. A value left
    // out of operator== could change without making two sets of parameters differ, and tables kept
    // from before would then look current.
    struct Values {
        double radius;
        int32_t mode;
        int32_t chunk;
        // A radius that is not a number never matches, so its tables are always made anew.
        bool operator==(const Values& o) const {
            return radius == o.radius && mode == o.mode && chunk == o.chunk;
        }
    };
    static constexpr int32_t kChunkPreValue = -1;

    static Values read(const filtering::FilterData& data) {
        Values v;
        v.radius = lscRadiusFromParam(merge::scalar(data, "radiusParam"));
        // Only 1 selects the second variant; every other whole number falls back to 0.
        v.mode = merge::whole(data, "histToTransferFunctionMode") == 1 ? 1 : 0;
        // LSCFilter declares "tileChunkDim" but LSCHist2TransferFilter does not, so the latter
        // gets 1 here unless the parameter is added elsewhere. Values below 1 are raised to 1.
        v.chunk = data.hasParameter(String("tileChunkDim"))
                      ? std::max(merge::whole(data, "tileChunkDim"), 1)
                      : 1;
        return v;
    }
    static void fill(const lbLSCTileInfo& grid, const int32_t* bins, uint16_t* tables,
                     const Values& v) {
        lbLSCFillTransferFunctions(&grid, bins, tables, v.mode, float(v.radius));
    }
};

}  // namespace

class LSCHist2TransferFilter::Task : public Hist2TransferTask<LSCRule> {
public:
    using Hist2TransferTask::Hist2TransferTask;
};

class LSCHist2TransferFilter::ImageSource
    : public Hist2TransferSource<LSCRule, LSCHist2TransferFilter::Task> {
public:
    using Hist2TransferSource::Hist2TransferSource;
};

LSCHist2TransferFilter::LSCHist2TransferFilter() : CPUFilter(0, true) {
    addSource(kHistDataImage);
    merge::addScalar(*this, "radiusParam", 0.5f, 0.0f, 1.0f, false);
    merge::addScalar(*this, "histToTransferFunctionMode", 1.0f, 0.0f, 1.0f, true);
}

filtering::SharedFilter LSCHist2TransferFilter::create() {
    return makeSharedFilter(new LSCHist2TransferFilter());
}

Vec2i LSCHist2TransferFilter::resultSize(const std::vector<ImagePtr>& inputs) const {
    return transferImageSize(inputs);
}

Vec2i LSCHist2TransferFilter::preferredTileSize() const {
    return Vec2i(HISTLENGTH, HISTLENGTH);
}

ImagePtr LSCHist2TransferFilter::createResultImage(const std::vector<ImagePtr>& sources) {
    // One R16 pixel holds one uint16_t table entry, the type that LSCRule::fill writes.
    return merge::createTaskImage<ImageSource>(*this, sources, preferredTileSize(), imaging::PfR16);
}

// ---------------------------------------------------------------------------------------------
// The luminance through a transfer image.

class LSCWorkerFilter::Task : public filtering::CPUFilter::Task {
public:
    using filtering::CPUFilter::Task::Task;

    void compute(const util::SharedPtr<imaging::ImageTile>& result,
                 const std::vector<imaging::TileArray>& grids, const FilterDataPtr&,
                 const filtering::PreprocessDataPtr&, const std::vector<Recti>&,
                 const std::vector<Vec2i>& origins) override {
        // The grids follow the constructor's addSource order: 0 is the luminance, 1 the transfer
        // image, 2 the statistics.
        const MIIRecord record = readStatistics(grids[2]);
        const Vec2i level = levelSize(*this);
        const double scale = levelScale(level, record);
        // Written as a negated range test so that a scale that is not a number is reported too;
        // testing for scale <= 0 or scale > 1 would let it through.
        if (!(scale > 0.0 && scale <= 1.0)) {
            LUMO_LOGF(ERROR,
                      "Scaling factor not in (0,1]: scalingFactor=%*, widthFull=%*, "
                      "widthScaled=%*, heightFull=%*, heightScaled=%*") %
                scale % record.width % level.x % record.height % level.y;
            LUMO_FAIL("0");
        }
        // The order matters: the grid's geometry is read from the transfer image, the tables are
        // set up for that grid, and only then can they be filled and applied.
        const GridPtr grid = createGrid(transferGeometry(grids[1]));
        const TransferTables tables(*grid);
        readTransferTables(grids[1], tables);
        applyTransferTables(*grid, tables, grids[0], origins[0], imaging::PfR32F, -1, result,
                            info().tileRect, record, scale);
    }
};

// With the default mask of StageSource, bit 0 is clear and the other bits are set. A task
// therefore gets just its own rectangle of the luminance but the whole transfer image and
// statistics, since its pixels may need any table.
class LSCWorkerFilter::ImageSource : public StageSource<LSCWorkerFilter::Task> {
public:
    using StageSource::StageSource;
};

LSCWorkerFilter::LSCWorkerFilter() : CPUFilter(0, true) {
    addSource(kLuminanceImage);
    addSource(kTransferImage);
    addSource(kMiiDataImage);
}

filtering::SharedFilter LSCWorkerFilter::create() {
    return makeSharedFilter(new LSCWorkerFilter());
}

ImagePtr LSCWorkerFilter::createResultImage(const std::vector<ImagePtr>& sources) {
    return merge::createTaskImage<ImageSource>(*this, sources, imaging::preferredCPUTileSize(),
                                               imaging::PfR32F);
}

// ---------------------------------------------------------------------------------------------
// All steps in one filter.

class LSCFilter::Task : public CachedTransferTask<LSCRule> {
public:
    using CachedTransferTask::CachedTransferTask;
};

// Only the input picture is cut to the output rectangle. The histograms and statistics arrive
// whole, so tables do not depend on which tile is being computed.
class LSCFilter::ImageSource : public StageSource<LSCFilter::Task> {
public:
    using StageSource::StageSource;
};

// The two parameters that pass true as the last argument are the ones LSCRule::read fetches as
// whole numbers; the radius is read as a scalar.
LSCFilter::LSCFilter() : CPUFilter(0, true) {
    addSource(kInputImage);
    addSource(kHistDataImage);
    addSource(kMiiDataImage);
    merge::addScalar(*this, "radiusParam", 0.5f, 0.0f, 1.0f, false);
    merge::addScalar(*this, "tileChunkDim", 1.0f, 1.0f, 1024.0f, true);
    merge::addScalar(*this, "histToTransferFunctionMode", 1.0f, 0.0f, 1.0f, true);
}

filtering::SharedFilter LSCFilter::create() {
    return makeSharedFilter(new LSCFilter());
}

ImagePtr LSCFilter::createResultImage(const std::vector<ImagePtr>& sources) {
    return merge::createTaskImage<ImageSource>(*this, sources, imaging::preferredCPUTileSize(),
                                               imaging::PfR32F);
}

}  // namespace lumo::kelda

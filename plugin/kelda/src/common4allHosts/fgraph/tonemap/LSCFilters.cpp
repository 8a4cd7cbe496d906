#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/LSCFilters.h"

#include <cmath>
#include <mutex>
#include <optional>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "imaging/ImageSource.h"
#include "imaging/RawImageStorage.h"
#include "plugin/kelda/src/common4allHosts/backend/ToneMapMappings.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/MergeCommon.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/PerPixelSource.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/StageSource.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/ToneMapStages.h"

namespace lumo::kelda {

using filtering::FilterDataPtr;
using filtering::ImagePtr;
using math::Recti;
using math::Vec2i;
using namespace tonemap;

namespace {

int32_t tableMode(const filtering::FilterData& data) {
    return merge::whole(data, "histToTransferFunctionMode") == 1 ? 1 : 0;
}

void addTableParameters(filtering::FilterData& filter) {
    merge::addScalar(filter, "radiusParam", 0.5f, 0.0f, 1.0f, false);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Converted histograms to transfer tables.

class LSCHist2TransferFilter::Task : public filtering::CPUFilter::Task {
public:
    using filtering::CPUFilter::Task::Task;

    void compute(const util::SharedPtr<imaging::ImageTile>& result,
                 const std::vector<imaging::TileArray>& grids, const FilterDataPtr& data,
                 const filtering::PreprocessDataPtr&, const std::vector<Recti>&,
                 const std::vector<Vec2i>&) override {
        const double r = lscRadiusFromParam(merge::scalar(*data, "radiusParam"));
        const int32_t mode = tableMode(*data);
        const auto out =
            result->getTargetStorage<imaging::RawImageStorage>()->getDataTarget<imaging::PfR16>();
        if (!out || out->width() != HISTLENGTH) {
            raiseOnError(LB_ERROR_ARGUMENT_MISMATCH);
        }
        const GridGeometry geometry = convertedHistogramGeometry(grids[0]);
        const GridPtr grid = createGrid(geometry);
        const HistogramBlock bins(*grid, 0);
        copyConvertedHistograms(grids[0], *grid, bins.bins());
        const TransferTables tables(*grid);
        lbLSCFillTransferFunctions(grid.get(), bins.bins(), tables.levels(), mode, float(r));
        const int32_t top = info().tileRect.mins.y;
        for (int32_t y = 0; y < out->height(); ++y) {
            writeTransferRow(top + y, geometry, tables, out->line(y));
        }
    }
};

class LSCHist2TransferFilter::ImageSource
    : public merge::TaskSource<LSCHist2TransferFilter::Task,
                               merge::SourceRegion::WholeFirstSource> {
public:
    using TaskSource::TaskSource;
};

LSCHist2TransferFilter::LSCHist2TransferFilter() : CPUFilter(0, true) {
    addSource(kHistDataImage);
    addTableParameters(*this);
    merge::addScalar(*this, "histToTransferFunctionMode", 1.0f, 0.0f, 1.0f, true);
}

filtering::SharedFilter LSCHist2TransferFilter::create() {
    return makeSharedFilter(new LSCHist2TransferFilter());
}

Vec2i LSCHist2TransferFilter::resultSize(const std::vector<ImagePtr>& inputs) const {
    const Vec2i size = inputs.empty() || !inputs[0] ? Vec2i(0, 0) : inputs[0]->size();
    LUMO_ASSERT_MSG(size.x == HISTLENGTH, "sources[0]->width() == HISTLENGTH");
    return Vec2i(HISTLENGTH, transferImageHeight(size.y));
}

Vec2i LSCHist2TransferFilter::preferredTileSize() const {
    return Vec2i(HISTLENGTH, HISTLENGTH);
}

ImagePtr LSCHist2TransferFilter::createResultImage(const std::vector<ImagePtr>& sources) {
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
        const MIIRecord record = readStatistics(grids[2]);
        const Vec2i level = levelSize(*this);
        const double scale = levelScale(level, record);
        if (!(scale > 0.0 && scale <= 1.0)) {
            LUMO_LOGF(ERROR,
                      "Scaling factor not in (0,1]: scalingFactor=%*, widthFull=%*, "
                      "widthScaled=%*, heightFull=%*, heightScaled=%*") %
                scale % record.width % level.x % record.height % level.y;
            LUMO_FAIL("0");
        }
        const GridPtr grid = createGrid(transferGeometry(grids[1]));
        const TransferTables tables(*grid);
        readTransferTables(grids[1], tables);
        applyTransferTables(*grid, tables, grids[0], origins[0], imaging::PfR32F, -1, result,
                            info().tileRect, record, scale);
    }
};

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

class LSCFilter::Task : public filtering::CPUFilter::Task {
public:
    using filtering::CPUFilter::Task::Task;

    void compute(const util::SharedPtr<imaging::ImageTile>& result,
                 const std::vector<imaging::TileArray>& grids, const FilterDataPtr& data,
                 const filtering::PreprocessDataPtr&, const std::vector<Recti>&,
                 const std::vector<Vec2i>& origins) override {
        const MIIRecord record = readStatistics(grids[2]);
        const double scale = levelScale(levelSize(*this), record);
        const double r = lscRadiusFromParam(merge::scalar(*data, "radiusParam"));
        const int32_t chunk = std::max(merge::whole(*data, "tileChunkDim"), 1);
        const int32_t mode = tableMode(*data);

        // The task may compute again for a later version of its inputs: the cache is kept only
        // while the fine histograms themselves are unchanged, not only their geometry.
        const GridGeometry geometry = fineHistogramGeometry(grids[1]);
        std::lock_guard<std::mutex> lock(_mutex);
        GridPtr fine = createGrid(geometry);
        std::vector<int32_t> bins(size_t(tileCount(*fine)) * HISTLENGTH);
        copyFineHistograms(grids[1], *fine, bins.data());
        if (!_cache || !(_cache->geometry == geometry) || _cache->bins != bins ||
            !(_cache->radius == r) || _cache->chunk != chunk || _cache->mode != mode) {
            _cache.reset();
            _cache.emplace(std::move(fine), geometry, std::move(bins), r, chunk, mode);
        }
        applyTransferTables(*_cache->chunks, _cache->tables, grids[0], origins[0],
                            imaging::PfRGBA32F, 3, result, info().tileRect, record, scale);
    }

private:
    struct Cache {
        GridPtr fine;
        GridGeometry geometry;
        std::vector<int32_t> bins;
        double radius;
        int32_t chunk, mode;
        GridPtr chunks;
        TransferTables tables;

        Cache(GridPtr fineGrid, const GridGeometry& g, std::vector<int32_t> fineBins, double r,
              int32_t c, int32_t m)
            : fine(std::move(fineGrid)),
              geometry(g),
              bins(std::move(fineBins)),
              radius(r),
              chunk(c),
              mode(m),
              chunks(createChunkGrid(*fine, fitChunkSize(*fine, c))),
              tables(*chunks) {
            const HistogramBlock chunkBins(*chunks, -1);
            raiseOnError(
                lbLSCAddHistogramsToGrid(fine.get(), chunks.get(), bins.data(), chunkBins.bins()));
            lbLSCFillTransferFunctions(chunks.get(), chunkBins.bins(), tables.levels(), m,
                                       float(r));
        }
    };

    std::mutex _mutex;
    std::optional<Cache> _cache;
};

class LSCFilter::ImageSource : public StageSource<LSCFilter::Task> {
public:
    using StageSource::StageSource;
};

LSCFilter::LSCFilter() : CPUFilter(0, true) {
    addSource(kInputImage);
    addSource(kHistDataImage);
    addSource(kMiiDataImage);
    addTableParameters(*this);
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

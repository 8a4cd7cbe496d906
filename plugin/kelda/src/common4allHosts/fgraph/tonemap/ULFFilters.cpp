/*
 * Computes the detail of a luminance image tile by tile, and wires a chain of filters that yields
 * a small local-contrast luminance. For the detail, the image source requests an input area larger
 * than the output tile, and the task gathers that area into one tile, runs the operator and writes
 * only the output rectangle. Request and task derive the area from the same helper, so they agree
 * on its size. The chain does no pixel work here: its constructor only creates, presets and
 * connects the inner filters.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/ULFFilters.h"

#include <algorithm>
#include <new>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "imaging/ImageSource.h"
#include "lbase/lbResample.h"
#include "lbase/lbTileView.h"
#include "lbase/lbase2stdlibWrapper/HandleTiles.h"
#include "plugin/kelda/src/common4allHosts/backend/LbObjects.h"
#include "plugin/kelda/src/common4allHosts/backend/ToneMapMappings.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrUlfGradients.h"
#include "plugin/kelda/src/common4allHosts/fgraph/ScaleFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/MergeCommon.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/PerPixelSource.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/HistogramConverter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/LSCFilters.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/StageSource.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/ToneMapStages.h"

namespace lumo::kelda {

using filtering::FilterDataPtr;
using filtering::ImagePtr;
using math::Recti;
using math::Vec2i;
using namespace tonemap;

namespace {

// Turns the 0 to 1 slider into the 0 to 100 scale that both the border and the operator use; the
// default 1.0 gives 100.
double strengthOf(const filtering::FilterData& data) {
    return double(merge::scalar(data, "crossScaleStrength")) * 100.0;
}

// The work rectangle of an output rectangle: grown by the border, clipped to the image.
Recti workRect(const filtering::FilterData& data, const Recti& rect, const Vec2i& size) {
    // The input request and the task must both go through here: the task copies this rectangle out
    // of the tiles it was handed, so a border computed differently in one place would ask for
    // pixels that never arrived.
    return rect.extendedBy(radiusToBorder(strengthOf(data))) & Recti(size);
}

// 0 and 1 (cancelled) end quietly; 5 is an allocation failure; the rest are thrown.
void finishCombiner(lbError rc) {
    // A cancelled run returns normally, so a caller that still has work to do must look at the
    // code itself.
    if (rc == LB_ERROR_NONE || rc == LB_ERROR_CANCELLED) {
        return;
    }
    LUMO_FAIL("rc == LB_ERROR_NONE");
    if (rc == LB_ERROR_OUT_OF_MEMORY) {
        LUMO_LOGF(ERROR, "ULFFilter/Combiner: Out of memory!");
        throw std::bad_alloc();
    }
    throw lbwrap::LBException(rc);
}

}  // namespace

class ULFFilter::Task : public filtering::CPUFilter::Task {
public:
    using filtering::CPUFilter::Task::Task;

    void compute(const util::SharedPtr<imaging::ImageTile>& result,
                 const std::vector<imaging::TileArray>& grids, const FilterDataPtr& data,
                 const filtering::PreprocessDataPtr&, const std::vector<Recti>&,
                 const std::vector<Vec2i>& origins) override {
        const Recti rect = info().tileRect;
        const double s = strengthOf(*data);
        const Recti work = workRect(*data, rect, levelSize(*this));
        // The default 0.6 becomes 6 and, with the 1 added below, 7 iterations. The slider's own
        // range gives 1 to 11, so 0 still runs one.
        const float x = merge::scalar(*data, "crossScaleIterations") * 10.0f;
        // Sliders far past their range stay within the integer range.
        const int32_t iterations = int32_t(std::clamp(x, 0.0f, 1.0e6f)) + 1;
        // Scales the slider to 0 to 0.15; the default 0.07 gives about 0.0105.
        const float threshold = merge::scalar(*data, "gradientLengthThreshold") * 0.15f;

        lbTileSet* raw = nullptr;
        lbError rc =
            lbwrap::createTileSet(grids[0], &raw, origins[0].x, origins[0].y, imaging::PfR32F);
        // The explicit return is needed because finishCombiner comes back on a cancelled call, and
        // the tile set must not be adopted then.
        if (rc != LB_ERROR_NONE) {
            LUMO_FAIL("0");
            finishCombiner(rc);
            return;
        }
        const lbwrap::TileSetPtr set = lbwrap::adoptTileSet(raw);
        if (lbCheckTileSet(set.get()) != LB_ERROR_NONE) {
            LUMO_FAIL("lbCheckTileSet(&ts) == LB_ERROR_NONE");
        }
        // The operator takes a single tile, so the pixels of all input tiles are first gathered
        // into one that covers the work rectangle in image coordinates.
        const lbwrap::TilePtr tile =
            lbwrap::createTile(lbwrap::Rect(work), LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY);
        lbwrap::copyTileSet2Tile(set, tile);

        // Placing the result tile at rect.mins lets the same image coordinates name a pixel in it
        // and in the larger work tile.
        const lbwrap::TilePtr out = lbwrap::wrapResultTile(result, rect.mins, imaging::PfR32F);
        const lbwrap::Rect r(rect);
        lbTile cutout;
        // One code carries both steps: the operator runs only if the cutout succeeded, and
        // whichever failed is reported below.
        rc = lbGetTileCutout(out.get(), &r, &cutout);
        if (rc == LB_ERROR_NONE) {
            rc = ulfDetail(tile.get(), iterations, &cutout, threshold, float(s));
        }
        finishCombiner(rc);
    }
};

class ULFFilter::ImageSource : public filtering::CPUFilter::ImageSource {
public:
    using filtering::CPUFilter::ImageSource::ImageSource;

    util::SharedPtr<filtering::FilterTask> createTask(
        const filtering::FilterTaskInfo& info) override {
        // The static_cast checks nothing at run time, so info has to be a
        // GenericCPUFilter::TaskInfo.
        return util::SharedPtr<filtering::FilterTask>(
            new Task(this, static_cast<const filtering::GenericCPUFilter::TaskInfo&>(info)));
    }
    // Only the luminance is limited to the work rectangle; other sources are requested whole. An
    // index without a known size counts as 0 x 0 and so requests nothing.
    Recti inputRect(const FilterDataPtr& data, const std::vector<Vec2i>& sizes, uint32_t index,
                    const Recti& outputRect) override {
        const Vec2i size = index < sizes.size() ? sizes[index] : Vec2i(0, 0);
        if (index == uint32_t(data->sourceIndex(kInputImage))) {
            return workRect(*data, outputRect, size);
        }
        return Recti(size);
    }
};

ULFFilter::ULFFilter() : CPUFilter(0, true) {
    // The luminance has to be added first: the task reads it as grids[0], and createResultImage
    // asserts that its index is 0.
    addSource(kInputImage);
    addSource(kMiiDataImage);
    merge::addScalar(*this, "gradientLengthThreshold", 0.07f, 0.0f, 1.0f, false);
    merge::addScalar(*this, "crossScaleStrength", 1.0f, 0.0f, 1.0f, false);
    merge::addScalar(*this, "crossScaleIterations", 0.6f, 0.0f, 1.0f, false);
}

filtering::SharedFilter ULFFilter::create() {
    return makeSharedFilter(new ULFFilter());
}

ImagePtr ULFFilter::createResultImage(const std::vector<ImagePtr>& sources) {
    LUMO_ASSERT_MSG(sourceIndex(kInputImage) == 0, "lscSourceIndex == 0");
    // The pixel format must stay the one the task wraps its result tile with.
    return merge::createTaskImage<ImageSource>(*this, sources, preferredTileSize(),
                                               imaging::PfR32F);
}

PreULFFilter::PreULFFilter(const Vec2i& targetSize) : CombinedFilter(0, false) {
    _converter = HistogramConverter::create();
    _tables = LSCHist2TransferFilter::create();
    _worker = LSCWorkerFilter::create();
    // Scaling mode 2: the resampler's Catmull-Rom kernel.
    _scale = makeSharedFilter(
        new ScaleFilter1f(imaging::preferredCPUTileSize(), targetSize, LB_FILTER_CATMULL_ROM));
    addSource(kInputImage);
    addSource(String("histDataImage"));
    addSource(String("miiDataImage"));

    // No outer parameter is mapped to histPreValue, so it stays at -1, while the next two can be
    // changed through their ulf names.
    _converter->writeLock()->setParameter(String("histPreValue"), -1.0f);
    _converter->writeLock()->setParameter(String("tileChunkDim"), 2.0f);
    _tables->writeLock()->setParameter(String("radiusParam"), 0.5f);
    mapParameter(String("ulfTileChunkDim"), _converter, String("tileChunkDim"));
    mapParameter(String("ulfRadiusParam"), _tables, String("radiusParam"));

    // The last argument of connectInput is the position of the addSource call above: 0 luminance,
    // 1 histograms, 2 statistics.
    connectInput(_converter, kHistDataImage, 1);
    connect(_tables, kHistDataImage, _converter);
    connectInput(_worker, kLuminanceImage, 0);
    connect(_worker, kTransferImage, _tables);
    connectInput(_worker, kMiiDataImage, 2);
    connect(_scale, String("anyImage"), _worker);
    setResultFilter(_scale);
}

filtering::SharedFilter PreULFFilter::create(const Vec2i& targetSize) {
    return makeSharedFilter(new PreULFFilter(targetSize));
}

}  // namespace lumo::kelda

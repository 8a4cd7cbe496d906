#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/ControlPointMasksFilterCPU.h"

#include "common/libs/stdlib/debug/Report.h"
#include "imaging/ImageSource.h"
#include "imaging/RawImageStorage.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrToneMapParams.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/MergeCommon.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/ControlPoints.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/StageSource.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/ToneMapStages.h"

namespace lumo::kelda {

using filtering::FilterDataPtr;
using filtering::ImagePtr;
using math::Recti;
using math::Vec2i;
using namespace tonemap;

namespace {

// The rows of a 64-row float table, `width` floats each, from a task's grid.
std::vector<std::vector<float>> tableRows(const imaging::TileArray& grid, int32_t width,
                                          size_t count) {
    if (grid.columns() != 1 || grid.rows() != 1 || !grid(0, 0)) {
        LUMO_FAIL("sources[i].size() == container::Array2D<ImageTile::Ref>::Size(1, 1)");
        raiseOnError(LB_ERROR_ARGUMENT_MISMATCH);
    }
    const auto data =
        grid(0, 0)->getStorage<imaging::RawImageStorage>()->getData<imaging::PfR32F>();
    if (!data || data->height() != kControlPointRows || (width > 0 && data->width() != width)) {
        LUMO_FAIL("cpvTile->height() == CC_MAXIMAL_CPCOUNT");
        raiseOnError(LB_ERROR_ARGUMENT_MISMATCH);
    }
    std::vector<std::vector<float>> rows;
    for (size_t k = 0; k < count && k < size_t(kControlPointRows); ++k) {
        rows.emplace_back(data->line(int32_t(k)), data->line(int32_t(k)) + data->width());
    }
    return rows;
}

}  // namespace

class ControlPointMasksFilterCPU::Task : public filtering::CPUFilter::Task {
public:
    Task(filtering::FilterImageSource* source, const TaskInfo& info,
         const ControlPointMasksPtr& masks)
        : CPUFilter::Task(source, info), _masks(masks) {}

    void compute(const util::SharedPtr<imaging::ImageTile>& result,
                 const std::vector<imaging::TileArray>& grids, const FilterDataPtr& data,
                 const filtering::PreprocessDataPtr&, const std::vector<Recti>& rects,
                 const std::vector<Vec2i>&) override {
        ControlPointMasks::Params p;
        // The same points, in the same order, as the tables were written with.
        const size_t points = activeControlPoints(*data).size();
        if (points > 0) {
            for (const std::vector<float>& row : tableRows(grids[1], 9, points)) {
                ControlPointMasks::CPCommonValues cv;
                std::copy(row.begin(), row.end(), &cv.centerX);
                p.cpCommonValues.push_back(cv);
            }
            p.cpParameterValues = tableRows(grids[2], 0, points);
        }
        p.inputTiles = grids[0];
        p.inputRect = rects[0];
        p.outputRect = info().tileRect;
        p.mii = readStatistics(grids[3]);
        p.globalWeight = (merge::scalar(*data, "cpGlobalStrength") + 0.5f) * 1500.0f;
        _masks->computeMasks(result, p);
    }

private:
    ControlPointMasksPtr _masks;
};

class ControlPointMasksFilterCPU::ImageSource : public filtering::CPUFilter::ImageSource {
public:
    ImageSource(const filtering::SharedFilter& filter, const Vec2i& size,
                const std::vector<ImagePtr>& inputs, const ControlPointMasksPtr& masks)
        : CPUFilter::ImageSource(filter, size, inputs, imaging::preferredCPUTileSize(),
                                 masks->pixelFormat()),
          _masks(masks) {}

    util::SharedPtr<filtering::FilterTask> createTask(
        const filtering::FilterTaskInfo& info) override {
        return util::SharedPtr<filtering::FilterTask>(
            new Task(this, static_cast<const TaskInfo&>(info), _masks));
    }
    Recti inputRect(const FilterDataPtr&, const std::vector<Vec2i>& sizes, uint32_t index,
                    const Recti& outputRect) override {
        const Vec2i size = index < sizes.size() ? sizes[index] : Vec2i(0, 0);
        if (index == 0) {
            LUMO_ASSERT_MSG(Recti(size).contains(outputRect),
                            "Recti(srcSizes[srcIndex]).contains(outputRect)");
            return outputRect;
        }
        return Recti(size);
    }

private:
    ControlPointMasksPtr _masks;
};

ControlPointMasksFilterCPU::ControlPointMasksFilterCPU(const ControlPointMasksPtr& masks,
                                                       bool cacheTiles)
    : CPUFilter(kControlPointRows, cacheTiles), _masks(masks) {
    addSource(String("inputImg"));
    addSource(String("cvImg"));
    addSource(String("pvImg"));
    addSource(String("miiImg"));
    hdrToneMapParams p;
    hdrToneMapParamsInit(&p);
    merge::addScalar(*this, "cpGlobalStrength", p.cpGlobalStrength, 0.0f, 1.0f, false);
    merge::addScalar(*this, "disableAllControlPoints", 0.0f, 0.0f, 1.0f, true);
    const float zero = 0.0f, one = 1.0f;
    addHandleParameter(String("activated"), 1, &one, &zero, &one);
}

filtering::SharedFilter ControlPointMasksFilterCPU::create(const ControlPointMasksPtr& masks,
                                                           bool cacheTiles) {
    return makeSharedFilter(new ControlPointMasksFilterCPU(masks, cacheTiles));
}

ImagePtr ControlPointMasksFilterCPU::createResultImage(const std::vector<ImagePtr>& sources) {
    if (sources.size() != 4 || !sources[0]) {
        LUMO_FAIL("sources.size() == 4");
        return ImagePtr();
    }
    auto* source = new ImageSource(holder(), sources[0]->size(), sources, _masks);
    return imaging::Image::create(source->selfRef());
}

}  // namespace lumo::kelda

/*
 * Estimates the response curves from a stack of exposures and stores them as a four-row float
 * image. The constructor declares one source per exposure with its value, and createResultImage
 * sets up a result that fits in a single tile. ResponseTask then checks the parameters, sorts the
 * exposures by value, runs the estimator once over the whole images and copies its four curves
 * into the rows.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/merge/ResponseFunctionCalculationFilter.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "imaging/Image.h"
#include "imaging/RawImageStorage.h"
#include "plugin/kelda/src/common4allHosts/backend/ResponseEstimator.h"
#include "plugin/kelda/src/common4allHosts/fgraph/KeldaFilteringUtils.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/MergeCommon.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/PerPixelSource.h"

namespace lumo::kelda {

using filtering::CPUFilter;
using filtering::FilterDataPtr;
using filtering::GenericCPUFilter;
using filtering::ImagePtr;
using math::Recti;
using math::Vec2i;

namespace {

class ResponseTask : public filtering::CPUFilter::Task {
public:
    using CPUFilter::Task::Task;

    // Throws on a bad count or exposure value before any tile is converted, so the estimator never
    // starts on a partial stack.
    void compute(const util::SharedPtr<imaging::ImageTile>& result,
                 const std::vector<imaging::TileArray>& grids, const FilterDataPtr& data,
                 const filtering::PreprocessDataPtr&, const std::vector<Recti>&,
                 const std::vector<Vec2i>& origins) override {
        // The count is a parameter and the grids come from the sources, so the two are compared
        // before grids is indexed.
        const int32_t n = merge::whole(*data, "exposureCount");
        if (n < 1 || size_t(n) > grids.size()) {
            throw lbwrap::LBException(LB_ERROR_INVALID_ARGUMENT);
        }
        std::vector<float> values;
        for (int32_t i = 0; i < n; ++i) {
            values.push_back(merge::exposureValue(*data, i));
            if (!merge::positive(values.back())) {
                throw lbwrap::LBException(LB_ERROR_INVALID_ARGUMENT);
            }
        }
        // Sorts indices rather than values, so that tiles and factors stay paired. Values {4, 1,
        // 2} give the order {1, 2, 0} and the factors {1, 2, 4}; exposures with equal values keep
        // their source order.
        std::vector<size_t> order(static_cast<size_t>(n));
        std::iota(order.begin(), order.end(), size_t(0));
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return double(values[a]) < double(values[b]); });
        std::vector<lbwrap::TilePtr> tiles;
        std::vector<float> factors;
        for (size_t i : order) {
            tiles.push_back(merge::sourceTile(grids, origins, i, imaging::PfRGB8));
            factors.push_back(values[i]);
        }
        hdrResponseCurves* raw = nullptr;
        // The length 65536 must agree with the copy below and with the width in resultSize and
        // preferredTileSize.
        lbwrap::check(hdrResponseCurvesCreate(&raw, 65536));
        const merge::ResponsePtr curves(raw);
        // The merge and the ghost detection compare exposures through these curves.
        ResponseEstimator(ResponseEstimator::Form::Consistent)
            .estimate(tiles, factors, curves.get());
        const auto out =
            result->getTargetStorage<imaging::RawImageStorage>()->getDataTarget<imaging::PfR32F>();
        // This order fixes the meaning of the rows for readers of the image: the lum curve is row
        // 3.
        const float* rows[4] = {curves->red, curves->green, curves->blue, curves->lum};
        for (int32_t r = 0; r < 4; ++r) {
            std::memcpy(out->line(r), rows[r], 65536 * sizeof(float));
        }
    }
};

using ResponseSource = merge::TaskSource<ResponseTask, merge::SourceRegion::WholeFirstSource>;

}  // namespace

ResponseFunctionCalculationFilter::ResponseFunctionCalculationFilter(
    const ExposureCombineParametersPtr& parameters, bool cacheTiles)
    : CPUFilter(0, cacheTiles), _n(merge::exposureCount(*parameters)) {
    for (int32_t i = 0; i < _n; ++i) {
        addSource(KeldaFilteringUtils::exposureSourceName(uint64_t(i)));
    }
    // The upper limit is the number of declared sources, so a count within the range always has a
    // source for each index.
    merge::addScalar(*this, "exposureCount", float(_n), 1, float(_n), true);
    merge::addExposureValues(*this, _n);
}

filtering::SharedFilter ResponseFunctionCalculationFilter::create(
    const ExposureCombineParametersPtr& parameters, bool cacheTiles) {
    return makeSharedFilter(new ResponseFunctionCalculationFilter(parameters, cacheTiles));
}

Vec2i ResponseFunctionCalculationFilter::resultSize(const std::vector<ImagePtr>&) const {
    // The size is that of the curves and doesn't depend on the inputs.
    return Vec2i(65536, 4);
}

ImagePtr ResponseFunctionCalculationFilter::createResultImage(
    const std::vector<ImagePtr>& sources) {
    // The task reads one grid per exposure, so a missing or extra source yields an empty image
    // pointer here.
    if (sources.size() != size_t(_n)) {
        LUMO_FAIL("sources.size() == exposureCount");
        return ImagePtr();
    }
    return merge::createTaskImage<ResponseSource>(*this, sources, preferredTileSize(),
                                                  imaging::PfR32F);
}

}  // namespace lumo::kelda

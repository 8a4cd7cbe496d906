/*
 * Marks clipped pixels of an exposure stack in a four-channel map and then cleans up the marks.
 * ShadowsAndHighlightsFilter owns the two stages and wires them: its exposures go to the
 * detection, the detection's map goes to the post-processing, and that result is its own. The
 * detection can work in separate tiles because each one needs only its own rectangle of the
 * exposures. The clean-up expands marks by a radius, so it runs on the whole map in one tile. Both
 * tasks write through one-channel views of the result, with the same channel order.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/merge/ShadowsAndHighlightsFilter.h"

#include "imaging/Image.h"
#include "lbase/lbFill.h"
#include "lbase/lbTileView.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrClipGhostMasks.h"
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

// Channel `k` of a four-channel float tile as a one-channel view.
lbTile channelOf(const lbwrap::TilePtr& tile, int32_t k) {
    // The view is how callers write into the tile, so the tile must outlive it.
    lbTile view{};
    lbwrap::check(lbGetTileChannel(tile.get(), k, &view));
    return view;
}

// Fills one tile of the map: channels 0 and 1 from the whole stack, channels 2 and 3 from the
// reference exposure alone.
class DetectionTask : public filtering::CPUFilter::Task {
public:
    using CPUFilter::Task::Task;

    void compute(const util::SharedPtr<imaging::ImageTile>& result,
                 const std::vector<imaging::TileArray>& grids, const FilterDataPtr& data,
                 const filtering::PreprocessDataPtr&, const std::vector<Recti>&,
                 const std::vector<Vec2i>& origins) override {
        const filtering::FilterData& d = *data;
        const int32_t n = merge::whole(d, "exposureCount");
        // Checked before the loop below uses the count to index grids.
        if (n < 1 || size_t(n) > grids.size()) {
            throw lbwrap::LBException(LB_ERROR_INVALID_ARGUMENT);
        }
        // The mask functions take raw tile pointers, so held keeps the owning pointers alive until
        // compute returns. Both lists stay in source order, which lets the reference index below
        // address exposures directly.
        std::vector<lbwrap::TilePtr> held;
        std::vector<lbTile*> exposures;
        for (int32_t i = 0; i < n; ++i) {
            held.push_back(merge::sourceTile(grids, origins, size_t(i), imaging::PfRGB16));
            exposures.push_back(held.back().get());
        }
        const lbwrap::TilePtr out =
            lbwrap::wrapResultTile(result, info().tileRect.mins, imaging::PfRGBA32F);
        // Channels 2 and 3 are written only with anti-ghosting on. Without this fill they would
        // have no defined content when it is off.
        lbwrap::check(lbFillTileFloat32(out.get(), 0.0f));
        lbTile shadows = channelOf(out, 0);
        lbTile highlights = channelOf(out, 1);
        hdrClippingMasksMulti(exposures.data(), n, &shadows, &highlights,
                              merge::scalar(d, "shadowsThreshold"),
                              merge::scalar(d, "highlightsThreshold"));
        // The flag is stored as a number, 1 for on and 0 for off.
        if (merge::scalar(d, "antiGhostingEnabled") > 0.0f) {
            // The index is checked against n because it picks an element of exposures without a
            // further bounds test.
            const int32_t reference = merge::checkedIndex(d, "referenceExposureIndex", n);
            lbTile under = channelOf(out, 2);
            lbTile over = channelOf(out, 3);
            hdrClippingMasks(exposures[size_t(reference)], &under, &over,
                             merge::scalar(d, "referenceExposureUnderSaturationThreshold"),
                             merge::scalar(d, "referenceExposureOverSaturationThreshold"));
        }
    }
};

using DetectionSource = merge::TaskSource<DetectionTask, merge::SourceRegion::OutputRect>;

// Cleans the detection's map in place. The clean-up call gets nothing but radii and the four
// result channels, so the marks have to be in the result before it runs.
class PostprocessTask : public filtering::CPUFilter::Task {
public:
    using CPUFilter::Task::Task;

    void compute(const util::SharedPtr<imaging::ImageTile>& result,
                 const std::vector<imaging::TileArray>& grids, const FilterDataPtr& data,
                 const filtering::PreprocessDataPtr&, const std::vector<Recti>&,
                 const std::vector<Vec2i>& origins) override {
        const filtering::FilterData& d = *data;
        const lbwrap::TilePtr out = merge::resultFromFirstSource(
            result, info().tileRect.mins, grids, origins, imaging::PfRGBA32F);
        lbTile channels[4] = {channelOf(out, 0), channelOf(out, 1), channelOf(out, 2),
                              channelOf(out, 3)};
        // The radii are passed in the order of the channels they belong to: shadows, highlights,
        // under-saturation, over-saturation. Swapping two of them would grow the wrong marks.
        hdrClippingMasksCleanup(merge::whole(d, "shadowsExpansionRadius"),
                                merge::whole(d, "highlightsExpansionRadius"),
                                merge::whole(d, "referenceExposureUnderSaturationExpansionRadius"),
                                merge::whole(d, "referenceExposureOverSaturationExpansionRadius"),
                                &channels[0], &channels[1], &channels[2], &channels[3]);
    }
};

using PostprocessSource = merge::TaskSource<PostprocessTask, merge::SourceRegion::WholeFirstSource>;

// Names that the combined filter hands on to the detection. Each must match a parameter that the
// detection's constructor adds.
const char* const kDetectionParameters[] = {"antiGhostingEnabled",
                                            "exposureCount",
                                            "referenceExposureIndex",
                                            "shadowsThreshold",
                                            "highlightsThreshold",
                                            "referenceExposureUnderSaturationThreshold",
                                            "referenceExposureOverSaturationThreshold"};
// Used twice, to declare the parameters of the post-processing and to map them from the combined
// filter, so the two can't drift apart.
const char* const kRadiusParameters[] = {"shadowsExpansionRadius", "highlightsExpansionRadius",
                                         "referenceExposureUnderSaturationExpansionRadius",
                                         "referenceExposureOverSaturationExpansionRadius"};

}  // namespace

ShadowsAndHighlightsDetectionFilter::ShadowsAndHighlightsDetectionFilter(
    const ExposureCombineParametersPtr& parameters, bool cacheTiles)
    : CPUFilter(0, cacheTiles) {
    using merge::addScalar;
    // At least one exposure is needed: with n = 0 the bounds of the clamp below would cross.
    const int32_t n = merge::exposureCount(*parameters);
    for (int32_t i = 0; i < n; ++i) {
        addSource(KeldaFilteringUtils::exposureSourceName(uint64_t(i)));
    }
    addScalar(*this, "exposureCount", float(n), 1, float(n), true);
    // An index outside the stack is pulled to the nearest end: with n = 3, an index of 5 becomes 2
    // and -1 becomes 0.
    addScalar(*this, "referenceExposureIndex",
              float(std::clamp(parameters->_referenceExposureIndex, 0, n - 1)), 0, float(n - 1),
              true);
    addScalar(*this, "antiGhostingEnabled", parameters->_antiGhostingEnabled ? 1.0f : 0.0f, 0, 1,
              true);
    // The ranges meet at 0.5, so a shadows threshold can't rise above a highlights threshold. The
    // same holds for the pair of the reference exposure.
    addScalar(*this, "shadowsThreshold", 0, 0, 0.5f, false);
    addScalar(*this, "highlightsThreshold", 1, 0.5f, 1, false);
    addScalar(*this, "referenceExposureUnderSaturationThreshold", 0, 0, 0.5f, false);
    addScalar(*this, "referenceExposureOverSaturationThreshold", 1, 0.5f, 1, false);
    addScalar(*this, "referenceExposure", 1, 0.5f, 1, false);
    merge::addExposureValues(*this, n);
}

filtering::SharedFilter ShadowsAndHighlightsDetectionFilter::create(
    const ExposureCombineParametersPtr& parameters, bool cacheTiles) {
    return makeSharedFilter(new ShadowsAndHighlightsDetectionFilter(parameters, cacheTiles));
}

ImagePtr ShadowsAndHighlightsDetectionFilter::createResultImage(
    const std::vector<ImagePtr>& sources) {
    // The preferred size of 600 by 600 is passed explicitly; a size of 0 by 0 would take over the
    // tiles of the first exposure.
    return merge::createTaskImage<DetectionSource>(*this, sources, preferredTileSize(),
                                                   imaging::PfRGBA32F);
}

ShadowsAndHighlightsPostprocessFilter::ShadowsAndHighlightsPostprocessFilter(bool cacheTiles)
    : CPUFilter(0, cacheTiles) {
    addSource(String("shadowsAndHighlightsMap"));
    for (const char* name : kRadiusParameters) {
        // All four radii share a default of 1 and a range from 0 to 250.
        merge::addScalar(*this, name, 1, 0, 250, false);
    }
}

filtering::SharedFilter ShadowsAndHighlightsPostprocessFilter::create(bool cacheTiles) {
    return makeSharedFilter(new ShadowsAndHighlightsPostprocessFilter(cacheTiles));
}

ImagePtr ShadowsAndHighlightsPostprocessFilter::createResultImage(
    const std::vector<ImagePtr>& sources) {
    // Passing the full result size as the tile size gives a single tile, which matches the task's
    // request for the whole source.
    return merge::createTaskImage<PostprocessSource>(*this, sources, resultSize(sources),
                                                     imaging::PfRGBA32F);
}

// Declares the same exposure sources as the detection, in the same order, then builds and links
// the two stages. Both must exist before anything is connected or mapped to them.
ShadowsAndHighlightsFilter::ShadowsAndHighlightsFilter(
    const ExposureCombineParametersPtr& parameters, bool cacheTiles)
    : CombinedFilter(0, false) {
    const int32_t n = merge::exposureCount(*parameters);
    for (int32_t i = 0; i < n; ++i) {
        addSource(KeldaFilteringUtils::exposureSourceName(uint64_t(i)));
    }
    // The caching choice goes to the two stages, while the combined filter itself is always built
    // with false.
    _detection = ShadowsAndHighlightsDetectionFilter::create(parameters, cacheTiles);
    _postprocess = ShadowsAndHighlightsPostprocessFilter::create(cacheTiles);
    for (int32_t i = 0; i < n; ++i) {
        // Source i of the combined filter feeds the detection's source of the same name.
        connectInput(_detection, KeldaFilteringUtils::exposureSourceName(uint64_t(i)), i);
    }
    connect(_postprocess, String("shadowsAndHighlightsMap"), _detection);
    for (const char* name : kDetectionParameters) {
        mapParameter(String(name), _detection);
    }
    for (const char* name : kRadiusParameters) {
        mapParameter(String(name), _postprocess);
    }
    setResultFilter(_postprocess);
}

// Lets go of the post-processing first, since it takes its input from the detection. Both are
// released before the base class is destroyed.
ShadowsAndHighlightsFilter::~ShadowsAndHighlightsFilter() {
    _postprocess = filtering::SharedFilter();
    _detection = filtering::SharedFilter();
}

filtering::SharedFilter ShadowsAndHighlightsFilter::create(
    const ExposureCombineParametersPtr& parameters, bool cacheTiles) {
    return makeSharedFilter(new ShadowsAndHighlightsFilter(parameters, cacheTiles));
}

}  // namespace lumo::kelda

/*
 * Builds a ghost mask for one exposure by comparing it with a reference exposure. The combined
 * filter chains four stages: detection, threshold, inversion and postprocessing, with the shadows
 * and highlights map feeding both the first and the last. Sources are addressed by number
 * throughout: for n exposures they are 0 to n-1, the response is n and the map is n+1. Parameters
 * are set on the combined filter and mapped to the stages, and some must reach both detection and
 * postprocessing. When anti-ghosting is off, detection yields a cleared mask, which still passes
 * through threshold and inversion.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/merge/AntiGhostingMaskFilter.h"

#include <cstring>

#include "imaging/Image.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrClipGhostMasks.h"
#include "plugin/kelda/src/common4allHosts/fgraph/KeldaFilteringUtils.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/InvertFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/MergeCommon.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/PerPixelSource.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/ThresholdFilter.h"

namespace lumo::kelda {

using filtering::CPUFilter;
using filtering::FilterDataPtr;
using filtering::GenericCPUFilter;
using filtering::ImagePtr;
using math::Recti;
using math::Vec2i;
namespace names = KeldaFilteringUtils;

namespace {

// The order is part of the contract: the detection task reads these into `w[0]` to `w[5]` and
// passes them on by position, and the defaults in the detection filter's constructor are listed in
// the same order.
const char* const kReciprocityParameters[] = {
    "reciprocityWeightFuncOffsetXLeft",  "reciprocityWeightFuncOffsetYLeft",
    "reciprocityWeightFuncOffsetXRight", "reciprocityWeightFuncOffsetYRight",
    "reciprocityWeightFuncPlateauBegin", "reciprocityWeightFuncPlateauEnd"};

// Computes one tile of the raw mask. `_n` is the exposure count fixed when the filter was built,
// and both exposure indices are checked against it.
class DetectionTask : public filtering::CPUFilter::Task {
public:
    DetectionTask(filtering::FilterImageSource* source, const GenericCPUFilter::TaskInfo& info,
                  int32_t n)
        : CPUFilter::Task(source, info), _n(n) {}

    void compute(const util::SharedPtr<imaging::ImageTile>& result,
                 const std::vector<imaging::TileArray>& grids, const FilterDataPtr& data,
                 const filtering::PreprocessDataPtr&, const std::vector<Recti>&,
                 const std::vector<Vec2i>& origins) override {
        const filtering::FilterData& d = *data;
        const lbwrap::TilePtr out =
            lbwrap::wrapResultTile(result, info().tileRect.mins, imaging::PfR32F);
        // Clearing comes first because the early returns below leave the tile as it is, so they
        // deliver an empty mask and not uninitialized memory.
        lbwrap::check(hdrMaskClear(out.get()));
        // Written as a negated comparison so that a NaN also counts as off.
        if (!(merge::scalar(d, "antiGhostingEnabled") > 0.0f)) {
            return;
        }
        const int32_t e = merge::checkedIndex(d, "exposureIndex", _n);
        const int32_t r = merge::checkedIndex(d, "referenceExposureIndex", _n);
        const float evE = merge::exposureValue(d, e);
        const float evR = merge::exposureValue(d, r);
        // Both exposure values must be positive for a comparison. If either is not, the mask stays
        // cleared and no error is raised.
        if (!merge::positive(evE) || !merge::positive(evR)) {
            return;
        }
        // The conversion to an unsigned type makes a negative index very large, so the single
        // upper-bound test below rejects both -1 and an index past the last source.
        const size_t responseIndex = size_t(merge::whole(d, "responseSourceIndex"));
        const size_t mapIndex = size_t(merge::whole(d, "shadowsAndHighlightsMapSourceIndex"));
        if (responseIndex >= grids.size() || mapIndex >= grids.size()) {
            throw lbwrap::LBException(LB_ERROR_INVALID_ARGUMENT);
        }
        const merge::ResponsePtr curves =
            merge::readResponse(d, grids[responseIndex], origins[responseIndex]);
        // The green curve replaces red and blue, so all three channels are compared through the
        // same response. This has to come after the curves are read and before detection uses
        // them. Each copy covers 65536 entries whatever `responseLength` says, so each channel
        // needs room for that many.
        std::memcpy(curves->red, curves->green, 65536 * sizeof(float));
        std::memcpy(curves->blue, curves->green, 65536 * sizeof(float));
        const lbwrap::TilePtr exposure =
            merge::sourceTile(grids, origins, size_t(e), imaging::PfRGB16);
        const lbwrap::TilePtr reference =
            merge::sourceTile(grids, origins, size_t(r), imaging::PfRGB16);
        const lbwrap::TilePtr map = merge::sourceTile(grids, origins, mapIndex, imaging::PfRGBA32F);
        float w[6];
        for (int k = 0; k < 6; ++k) {
            w[k] = merge::scalar(d, kReciprocityParameters[k]);
        }
        // The four offsets go in before the curves and the two plateau limits after them. All are
        // plain floats, so swapped arguments would compile without complaint.
        hdrGhostMaskDetect(exposure.get(), e, reference.get(), r, _n, map.get(),
                           merge::scalar(d, "underSaturationThreshold"),
                           merge::scalar(d, "overSaturationThreshold"), evE, evR, w[0], w[1], w[2],
                           w[3], curves.get(), w[4], w[5], out.get());
    }

private:
    int32_t _n;
};

// Hands out the detection tasks and tells the framework which part of each input a tile needs. Its
// output format matches the one the task wraps its result in.
class DetectionSource : public filtering::CPUFilter::ImageSource {
public:
    DetectionSource(const filtering::SharedFilter& filter, const Vec2i& size,
                    const std::vector<ImagePtr>& inputs, const Vec2i& tileSize, int32_t n)
        : CPUFilter::ImageSource(filter, size, inputs, tileSize, imaging::PfR32F), _n(n) {}

    util::SharedPtr<filtering::FilterTask> createTask(
        const filtering::FilterTaskInfo& info) override {
        return util::SharedPtr<filtering::FilterTask>(
            new DetectionTask(this, static_cast<const GenericCPUFilter::TaskInfo&>(info), _n));
    }
    Recti inputRect(const FilterDataPtr& data, const std::vector<Vec2i>&, uint32_t index,
                    const Recti& outputRect) override {
        // The response is a table, not a picture, so its full area is requested from the origin
        // whichever tile is being computed: a length of 256 gives 256 x 4. The other inputs line
        // up with the output pixel for pixel and need just the same rectangle.
        if (int32_t(index) == merge::whole(*data, "responseSourceIndex")) {
            return Recti(Vec2i(0, 0), Vec2i(merge::whole(*data, "responseLength"), 4));
        }
        return outputRect;
    }

private:
    int32_t _n;
};

// Refines the mask after it has been thresholded and inverted, using the map as a second input.
class PostprocessTask : public filtering::CPUFilter::Task {
public:
    using CPUFilter::Task::Task;

    void compute(const util::SharedPtr<imaging::ImageTile>& result,
                 const std::vector<imaging::TileArray>& grids, const FilterDataPtr& data,
                 const filtering::PreprocessDataPtr&, const std::vector<Recti>&,
                 const std::vector<Vec2i>& origins) override {
        const filtering::FilterData& d = *data;
        // The result tile starts from source 0, the incoming mask, and is then changed in place.
        // Returning early therefore passes that mask on without expansion or blur.
        const lbwrap::TilePtr out = merge::resultFromFirstSource(result, info().tileRect.mins,
                                                                 grids, origins, imaging::PfR32F);
        // An exposure that is its own reference has nothing to be compared with, so it is left
        // alone, as is every exposure when anti-ghosting is off.
        if (merge::whole(d, "exposureIndex") == merge::whole(d, "referenceExposureIndex") ||
            !(merge::scalar(d, "antiGhostingEnabled") > 0.0f)) {
            return;
        }
        const lbwrap::TilePtr map = merge::sourceTile(grids, origins, 1, imaging::PfRGBA32F);
        hdrGhostMaskPostprocess(map.get(), merge::whole(d, "maskExpansionRadius"),
                                merge::whole(d, "edgeBlurRadius"), out.get());
    }
};

using PostprocessSource = merge::TaskSource<PostprocessTask, merge::SourceRegion::WholeFirstSource>;

// The parameters an exposure's ghost mask shares with its graph; the indices name exposures.
void addSharedParameters(filtering::FilterData& f, const ExposureCombineParameters& p, int32_t n) {
    merge::addScalar(f, "exposureCount", float(n), 1, float(n), true);
    // A reference index out of range is pulled to the nearest exposure: with n = 3, 5 becomes 2
    // and -1 becomes 0. This needs n to be at least 1, since std::clamp is undefined when its
    // lower limit exceeds the upper.
    merge::addScalar(f, "referenceExposureIndex",
                     float(std::clamp(p._referenceExposureIndex, 0, n - 1)), 0, float(n - 1), true);
    merge::addScalar(f, "exposureIndex", 0, 0, float(n - 1), true);
    merge::addScalar(f, "antiGhostingEnabled", p._antiGhostingEnabled ? 1.0f : 0.0f, 0, 1, true);
}

}  // namespace

// The order in which sources are added fixes their numbers, and the task relies on those numbers.
// Exposures come first, then the response, then the map.
AntiGhostingMaskDetectionFilter::AntiGhostingMaskDetectionFilter(
    const ExposureCombineParametersPtr& parameters, bool cacheTiles)
    : CPUFilter(0, cacheTiles), _n(merge::exposureCount(*parameters)) {
    using merge::addScalar;
    const float n = float(_n);
    for (int32_t i = 0; i < _n; ++i) {
        addSource(names::exposureSourceName(uint64_t(i)));
    }
    addSource(String("response"));
    addSource(String("shadowsAndHighlightsMap"));
    addScalar(*this, "debugFlag", 0, 0, 1, true);
    addSharedParameters(*this, *parameters, _n);
    addScalar(*this, "responseLength", 256, 256, 65536, true);
    // These two defaults must agree with the order of the sources above: with three exposures the
    // response is source 3 and the map is source 4.
    addScalar(*this, "responseSourceIndex", n, 0, n, true);
    addScalar(*this, "shadowsAndHighlightsMapSourceIndex", n + 1, 0, n + 1, true);
    // The two ranges meet at 0.5, so the lower threshold can never be set above the upper one.
    addScalar(*this, "underSaturationThreshold", 0, 0, 0.5f, false);
    addScalar(*this, "overSaturationThreshold", 1, 0.5f, 1, false);
    // Values over 255 are 8-bit levels scaled to 0 to 1: 12 becomes about 0.047, 25 about 0.098
    // and 225 about 0.882.
    const float defaults[6] = {12.0f / 255.0f, 0.245f,         225.0f / 255.0f,
                               0.05f,          25.0f / 255.0f, 0.55f};
    for (int k = 0; k < 6; ++k) {
        addScalar(*this, kReciprocityParameters[k], defaults[k], 0, 1, false);
    }
    merge::addExposureValues(*this, _n);
}

filtering::SharedFilter AntiGhostingMaskDetectionFilter::create(
    const ExposureCombineParametersPtr& parameters, bool cacheTiles) {
    return makeSharedFilter(new AntiGhostingMaskDetectionFilter(parameters, cacheTiles));
}

ImagePtr AntiGhostingMaskDetectionFilter::createResultImage(const std::vector<ImagePtr>& sources) {
    // Expects the n exposures plus the response and the map, and a first exposure that is not
    // null. Otherwise the failure is reported and an empty image is returned, which callers have
    // to handle.
    if (sources.size() != size_t(_n + 2) || !sources[0]) {
        LUMO_FAIL("sources.size() == exposureCount + 2");
        return ImagePtr();
    }
    DetectionSource* source =
        new DetectionSource(holder(), resultSize(sources), sources, preferredTileSize(), _n);
    return imaging::Image::create(source->selfRef());
}

// Names just the sources that `compute` reads, at most four of n + 2. With five exposures,
// reference 2 and exposure 4, these are 2, 4, 5 and 6, so exposures 0, 1 and 3 are not needed. If
// `compute` comes to read another source, it must be added here too.
bool AntiGhostingMaskDetectionFilter::usesSource(const FilterDataPtr& data,
                                                 const std::vector<Vec2i>&, uint32_t index) const {
    const int32_t i = int32_t(index);
    return i == merge::whole(*data, "referenceExposureIndex") ||
           i == merge::whole(*data, "exposureIndex") ||
           i == merge::whole(*data, "responseSourceIndex") ||
           i == merge::whole(*data, "shadowsAndHighlightsMapSourceIndex");
}

AntiGhostingMaskPostprocessFilter::AntiGhostingMaskPostprocessFilter(
    const ExposureCombineParametersPtr& parameters, bool cacheTiles)
    : CPUFilter(0, cacheTiles) {
    // The task takes the mask as source 0 and the map as source 1, so these two lines cannot trade
    // places.
    addSource(String("binaryInputImage"));
    addSource(String("shadowsAndHighlightsMap"));
    merge::addScalar(*this, "edgeBlurRadius", 16, 1, 50, false);
    merge::addScalar(*this, "maskExpansionRadius", 0, 0, 100, false);
    addSharedParameters(*this, *parameters, merge::exposureCount(*parameters));
}

filtering::SharedFilter AntiGhostingMaskPostprocessFilter::create(
    const ExposureCombineParametersPtr& parameters, bool cacheTiles) {
    return makeSharedFilter(new AntiGhostingMaskPostprocessFilter(parameters, cacheTiles));
}

ImagePtr AntiGhostingMaskPostprocessFilter::createResultImage(
    const std::vector<ImagePtr>& sources) {
    if (sources.size() != 2 || !sources[0]) {
        LUMO_FAIL("sources.size() == 2");
        return ImagePtr();
    }
    return merge::createTaskImage<PostprocessSource>(*this, sources, resultSize(sources),
                                                     imaging::PfR32F);
}

// Tile caching is passed on to the four stages, while the combined filter itself is created with
// it off.
AntiGhostingMaskFilter::AntiGhostingMaskFilter(const ExposureCombineParametersPtr& parameters,
                                               bool cacheTiles)
    : CombinedFilter(0, false) {
    const int32_t n = merge::exposureCount(*parameters);
    for (int32_t i = 0; i < n; ++i) {
        addSource(names::exposureSourceName(uint64_t(i)));
    }
    addSource(String("response"));
    addSource(String("shadowsAndHighlightsMap"));
    _detection = AntiGhostingMaskDetectionFilter::create(parameters, cacheTiles);
    _threshold = ThresholdFilter::create(cacheTiles);
    _inversion = InvertFilter::create(cacheTiles);
    _postprocess = AntiGhostingMaskPostprocessFilter::create(parameters, cacheTiles);
    // The last argument is the number of this filter's own source. Both filters add their sources
    // in the same order, so exposure j here feeds exposure j of the detection stage.
    for (int32_t j = 0; j < n; ++j) {
        connectInput(_detection, names::exposureSourceName(uint64_t(j)), j);
    }
    connectInput(_detection, String("response"), n);
    connectInput(_detection, String("shadowsAndHighlightsMap"), n + 1);
    // Each call names the receiving stage first and the stage that supplies it last, so the data
    // runs from detection through threshold and inversion to postprocessing.
    connect(_threshold, String("grayScaleImage"), _detection);
    connect(_inversion, String("grayScaleImage"), _threshold);
    connect(_postprocess, String("binaryInputImage"), _inversion);
    connectInput(_postprocess, String("shadowsAndHighlightsMap"), n + 1);
    // Comes to 0.405, which lies within the allowed range of 0.19 to 1.
    const float threshold = (1.0f - 0.19f) / 2.0f;
    merge::addScalar(*this, "transferFuncThreshold", threshold, 0.19f, 1, false);
    // Minimum and maximum are both 0, which pins this parameter to 0.
    merge::addScalar(*this, "transferFuncEpsilon", 0, 0, 0, false);
    mapParameter(String("transferFuncThreshold"), _threshold, String("threshold"));
    mapParameter(String("transferFuncEpsilon"), _threshold, String("epsilon"));
    {
        // Writes the same starting values into the threshold stage itself, so that it agrees with
        // the defaults declared above. The block limits the life of the write lock to these two
        // assignments.
        const auto writer = _threshold->writeLock();
        writer->setParameter(String("threshold"), threshold);
        writer->setParameter(String("epsilon"), 0.0f);
    }
    for (int32_t j = 0; j < n; ++j) {
        mapParameter(names::expEvParamName(uint64_t(j)), _detection);
    }
    // The two source index parameters of the detection stage are not mapped here. They keep their
    // defaults, n and n + 1, which is how the inputs were connected above.
    for (const char* name :
         {"antiGhostingEnabled", "responseLength", "exposureCount", "referenceExposureIndex",
          "exposureIndex", "underSaturationThreshold", "overSaturationThreshold"}) {
        mapParameter(String(name), _detection);
    }
    for (const char* name : kReciprocityParameters) {
        mapParameter(String(name), _detection);
    }
    mapParameter(String("debugFlag"), _detection);
    // The first four names are also mapped to detection. Both stages must see the same values, or
    // one could treat an exposure as the reference while the other does not.
    for (const char* name : {"antiGhostingEnabled", "exposureCount", "exposureIndex",
                             "referenceExposureIndex", "maskExpansionRadius", "edgeBlurRadius"}) {
        mapParameter(String(name), _postprocess);
    }
    setResultFilter(_postprocess);
}

// Releases the stages from the last to the first, so each one is let go before the stage that
// feeds it.
AntiGhostingMaskFilter::~AntiGhostingMaskFilter() {
    _postprocess = filtering::SharedFilter();
    _inversion = filtering::SharedFilter();
    _threshold = filtering::SharedFilter();
    _detection = filtering::SharedFilter();
}

filtering::SharedFilter AntiGhostingMaskFilter::create(
    const ExposureCombineParametersPtr& parameters, bool cacheTiles) {
    return makeSharedFilter(new AntiGhostingMaskFilter(parameters, cacheTiles));
}

}  // namespace lumo::kelda

/*
 * Wires the HDR merge as a fixed graph of inner filters and routes the outer parameters into them.
 * The constructor does all the work in a set order: it declares the sources, creates the filters,
 * connects them, maps parameters, and sets values last so that they travel through mappings that
 * already exist. Pixel data runs from the thumbnails to the response, the map and the masks, then
 * joins the full-size exposures in the merge and ends in the colour conversion. One strength value
 * drives several inner settings through small transforms.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/merge/ExposureCombineFilter.h"

#include <algorithm>
#include <cmath>

#include "plugin/kelda/src/common4allHosts/fgraph/DataProviderFilterR32F.h"
#include "plugin/kelda/src/common4allHosts/fgraph/KeldaFilteringUtils.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/AntiGhostingMaskFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/MergeCommon.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/MergeFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/MergedImageColorConversionFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/ResponseFunctionCalculationFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/ShadowsAndHighlightsFilter.h"

namespace lumo::kelda {

using filtering::CombinedFilter;
using filtering::SharedFilter;
namespace names = KeldaFilteringUtils;

namespace {

// Halves go up: 8.5 gives floor(9.0) = 9, 7.6 gives 8 and 34.0 stays 34.
float rounded(float v) {
    return std::floor(v + 0.5f);
}

// The fixed settings of the shadows-and-highlights map: the same at every strength.
struct FixedSetting {
    const char* name;
    float value;
};
// The thresholds are 16-bit levels divided by 65535, so 62000 becomes about 0.946; the radii are
// whole numbers, 8.5 being stored as 9.
const FixedSetting kMapSettings[] = {
    {"shadowsThreshold", 200.0f / 65535.0f},
    {"highlightsThreshold", 62000.0f / 65535.0f},
    {"referenceExposureUnderSaturationThreshold", 100.0f / 65535.0f},
    {"referenceExposureOverSaturationThreshold", 62000.0f / 65535.0f},
    {"shadowsExpansionRadius", rounded(8.5f)},
    {"highlightsExpansionRadius", rounded(34.0f)},
    {"referenceExposureUnderSaturationExpansionRadius", rounded(8.5f)},
    {"referenceExposureOverSaturationExpansionRadius", rounded(8.5f)}};

// Ignores its input, so a parameter mapped through it receives the same value whatever the outer
// parameter becomes. Only the first of the four components is used.
CombinedFilter::Transform constant(float value) {
    return CombinedFilter::Transform([value](CombinedFilter::Values) {
        return CombinedFilter::Values{value, 0, 0, 0};
    });
}

// Applies f to the first component and zeroes the rest. f is a plain function pointer, captured by
// value, so the transform depends on no object's lifetime.
CombinedFilter::Transform through(float (*f)(float)) {
    return CombinedFilter::Transform([f](CombinedFilter::Values v) {
        return CombinedFilter::Values{f(v[0]), 0, 0, 0};
    });
}

// Sets `name` of `target` to `value` under its write lock, before a transformed mapping onto
// it: a mapping does not push the outer value.
void preset(const SharedFilter& target, const char* name, float value) {
    // The writer lives until the end of this function, so the caller's following mapParameter call
    // does not run inside its scope.
    const auto writer = target->writeLock();
    writer->setParameter(filtering::FilterData::String(name), value);
}

}  // namespace

// Falls linearly from 1 at s = 0 to 0.19 at s = 1, for example 1 - 0.81 * 0.5 = 0.595 at half
// strength. The clamp holds the result in 0.19 to 1 even for s outside 0 to 1.
float ExposureCombineFilter::maskThreshold(float s) {
    return std::min(1.0f, std::max(0.19f, 1.0f - (1.0f - 0.19f) * s));
}

// Grows from 4 to 16 in whole steps: s = 0.5 gives 10, and s = 0.3 gives 7.6, rounded to 8. Unlike
// the threshold it is not clamped, so it relies on s being within 0 to 1.
float ExposureCombineFilter::maskExpansionRadius(float s) {
    return rounded(4.0f + (16.0f - 4.0f) * s);
}

ExposureCombineFilter::ExposureCombineFilter(const ExposureCombineParametersPtr& parameters)
    : CombinedFilter(0, false) {
    const ExposureCombineParameters& p = *parameters;
    const int32_t n = merge::exposureCount(p);
    const float s = p._antiGhostingStrength;
    // The order of these two loops fixes the input numbers used below: full-size exposures take 0
    // to n - 1, thumbnails n to 2n - 1. With n = 3, exposure 1 is input 1 and its thumbnail is
    // input 4.
    for (int32_t i = 0; i < n; ++i) {
        addSource(names::exposureSourceName(uint64_t(i)));
    }
    for (int32_t i = 0; i < n; ++i) {
        addSource(names::exposureThumbnailSourceName(uint64_t(i)));
    }
    _response = ResponseFunctionCalculationFilter::create(parameters, true);
    _multiWeightSet = DataProviderFilterR32F::create(0, 0, 65536, n);
    _shadowsAndHighlights = ShadowsAndHighlightsFilter::create(parameters, true);
    _merge = MergeFilter::create(parameters, true);
    _colourConversion = MergedImageColorConversionFilter::create(true);
    {
        // The rows are raw pointers into the weight set, one curve per exposure, so weights has to
        // outlive the setData call. The enclosing block ends the writer's scope before the filter
        // is connected.
        const merge::WeightSetPtr weights = merge::createWeightSet(n);
        merge::fillDefaultWeights(weights.get());
        std::vector<const float*> rows;
        for (int32_t i = 0; i < n; ++i) {
            rows.push_back(weights->curves[i]->values);
        }
        const auto writer = _multiWeightSet->writeLock();
        static_cast<DataProviderFilterR32F&>(*writer).setData(65536, n, rows.data());
    }
    for (int32_t i = 0; i < n; ++i) {
        _antiGhostingMasks.push_back(AntiGhostingMaskFilter::create(parameters, true));
    }
    // The inner source carries the full-size name but is fed by the thumbnail, hence n + j instead
    // of j.
    for (int32_t j = 0; j < n; ++j) {
        connectInput(_response, names::exposureSourceName(uint64_t(j)), n + j);
    }
    for (int32_t j = 0; j < n; ++j) {
        connectInput(_shadowsAndHighlights, names::exposureSourceName(uint64_t(j)), n + j);
    }
    connect(_merge, String("response"), _response);
    connect(_merge, String("multiWeightSet"), _multiWeightSet);
    connect(_merge, String("shadowsAndHighlightsMap"), _shadowsAndHighlights);
    // Only the merge reads the full-size inputs. Mask i must pair with exposure i, which holds
    // because the masks were pushed in index order.
    for (int32_t i = 0; i < n; ++i) {
        connectInput(_merge, names::exposureSourceName(uint64_t(i)), i);
        connect(_merge, names::maskSourceName(uint64_t(i)), _antiGhostingMasks[size_t(i)]);
    }
    // Each mask is given all thumbnails, not just its own, because it compares its exposure with
    // the reference, and the reference index is a parameter that can change without rewiring.
    for (const SharedFilter& mask : _antiGhostingMasks) {
        for (int32_t j = 0; j < n; ++j) {
            connectInput(mask, names::exposureSourceName(uint64_t(j)), n + j);
        }
        connect(mask, String("response"), _response);
        connect(mask, String("shadowsAndHighlightsMap"), _shadowsAndHighlights);
    }
    connect(_colourConversion, String("mergedImage"), _merge);
    // The strength is declared on the graph itself, since it reaches the inner filters only under
    // other names and through transforms.
    merge::addScalar(*this, "antiGhostingStrength", s, 0, 1, false);

    mapParameter(String("exposureCount"), _response);
    for (int32_t i = 0; i < n; ++i) {
        mapParameter(names::expEvParamName(uint64_t(i)), _response);
    }
    for (const char* name : {"exposureCount", "referenceExposureIndex", "antiGhostingEnabled"}) {
        mapParameter(String(name), _shadowsAndHighlights);
    }
    for (const FixedSetting& setting : kMapSettings) {
        preset(_shadowsAndHighlights, setting.name, setting.value);
        mapParameter(String("antiGhostingStrength"), _shadowsAndHighlights, String(setting.name),
                     constant(setting.value));
    }
    for (const char* name : {"antiGhostingEnabled", "responseLength", "referenceExposureIndex"}) {
        mapParameter(String(name), _merge);
    }
    mapParameter(String("mergeWeightFuncOffsetYLeft"), _merge, String("weightFuncOffsetYLeft"));
    mapParameter(String("mergeWeightFuncOffsetYRight"), _merge, String("weightFuncOffsetYRight"));
    for (const char* name : {"workingColorSpace", "debugFlag", "displayedSourceIndex",
                             "displayMode", "mergedImageSaturation"}) {
        mapParameter(String(name), _merge);
    }
    // The exposure values share one outer name across the response, the merge and the masks, so a
    // single set reaches them all. The enabled switch is mapped to the merge alone; changing it
    // does not alter the response, the map or the masks.
    for (int32_t i = 0; i < n; ++i) {
        mapParameter(names::expEvParamName(uint64_t(i)), _merge);
        mapParameter(names::expEnabledParamName(uint64_t(i)), _merge);
    }
    for (int32_t a = 0; a < n; ++a) {
        const SharedFilter& mask = _antiGhostingMasks[size_t(a)];
        for (int32_t i = 0; i < n; ++i) {
            mapParameter(names::expEvParamName(uint64_t(i)), mask);
        }
        for (const char* name : {"debugFlag", "exposureCount", "antiGhostingEnabled",
                                 "responseLength", "referenceExposureIndex"}) {
            mapParameter(String(name), mask);
        }
        // All masks call this parameter "exposureIndex", so each needs an outer name of its own,
        // "exposureIndex0", "exposureIndex1" and so on; a shared one would make every mask work on
        // the same exposure. The value is set after the mapping, which carries it inward.
        const String indexName(std::string("exposureIndex") + std::to_string(a));
        mapParameter(indexName, mask, String("exposureIndex"));
        setParameter(indexName, float(a));
        // The preset supplies the value for the initial strength and the mapping handles later
        // changes. Without it the mask would keep its own default, because applyParameters below
        // sets the strength to the s it was declared with, which counts as no change.
        preset(mask, "transferFuncThreshold", maskThreshold(s));
        mapParameter(String("antiGhostingStrength"), mask, String("transferFuncThreshold"),
                     through(&ExposureCombineFilter::maskThreshold));
        preset(mask, "maskExpansionRadius", maskExpansionRadius(s));
        mapParameter(String("antiGhostingStrength"), mask, String("maskExpansionRadius"),
                     through(&ExposureCombineFilter::maskExpansionRadius));
        for (const char* name :
             {"edgeBlurRadius", "reciprocityWeightFuncOffsetXLeft",
              "reciprocityWeightFuncOffsetYLeft", "reciprocityWeightFuncOffsetXRight",
              "reciprocityWeightFuncOffsetYRight", "reciprocityWeightFuncPlateauBegin",
              "reciprocityWeightFuncPlateauEnd"}) {
            mapParameter(String(name), mask);
        }
    }
    for (const char* name : {"exposureValue", "outputFacility", "workingColorSpace"}) {
        mapParameter(String(name), _colourConversion);
    }
    // Needs at least n entries in _exposureValues.
    for (int32_t i = 0; i < n; ++i) {
        setParameter(names::expEvParamName(uint64_t(i)), p._exposureValues[size_t(i)]);
    }
    setParameter(String("debugFlag"), 0.0f);
    // Equals the width of the weight table created above; the two have to change together.
    setParameter(String("responseLength"), 65536.0f);
    applyParameters(*this, p);
    setResultFilter(_colourConversion);
}

// Releases the filters in the reverse of their declaration order, the same order implicit
// destruction would follow: the masks, then from the result filter back to the response.
ExposureCombineFilter::~ExposureCombineFilter() {
    _antiGhostingMasks.clear();
    _colourConversion = SharedFilter();
    _merge = SharedFilter();
    _shadowsAndHighlights = SharedFilter();
    _multiWeightSet = SharedFilter();
    _response = SharedFilter();
}

SharedFilter ExposureCombineFilter::create(const ExposureCombineParametersPtr& parameters) {
    return makeSharedFilter(new ExposureCombineFilter(parameters));
}

// Indices, switches and enumerations all travel as floats. No lock is taken here, so for a graph
// already in shared use the caller has to hold its write lock. Exposure values are not covered:
// they are set in the constructor.
void ExposureCombineFilter::applyParameters(filtering::Filter& filter,
                                            const ExposureCombineParameters& p) {
    filter.setParameter(String("referenceExposureIndex"), float(p._referenceExposureIndex));
    filter.setParameter(String("antiGhostingEnabled"), p._antiGhostingEnabled ? 1.0f : 0.0f);
    filter.setParameter(String("antiGhostingStrength"), p._antiGhostingStrength);
    filter.setParameter(String("workingColorSpace"), float(p._workingColorSpace));
    filter.setParameter(String("outputFacility"), float(p._outputFacility));
}

}  // namespace lumo::kelda

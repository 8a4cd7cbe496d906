/*
 * Chains tone mapping, vignette and levels and curves into one filter and presents their
 * parameters as its own. Most parameters are forwarded to one of the three. The detail state,
 * drama state and style strength are kept here instead and turned into a detail and a drama
 * strength for each handle, which are recomputed whenever one of their inputs changes.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/KeldaHDRFilter.h"

#include <iterator>
#include <vector>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/text/convert.h"
#include "filters/LevelsAndCurvesFilter2.h"
#include "plugin/kelda/src/common4allHosts/fgraph/HDRVignetteFilters.h"
#include "plugin/kelda/src/common4allHosts/fgraph/KeldaFilteringUtils.h"
#include "plugin/kelda/src/common4allHosts/fgraph/KeldaHDRStyleMethods.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/ToneMapStages.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/TonemapFilter.h"

namespace lumo::kelda {

using filtering::SharedFilter;
using namespace tonemap;

namespace {

const String kDetailState("detailState");
const String kDramaState("dramaState");
const String kStyleStrength("styleStrength");
const String kDetailStrength("detailStrength");
const String kDramaStrength("dramaStrength");

// These are also the prefixes of the curve filter's parameter names, so the spelling has to match
// that filter.
const char* const kChannels[] = {"RGB", "R", "G", "B", "SmartBrightness"};

const char* onOff(bool on) {
    return on ? "true" : "false";
}

}  // namespace

// The three filters are created first, because the mappings and connections below refer to them.
KeldaHDRFilter::KeldaHDRFilter(const filtering::ImagePtr& input) : CombinedFilter(64, true) {
    _tonemap = makeSharedFilter(new TonemapFilter(input, true));
    _vignette = makeSharedFilter(
        new VignetteFilter(KeldaFilteringUtils::filterCachesTiles(String("VignetteFilter"))));
    _levelsAndCurves = makeSharedFilter(new filtering::LevelsAndCurvesFilter2(
        KeldaFilteringUtils::filterCachesTiles(String("LevelsAndCurvesFilter"))));

    // The position in this array is also the input index used when connecting the tone mapper
    // below, so the order has to match that filter's own sources.
    const String sources[] = {kInputImage,         kHistDataImage,  kMiiDataImage,
                              kDownscaledLumImage, kLuminanceImage, kDownscaledLumImageForULF};
    for (const String& name : sources) {
        addSource(name);
    }

    std::vector<String> names, handleNames;
    {
        // The names are copied out under the read lock, which ends with this block, so it is no
        // longer held when the same filter is passed to the mapping calls.
        const auto tonemap = _tonemap->readLock();
        for (int32_t i = 0; i < tonemap->parameterCount(); ++i) {
            names.push_back(tonemap->parameterName(i));
        }
        for (int32_t i = 0; i < tonemap->handleParameterCount(); ++i) {
            handleNames.push_back(tonemap->handleParameterName(i));
        }
    }
    for (const String& name : names) {
        mapParameter(name, _tonemap);
    }
    for (const String& name : handleNames) {
        mapHandleParameter(name, _tonemap);
    }
    const float half = 0.5f, zero = 0.0f, one = 1.0f;
    // This per-handle strength belongs to this filter and is not mapped. An ordinary parameter of
    // the same name is added further down, and the two are combined in updateHandleStrengths.
    addHandleParameter(kStyleStrength, 1, &half, &zero, &one);

    for (const char* name :
         {"vigStrength", "vigShape", "vigSize", "vignetteCenterX", "vignetteCenterY"}) {
        mapParameter(String(name), _vignette);
    }
    mapParameter(String("lacStrength"), _levelsAndCurves, String("strength"));
    for (const char* channel : kChannels) {
        const String prefix(channel);
        mapParameter("lac" + prefix + "numPoints", _levelsAndCurves, prefix + "numPoints");
        mapParameter("lac" + prefix + "gamma", _levelsAndCurves, prefix + "gamma");
        // Each channel has points 0 to 11, so lacRGBpoint0 leads to RGBpoint0. With the point
        // count and gamma that makes 14 mappings a channel and 70 for the five channels.
        for (int k = 0; k < 12; ++k) {
            const String point = prefix + "point" + lumo::text::itostr(k, 10);
            mapParameter("lac" + point, _levelsAndCurves, point);
        }
    }

    const float four = 4.0f, six = 6.0f;
    // The states are whole numbers held as floats, with the default 1. Detail runs from 0 to 4 and
    // drama from 0 to 6.
    addParameter(kDetailState, 1, &one, &zero, &four);
    addParameter(kDramaState, 1, &one, &zero, &six);
    addParameter(kStyleStrength, 1, &half, &zero, &one);

    for (int32_t i = 0; i < int32_t(std::size(sources)); ++i) {
        connectInput(_tonemap, sources[i], i);
    }
    // The image passes from the tone mapper through the vignette to levels and curves, whose
    // output is the result of the whole chain. The outer sources feed the tone mapper alone.
    connect(_vignette, kInputImage, _tonemap);
    connect(_levelsAndCurves, kInputImage, _vignette);
    setResultFilter(_levelsAndCurves);
}

// The references are dropped from the end of the chain to its start, so a consumer goes before the
// filter it reads from. Assigning them here fixes that order regardless of how the members are
// declared.
KeldaHDRFilter::~KeldaHDRFilter() {
    _levelsAndCurves = SharedFilter();
    _vignette = SharedFilter();
    _tonemap = SharedFilter();
}

void KeldaHDRFilter::setLevelsAndCurvesActive(bool on) {
    setFilterEnabled(_levelsAndCurves, on);
    LUMO_LOGF(DEBUG, "Activated levels & curves: %*") % onOff(on);
}

void KeldaHDRFilter::setVignetteActive(bool on) {
    setFilterEnabled(_vignette, on);
    LUMO_LOGF(DEBUG, "Activated vignette: %*") % onOff(on);
}

void KeldaHDRFilter::setGndActive(bool on) {
    // Unlike the two switches above, this sets a parameter, since the chain has no separate filter
    // for it that could be enabled or disabled.
    setParameter(String("gndActive"), on ? 1.0f : 0.0f);
    LUMO_LOGF(DEBUG, "Activated GND Filter: %*") % onOff(on);
}

void KeldaHDRFilter::updateHandleStrengths(int64_t id, uint32_t detailState, uint32_t dramaState,
                                           float globalStrength) {
    // Combines the handle's own style strength with the global one and the two states. The results
    // go to handle parameters that are not added here, so they have to be among those mapped from
    // the tone mapper.
    const float own = handleParameterValues(id, kStyleStrength)[0];
    const auto [detail, drama] = KeldaHDRStyleMethods::controlPointStyleStrengths(
        detailState, dramaState, own, globalStrength);
    setHandleParameter(id, kDetailStrength, detail);
    setHandleParameter(id, kDramaStrength, drama);
}

void KeldaHDRFilter::parameterChanged(int32_t pidx) {
    const String name = parameterName(pidx);
    if (name == kDetailState || name == kDramaState || name == kStyleStrength) {
        // The conversion to an integer drops any fraction, and the minimum of 0 keeps the value
        // valid for an unsigned type.
        const auto detailState = uint32_t(parameterValues(kDetailState)[0]);
        const auto dramaState = uint32_t(parameterValues(kDramaState)[0]);
        const float global = parameterValues(kStyleStrength)[0];
        // The ids are copied first, so the loop holds no iterator into the handles while it writes
        // to them.
        const std::vector<int64_t> ids(handlesBegin(), handlesEnd());
        for (const int64_t id : ids) {
            updateHandleStrengths(id, detailState, dramaState, global);
        }
    }
    // The base class is told in every case, after the handles have been brought up to date.
    CombinedFilter::parameterChanged(pidx);
}

void KeldaHDRFilter::handleParameterChanged(int64_t id, int32_t pidx) {
    // Any other handle parameter takes the base class's route. The style strength does not go
    // there itself and acts only through the two strengths derived from it, here for the one
    // handle that changed.
    if (handleParameterName(pidx) != kStyleStrength) {
        CombinedFilter::handleParameterChanged(id, pidx);
        return;
    }
    updateHandleStrengths(id, uint32_t(parameterValues(kDetailState)[0]),
                          uint32_t(parameterValues(kDramaState)[0]),
                          parameterValues(kStyleStrength)[0]);
}

}  // namespace lumo::kelda

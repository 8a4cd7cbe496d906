/*
 * Assembles the blend graph whose display runs on the CPU. Control-point tables feed three mask
 * filters: the first two masks act on the brightness and cross-scale stages, and all three go to
 * the display as images. The brightness and cross-scale stages yield the new luminance, which the
 * display combines with the HDR image, the statistics and the black-and-white point. All work is
 * done in the constructor, in the order create, declare sources, map parameters, connect.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/BlendFilterCPU.h"

#include <initializer_list>

#include "plugin/kelda/src/common4allHosts/fgraph/KeldaFilteringUtils.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/MergeCommon.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/BlendGraphParts.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/BrightnessChangesFilterCPU.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/CPCommonValuesSetupFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/CPParameterValuesSetupFilters.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/ControlPointMasksFilterCPU.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/CrossScaleFilterCPU.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/DisplayFilterCPU.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/ToneMapStages.h"

namespace lumo::kelda {

using filtering::SharedFilter;
using namespace tonemap;

namespace {

// The class name is the lookup key, so the string must match the filter being created; the three
// mask filters share one answer.
bool caching(const char* className) {
    return KeldaFilteringUtils::filterCachesTiles(String(className));
}

}  // namespace

// The answer to caching() is taken once per filter here, so a later change of that setting does
// not reach a graph already built.
BlendFilterCPU::BlendFilterCPU(const filtering::ImagePtr& fullResolutionImage)
    : CombinedFilter(64, false) {
    _brightness = BrightnessChangesFilterCPU::create(caching("BrightnessChangesFilterCPU"));
    _crossScale = CrossScaleFilterCPU::create(caching("CrossScaleFilterCPU"));
    _display = DisplayFilterCPU::create(caching("DisplayFilterCPU"));
    _commonValues = CPCommonValuesSetupFilter::create(fullResolutionImage);
    _brightnessValues = CPBrightnessChangesParameterValuesSetupFilter::create();
    _highPrecisionValues = CPHighPrecisionParameterValuesSetupFilter::create();
    _displayValues = CPDisplayParameterValuesSetupFilter::create();
    // The three filters differ only in the mask object they are given; each has its own.
    _mask0 = ControlPointMasksFilterCPU::create(ControlPointMasksPtr(new ControlPointMasks0()),
                                                caching("ControlPointMasksFilterCPU"));
    _mask1 = ControlPointMasksFilterCPU::create(ControlPointMasksPtr(new ControlPointMasks1()),
                                                caching("ControlPointMasksFilterCPU"));
    _mask2 = ControlPointMasksFilterCPU::create(ControlPointMasksPtr(new ControlPointMasks2()),
                                                caching("ControlPointMasksFilterCPU"));

    // Positions in this list are the indices used by connectInput: 0 is the HDR image, 1 the
    // statistics, 2 the black-and-white point and 8 the luminance. Reordering it would silently
    // connect the wrong images.
    for (const char* name :
         {"inputImage", "miidataimg", "bandwpointImage", "ulfImage", "gaussImage", "lscImage",
          "strucImage", "sinterImage", "luminanceImage"}) {
        addSource(String(name));
    }

    // One outer parameter may drive several filters, and a name may be mapped again further down:
    // "ec" and "structureStrength" go to the brightness stage first and to the display in a later
    // call.
    const auto map = [this](const char* name, std::initializer_list<SharedFilter> targets) {
        for (const SharedFilter& t : targets) {
            mapParameter(String(name), t);
        }
    };
    // The cross scale follows the global strength in this graph, as it does "surreal" and
    // "structureStrength" below.
    map("strength", {_brightness, _display, _crossScale});
    map("strengthModifierDark", {_brightness});
    map("strengthModifierBright", {_brightness});
    map("surreal", {_brightness, _crossScale});
    map("structureStrength", {_brightness, _crossScale});
    for (const char* name : {"ulfInfluence", "weightReflum", "ec", "gndRotation", "gndBlend",
                             "gndVerticalShift", "gndAlpha0", "gndAlpha1", "gndActive"}) {
        map(name, {_brightness});
    }
    for (const char* name :
         {"showPureHDR", "ec", "structureStrength", "contrast", "saturation", "satModifier",
          "blackPoint", "whitePoint", "blacks", "whites", "temperature", "tint",
          "showClippedShadows", "showClippedHighlights"}) {
        map(name, {_display});
    }
    // Only the GPU twin reads it; declared here so that both graphs list the same parameters.
    merge::addScalar(*this, "debug", 0.5f, 0.0f, 1.0f, false);
    for (const char* name :
         {"crossScaleA", "crossScaleB", "crossScaleC", "crossScaleD", "crossScaleSelector",
          "crossScaleE", "crossScaleF", "crossScaleG", "crossScaleH", "crossScaleI", "crossScaleJ",
          "crossScaleStrength", "crossScaleOriginalWidth", "crossScaleOriginalHeight"}) {
        map(name, {_crossScale});
    }
    // Reaches the same eight filters as the per-point "activated" below. A new filter that handles
    // control points belongs in both lists, or it would go on using points that the others ignore.
    map("disableAllControlPoints", {_commonValues, _brightnessValues, _highPrecisionValues,
                                    _displayValues, _mask0, _mask1, _mask2, _display});
    map("globalInking", {_display});
    map("cpGlobalStrength", {_mask0, _mask1, _mask2});
    // The three falloff strengths go only to the common values, as do center and diameter; the
    // masks depend on them through that table.
    map("cpDistanceStrength", {_commonValues});
    map("cpLumStrength", {_commonValues});
    map("cpChromaStrength", {_commonValues});

    // The counterpart of `map` for parameters that exist once per control point.
    const auto mapHandle = [this](const char* name, std::initializer_list<SharedFilter> targets) {
        for (const SharedFilter& t : targets) {
            mapHandleParameter(String(name), t);
        }
    };
    mapHandle("center", {_commonValues});
    mapHandle("diameter", {_commonValues});
    mapHandle("activated", {_commonValues, _brightnessValues, _highPrecisionValues, _displayValues,
                            _mask0, _mask1, _mask2, _display});
    mapHandle("inking", {_display, _displayValues});
    mapPointSliders(*this, _brightnessValues, _highPrecisionValues, _displayValues);

    // Pairs each mask with the table of the sliders it carries: brightness changes, high precision
    // and display. A swapped pair would apply one group's sliders in another group's stage.
    connectMasks(
        *this, _commonValues,
        {{_mask0, _brightnessValues}, {_mask1, _highPrecisionValues}, {_mask2, _displayValues}});
    // Only the first two masks take part here; the third serves the display alone.
    connectBrightnessAndCrossScale(*this, _brightness, _crossScale, _mask0, _mask1);
    // The first name is the display's own source name, the number a position in this graph's
    // source list.
    connectInput(_display, String("hdrImg"), 0);
    connectInput(_display, String("lumImg"), 8);
    connectInput(_display, String("miiImg"), 1);
    connectInput(_display, String("bawImg"), 2);
    // The display takes its tone-mapped luminance from the cross scale, the last stage before it,
    // and not from the brightness stage.
    connect(_display, String("tlumImg"), _crossScale);
    connect(_display, String("cp0Img"), _mask0);
    connect(_display, String("cp1Img"), _mask1);
    connect(_display, String("cp2Img"), _mask2);
    setResultFilter(_display);
}

// Clears the members through pointers, since a list of handles would only hold copies; the
// display's masks and the tables go before the stages.
BlendFilterCPU::~BlendFilterCPU() {
    for (SharedFilter* f :
         {&_mask2, &_mask1, &_mask0, &_displayValues, &_highPrecisionValues, &_brightnessValues,
          &_commonValues, &_display, &_crossScale, &_brightness}) {
        *f = SharedFilter();
    }
}

SharedFilter BlendFilterCPU::create(const filtering::ImagePtr& fullResolutionImage) {
    return makeSharedFilter(new BlendFilterCPU(fullResolutionImage));
}

}  // namespace lumo::kelda

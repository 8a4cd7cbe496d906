/*
 * Assembles the blend graph whose display runs on the GPU, while the brightness, cross-scale and
 * mask stages stay on the CPU. Two masks are built as images for those CPU stages. The display
 * gets no mask images: it takes the common values and all three parameter tables directly,
 * together with a lookup table from a filter of its own. Sources are addressed by their position
 * in the list declared in the constructor.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/BlendFilterGPU.h"

#include <initializer_list>

#include "plugin/kelda/src/common4allHosts/fgraph/KeldaFilteringUtils.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/BlendGraphParts.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/BrightnessChangesFilterCPU.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/CPCommonValuesSetupFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/CPParameterValuesSetupFilters.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/ControlPointMasksFilterCPU.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/CrossScaleFilterCPU.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/DisplayFilterGPU.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/ToneMapStages.h"

namespace lumo::kelda {

using filtering::SharedFilter;
using namespace tonemap;

namespace {

// The key is the class name of the filter about to be created, so the GPU display is looked up
// separately from its CPU counterpart.
bool caching(const char* className) {
    return KeldaFilteringUtils::filterCachesTiles(String(className));
}

}  // namespace

// Filters are created first, because the mappings and connections below take copies of the
// handles; assigning a new filter to a member afterwards would leave them on the old one.
BlendFilterGPU::BlendFilterGPU(const filtering::ImagePtr& fullResolutionImage)
    : CombinedFilter(64, false) {
    _brightness = BrightnessChangesFilterCPU::create(caching("BrightnessChangesFilterCPU"));
    _crossScale = CrossScaleFilterCPU::create(caching("CrossScaleFilterCPU"));
    _display = DisplayFilterGPU::create(caching("DisplayFilterGPU"));
    // Has no mapped parameters and no connected inputs in this graph; it only supplies the
    // display.
    _displayLUT = LUTForDisplayFilterGPU::create();
    _commonValues = CPCommonValuesSetupFilter::create(fullResolutionImage);
    _brightnessValues = CPBrightnessChangesParameterValuesSetupFilter::create();
    _highPrecisionValues = CPHighPrecisionParameterValuesSetupFilter::create();
    _displayValues = CPDisplayParameterValuesSetupFilter::create();
    // Only the masks for brightness changes and high precision are needed as images, since the
    // stages that use them run on the CPU. There is no third mask filter, as the display works
    // from the tables.
    _mask0 = ControlPointMasksFilterCPU::create(ControlPointMasksPtr(new ControlPointMasks0()),
                                                caching("ControlPointMasksFilterCPU"));
    _mask1 = ControlPointMasksFilterCPU::create(ControlPointMasksPtr(new ControlPointMasks1()),
                                                caching("ControlPointMasksFilterCPU"));

    // The order must match the CPU graph's list, and the indices given to connectInput below
    // depend on it.
    for (const char* name :
         {"inputImage", "miidataimg", "bandwpointImage", "ulfImage", "gaussImage", "lscImage",
          "strucImage", "sinterImage", "luminanceImage"}) {
        addSource(String(name));
    }

    // Calling this twice with one name adds targets, which is how "ec" and "structureStrength"
    // reach both the brightness stage and the display.
    const auto map = [this](const char* name, std::initializer_list<SharedFilter> targets) {
        for (const SharedFilter& t : targets) {
            mapParameter(String(name), t);
        }
    };
    // The cross scale keeps its own strengths here.
    map("strength", {_brightness, _display});
    // "surreal" and "structureStrength" go to the brightness stage here and are not forwarded to
    // the cross scale.
    for (const char* name :
         {"strengthModifierDark", "strengthModifierBright", "surreal", "structureStrength",
          "ulfInfluence", "weightReflum", "ec", "gndRotation", "gndBlend", "gndVerticalShift",
          "gndAlpha0", "gndAlpha1", "gndActive"}) {
        map(name, {_brightness});
    }
    // The same list as for the CPU display plus "debug", which this display reads itself.
    for (const char* name :
         {"showPureHDR", "ec", "structureStrength", "contrast", "saturation", "satModifier",
          "blackPoint", "whitePoint", "blacks", "whites", "temperature", "tint",
          "showClippedShadows", "showClippedHighlights", "debug"}) {
        map(name, {_display});
    }
    for (const char* name :
         {"crossScaleA", "crossScaleB", "crossScaleC", "crossScaleD", "crossScaleSelector",
          "crossScaleE", "crossScaleF", "crossScaleG", "crossScaleH", "crossScaleI", "crossScaleJ",
          "crossScaleStrength", "crossScaleOriginalWidth", "crossScaleOriginalHeight"}) {
        map(name, {_crossScale});
    }
    // Must name the same filters as "activated" below, so that switching off all points and
    // switching off a single one act on the same stages.
    map("disableAllControlPoints", {_commonValues, _brightnessValues, _highPrecisionValues,
                                    _displayValues, _mask0, _mask1, _display});
    map("globalInking", {_display});
    // The display is a target here, unlike in the CPU graph: there the strength arrives inside the
    // mask images, while this display gets only tables and has to apply it itself.
    map("cpGlobalStrength", {_display, _mask0, _mask1});
    map("cpDistanceStrength", {_commonValues});
    map("cpLumStrength", {_commonValues});
    map("cpChromaStrength", {_commonValues});

    // For parameters with one value per control point, where `map` handles those with one value
    // for the whole graph.
    const auto mapHandle = [this](const char* name, std::initializer_list<SharedFilter> targets) {
        for (const SharedFilter& t : targets) {
            mapHandleParameter(String(name), t);
        }
    };
    mapHandle("center", {_commonValues});
    mapHandle("diameter", {_commonValues});
    mapHandle("activated", {_commonValues, _brightnessValues, _highPrecisionValues, _displayValues,
                            _mask0, _mask1, _display});
    // Goes to the display directly and also into the table of display values.
    mapHandle("inking", {_display, _displayValues});
    mapPointSliders(*this, _brightnessValues, _highPrecisionValues, _displayValues);

    // Two pairs only: _displayValues has no mask filter here and is connected straight to the
    // display.
    connectMasks(*this, _commonValues,
                 {{_mask0, _brightnessValues}, {_mask1, _highPrecisionValues}});
    // The same wiring helper as in the CPU graph, so both graphs compute the new brightness from
    // the same connections.
    connectBrightnessAndCrossScale(*this, _brightness, _crossScale, _mask0, _mask1);
    connectInput(_display, kInputImage, 0);
    connectInput(_display, kLuminanceImage, 8);
    connectInput(_display, kMiiDataImage, 1);
    connectInput(_display, String("bandwpointImage"), 2);
    // The result of the CPU stages enters the GPU display here as its new brightness.
    connect(_display, kNewBrightnessImage, _crossScale);
    connect(_display, kDisplayLUTImage, _displayLUT);
    connect(_display, kCommonValuesImage, _commonValues);
    // The numbered tables follow the mask order: 0 brightness changes, 1 high precision, 2
    // display. Exchanging two of them would make the display read one group's sliders as
    // another's.
    connect(_display, kParameterValues0Image, _brightnessValues);
    connect(_display, kParameterValues1Image, _highPrecisionValues);
    connect(_display, kParameterValues2Image, _displayValues);
    setResultFilter(_display);
}

// Resets the members themselves through pointers, tables and masks first and the brightness stage
// last.
BlendFilterGPU::~BlendFilterGPU() {
    for (SharedFilter* f :
         {&_mask1, &_mask0, &_displayValues, &_highPrecisionValues, &_brightnessValues,
          &_commonValues, &_displayLUT, &_display, &_crossScale, &_brightness}) {
        *f = SharedFilter();
    }
}

SharedFilter BlendFilterGPU::create(const filtering::ImagePtr& fullResolutionImage) {
    return makeSharedFilter(new BlendFilterGPU(fullResolutionImage));
}

}  // namespace lumo::kelda

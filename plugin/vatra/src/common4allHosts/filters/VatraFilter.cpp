/*
 * Assembles the black-and-white conversion as a graph of sub-filters and decides which of two
 * nodes delivers the result. Construction registers the inputs, creates the nodes, wires them,
 * sets their fixed values and then maps the outer parameters and handle parameters onto them.
 * Image data runs through the smoothing, transfers and diffusions into the central conversion,
 * then through the border to grain and toning. Later parameter and handle changes pass through the
 * base class first and may then switch the result to the inking display or toggle the border.
 */
#include "plugin/vatra/src/common4allHosts/filters/VatraFilter.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "filters/GradfixFilter.h"
#include "filters/ImageBorderFilter.h"
#include "filters/SSBFilterOptimizedGPU.h"
#include "filters/TileTransferFullResolutionFilter.h"
#include "plugin/sorrel/src/common/filtering/InkingSwitchFilter.h"
#include "plugin/vatra/src/common4allHosts/filters/CentralProcessingFilterGPU.h"
#include "plugin/vatra/src/common4allHosts/filters/CentralProcessingParameters.h"
#include "plugin/vatra/src/common4allHosts/filters/GrainBlurAndMixAndToningFilter.h"
#include "plugin/vatra/src/common4allHosts/filters/InkingFilter.h"
#include "plugin/vatra/src/common4allHosts/filters/LuminanceFilter.h"
#include "plugin/vatra/src/common4allHosts/filters/VatraCPParameterSetupFilter.h"

namespace lumo {
namespace vatra {

using lumo::filtering::Filter;
using lumo::filtering::FilterData;
using lumo::filtering::GradfixFilterCPU;
using lumo::filtering::SharedFilter;
using lumo::filtering::TileTransferFullResolutionFilter;
using String = FilterData::String;

namespace {

constexpr int kMaxHandles = 99;

// The graph's inputs, in source order.
enum Input : int32_t {
    kOriginalImage,
    kTexture1,
    // The five border textures take indices 1 to 5, so the transfer functions start at 6. These
    // values must follow the order of kInputNames, because the wiring addresses the inputs by
    // index.
    kTransferLscStructure = 6,
    kTransferLscFineStructure,
    kTransferLscSoftContrast,
    kTransferSinterAdaptiveBrightness,
    kTransferSinterHiKey,
    kTransferSinterLowKey,
    kTransferSinterHiKeyLowKey,
};

// The constructor adds the sources in exactly this order; moving an entry without changing Input
// would connect a node to the wrong image.
const char* const kInputNames[] = {"originalImage",
                                   "texture1",
                                   "texture2",
                                   "texture3",
                                   "texture4",
                                   "texture5",
                                   "transferLSCStructure",
                                   "transferLSCFineStructure",
                                   "transferLSCSoftContrast",
                                   "transferSinterAdaptiveBrightness",
                                   "transferSinterHiKey",
                                   "transferSinterLowKey",
                                   "transferSinterHiKeyLowKey"};

// A tile transfer, the input it applies and the diffusion that takes its result ("processedImage"),
// in wiring order; the structure transfer's diffusion is wired after the luminance.
struct TransferLane {
    VatraFilter::Node transfer;
    Input functions;
    VatraFilter::Node diffusion;
    // Used for both components of the transfer's "tileSize".
    float tileSize;
};
// kNodeCount in the diffusion column means that the loop in wire() connects no diffusion. The soft
// contrast result goes to the conversion directly, and the structure transfer gets its diffusion
// in a separate step.
const TransferLane kLanes[] = {
    {VatraFilter::kStructureTransfer, kTransferLscStructure, VatraFilter::kNodeCount, 0.03125f},
    {VatraFilter::kSoftContrastTransfer, kTransferLscSoftContrast, VatraFilter::kNodeCount, 0.05f},
    {VatraFilter::kAdaptiveBrightnessTransfer, kTransferSinterAdaptiveBrightness,
     VatraFilter::kAdaptiveBrightnessDiffusion, 0.02f},
    {VatraFilter::kHiLowKeyTransfer, kTransferSinterHiKeyLowKey, VatraFilter::kHiLowKeyDiffusion,
     0.167f},
    {VatraFilter::kHiKeyTransfer, kTransferSinterHiKey, VatraFilter::kHiKeyDiffusion, 0.15f},
    {VatraFilter::kLowKeyTransfer, kTransferSinterLowKey, VatraFilter::kLowKeyDiffusion, 0.2f},
};

// The nodes that receive "originalWidth" but, unlike the transfers, not "originalHeight".
const VatraFilter::Node kDiffusions[] = {VatraFilter::kStructureDiffusion,
                                         VatraFilter::kFineStructureDiffusion,
                                         VatraFilter::kAdaptiveBrightnessDiffusion,
                                         VatraFilter::kHiLowKeyDiffusion,
                                         VatraFilter::kHiKeyDiffusion,
                                         VatraFilter::kLowKeyDiffusion};

// The central conversion's detail sources and the nodes that make them.
struct CentralFeed {
    CentralSource source;
    VatraFilter::Node producer;
};
// Pairs each conversion input with the node that fills it. The original image is missing here
// because it comes from a graph input, not from a node, and wire() connects it separately.
const CentralFeed kCentralFeeds[] = {
    {kDenoisedImage, VatraFilter::kSmoothing},
    {kSinterImage1, VatraFilter::kAdaptiveBrightnessDiffusion},
    {kSinterImage2, VatraFilter::kHiLowKeyDiffusion},
    {kSinterImageHi, VatraFilter::kHiKeyDiffusion},
    {kSinterImageLow, VatraFilter::kLowKeyDiffusion},
    {kStructureImage, VatraFilter::kStructureDiffusion},
    {kFineStructureImage, VatraFilter::kFineStructureDiffusion},
    {kSoftContrastLscImage, VatraFilter::kSoftContrastTransfer},
    {kCpParameterImage, VatraFilter::kControlPointTable},
};

struct Setting {
    const char* name;
    float value;
};
struct DiffusionSettings {
    VatraFilter::Node node;
    std::vector<Setting> settings;
};
// Must stay above kDiffusionSettings, which copies it during static initialisation; objects in one
// source file are initialised in the order of their definitions.
const std::vector<Setting> kSinterDiffusion = {{"numberOfTimesteps", 2}, {"deltaT", 3}};
const DiffusionSettings kDiffusionSettings[] = {
    {VatraFilter::kAdaptiveBrightnessDiffusion, kSinterDiffusion},
    {VatraFilter::kHiLowKeyDiffusion, kSinterDiffusion},
    {VatraFilter::kHiKeyDiffusion, kSinterDiffusion},
    {VatraFilter::kLowKeyDiffusion, kSinterDiffusion},
    {VatraFilter::kStructureDiffusion,
     {{"numberOfTimesteps", 2}, {"deltaT", 1}, {"sharpenStrength", 1.5f}, {"sharpenSigma", 5.5f}}},
    {VatraFilter::kFineStructureDiffusion,
     {{"numberOfTimesteps", 2}, {"deltaT", 7}, {"equalizeKappa", 0.12f}, {"equalizeGamma", 0.45f}}},
};

// The conversion's parameters that the graph declares, forwards elsewhere as well, or leaves at
// their defaults; every other one it passes on as it is.
const char* const kCentralOwnForwarding[] = {"filmTypesSectionEnabled", "stylizingSectionEnabled",
                                             "controlPointListEnabled", "originalWidth",
                                             "originalHeight",          "beImageSize"};
// Passed to the grain and toning node under unchanged names. Its two section switches are not
// listed because they are mapped there under different names.
const char* const kGrainAndToningParameters[] = {
    "grainSliderStrength", "grainSliderSoftness", "originalWidth", "originalHeight",
    "toningStrength",      "toneHueLow",          "toneHueHigh",   "toneHueBalance",
    "toneStrengthLow",     "toneStrengthHigh"};
const char* const kBorderParameters[] = {"borderType", "borderSize", "borderSpread", "borderGrunge",
                                         "borderRandom"};

String name(const char* text) {
    return String(text);
}

// Requests a copy of the characters, since the callers' text is a temporary std::string that is
// gone once the statement ends.
String copiedName(const std::string& text) {
    return String(text.c_str(), lumo::text::MrmCopy);
}

// Gives the first component, or 0 for a parameter that is not declared, so an absent switch reads
// as off.
float valueOf(const FilterData& data, const String& parameter) {
    const float* v = data.parameterValues(parameter);
    return v ? v[0] : 0.0f;
}

}  // namespace

VatraFilter::VatraFilter(int grainCacheFlag, int suppressInking)
    : CombinedFilter(kMaxHandles, false), _suppressInking(suppressInking) {
    // Has to run before wire(), which refers to these sources by their position: "originalImage"
    // is 0 and "transferLSCStructure" is 6.
    for (const char* input : kInputNames) {
        addSource(name(input));
    }
    // Stores the new filter in the slot of its node. The calls below fill every slot before
    // kNodeCount, which wire() and the mapping steps rely on when they index the array.
    const auto make = [this](Node n, Filter* filter) {
        _nodes[n] = Filter::makeSharedFilter(filter);
    };
    make(kSmoothing, new lumo::filtering::SSBOptimizedFilter(true));
    make(kStructureTransfer, new TileTransferFullResolutionFilter(2, 1, false));
    make(kSoftContrastTransfer, new TileTransferFullResolutionFilter(1, 1, true));
    for (Node n :
         {kAdaptiveBrightnessTransfer, kHiLowKeyTransfer, kHiKeyTransfer, kLowKeyTransfer}) {
        make(n, new TileTransferFullResolutionFilter(0, 1, false));
    }
    make(kLuminance, new LuminanceFilter(false));
    make(kStructureDiffusion, new GradfixFilterCPU(1, 1, true));
    make(kFineStructureDiffusion, new GradfixFilterCPU(2, 1, true));
    for (Node n :
         {kAdaptiveBrightnessDiffusion, kHiLowKeyDiffusion, kHiKeyDiffusion, kLowKeyDiffusion}) {
        make(n, new GradfixFilterCPU(0, 1, true));
    }
    make(kControlPointTable, new VatraCPParameterSetupFilter(true));
    make(kCentralProcessing, new CentralProcessingFilter(false));
    make(kBorder, new lumo::filtering::ImageBorderFilterAutoSwitch(false, false));
    make(kGrainAndToning, new GrainBlurAndMixAndToningFilter(grainCacheFlag != 0));
    make(kInkingDisplay, new InkingFilter(true));

    // The nodes must exist by now, because these four steps connect, lock or map them without
    // checking for an empty slot.
    wire();
    applyFixedSettings();
    exposeParameters();
    exposeHandleParameters();
}

VatraFilter::~VatraFilter() {
    // Empties the slots from kBorder down to kInkingDisplay. The test happens before the
    // decrement, so the unsigned index still reaches slot 0 and the loop then ends.
    for (size_t n = _nodes.size(); n-- > 0;) {
        _nodes[n] = SharedFilter();
    }
}

void VatraFilter::wire() {
    const String inputImage = name("inputImage");
    const String processedImage = name("processedImage");
    const String transferFunctions = name("transferFunctions");
    connectInput(_nodes[kSmoothing], inputImage, kOriginalImage);
    // Every transfer reads the original image plus its own function image. Where a lane names a
    // diffusion, that node gets the original as "inputImage" and the transfer's result as
    // "processedImage".
    for (const TransferLane& lane : kLanes) {
        connectInput(_nodes[lane.transfer], inputImage, kOriginalImage);
        connectInput(_nodes[lane.transfer], transferFunctions, lane.functions);
        if (lane.diffusion != kNodeCount) {
            connectInput(_nodes[lane.diffusion], inputImage, kOriginalImage);
            connect(_nodes[lane.diffusion], processedImage, _nodes[lane.transfer]);
        }
    }
    connectInput(_nodes[kLuminance], inputImage, kOriginalImage);
    connectInput(_nodes[kStructureDiffusion], inputImage, kOriginalImage);
    connect(_nodes[kStructureDiffusion], processedImage, _nodes[kStructureTransfer]);
    connectInput(_nodes[kFineStructureDiffusion], inputImage, kOriginalImage);
    // Fine structure has no tile transfer: its diffusion works on the luminance node's result
    // instead.
    connect(_nodes[kFineStructureDiffusion], processedImage, _nodes[kLuminance]);
    // The point table samples the smoothed image, not the original, so the colour stored for a
    // point is a denoised one.
    connect(_nodes[kControlPointTable], inputImage, _nodes[kSmoothing]);

    const SharedFilter& central = _nodes[kCentralProcessing];
    connectInput(central, centralSourceName(kInputImage), kOriginalImage);
    // These producers must match the names the conversion gives its sources; centralSourceName
    // turns the enum value into that name.
    for (const CentralFeed& feed : kCentralFeeds) {
        connect(central, centralSourceName(feed.source), _nodes[feed.producer]);
    }
    connect(_nodes[kBorder], inputImage, central);
    for (int k = 1; k <= 5; ++k) {
        // k = 1 gives input 1 and k = 5 gives input 5, the last one before the transfer functions.
        connectInput(_nodes[kBorder], copiedName("texture" + std::to_string(k)), kTexture1 + k - 1);
    }
    connect(_nodes[kGrainAndToning], inputImage, _nodes[kBorder]);
    // The inking display bypasses the conversion, border and grain: it needs just the smoothed
    // image and the point table.
    connect(_nodes[kInkingDisplay], inputImage, _nodes[kSmoothing]);
    connect(_nodes[kInkingDisplay], name("cpParameterImage"), _nodes[kControlPointTable]);
    // Agrees with _inkingShown starting as false. updateResultFilter() returns early when nothing
    // changes, so a different initial result here would not be corrected by it.
    setResultFilter(_nodes[kGrainAndToning]);
}

void VatraFilter::applyFixedSettings() {
    _nodes[kBorder]->writeLock()->setParameter(name("borderType"), 0.0f);
    for (const DiffusionSettings& d : kDiffusionSettings) {
        // One write lock covers all settings of the node and is released at the end of the loop
        // body.
        const auto locked = _nodes[d.node]->writeLock();
        for (const Setting& s : d.settings) {
            locked->setParameter(name(s.name), s.value);
        }
    }
    for (const TransferLane& lane : kLanes) {
        const auto locked = _nodes[lane.transfer]->writeLock();
        locked->setParameter(name("tileSize"), lane.tileSize, lane.tileSize);
        locked->setParameter(name("histogramWidth"), 64.0f);
        // The two structure values are set on this one transfer; the other lanes get the tile size
        // and histogram width alone.
        if (lane.transfer == kStructureTransfer) {
            locked->setParameter(name("structureStrength"), 4.0f);
            locked->setParameter(name("structureSpread"), 1.05f);
        }
    }
}

void VatraFilter::exposeParameters() {
    const SharedFilter& grain = _nodes[kGrainAndToning];
    const String originalWidth = name("originalWidth");
    const String originalHeight = name("originalHeight");
    for (Node n : kDiffusions) {
        mapParameter(originalWidth, _nodes[n]);
    }
    for (Node n : {kStructureTransfer, kSoftContrastTransfer, kAdaptiveBrightnessTransfer,
                   kHiLowKeyTransfer, kHiKeyTransfer, kLowKeyTransfer, kCentralProcessing}) {
        mapParameter(originalWidth, _nodes[n]);
        mapParameter(originalHeight, _nodes[n]);
    }
    // The conversion's own values: the sliders, its other section switches, the finishing
    // touches and the film curve.
    int count = 0;
    const char* const* central = centralFrontParameterNames(count);
    for (int i = 0; i < count; ++i) {
        // Compares the characters, not the pointers, and skips the names that are handled
        // separately, so that the loop does not map them a second time.
        if (std::find_if(std::begin(kCentralOwnForwarding), std::end(kCentralOwnForwarding),
                         [&](const char* own) { return std::strcmp(own, central[i]) == 0; }) ==
            std::end(kCentralOwnForwarding)) {
            mapParameter(name(central[i]), _nodes[kCentralProcessing]);
        }
    }
    // One outer switch drives two nodes: grain receives it as "GrainFilterEnabled", the conversion
    // under its own name.
    mapParameter(name("filmTypesSectionEnabled"), grain, name("GrainFilterEnabled"));
    mapParameter(name("filmTypesSectionEnabled"), _nodes[kCentralProcessing]);
    const float zero = 0.0f, one = 1.0f;
    // Declared by this filter itself, on by default, and then forwarded to toning and the
    // conversion. parameterChanged() also reads it to switch the border node.
    addParameter(name("stylizingSectionEnabled"), 1, &one, &zero, &one);
    mapParameter(name("stylizingSectionEnabled"), grain, name("ToneFilterEnabled"));
    mapParameter(name("stylizingSectionEnabled"), _nodes[kCentralProcessing]);
    mapParameter(name("controlPointListEnabled"), _nodes[kCentralProcessing]);
    // Not mapped to any node; updateResultFilter() reads it to keep the inking display out of the
    // result.
    addParameter(name("inkingDeaktivatedForSaving"), 1, &zero, &zero, &one);
    for (const char* p : kGrainAndToningParameters) {
        mapParameter(name(p), grain);
    }
    for (const char* p : kBorderParameters) {
        mapParameter(name(p), _nodes[kBorder]);
    }
}

// The conversion and the point table receive the same set of handle parameters, so both work from
// the same point values. The inking display additionally gets "center".
void VatraFilter::exposeHandleParameters() {
    const std::vector<String> names = centralHandleParameterNames();
    for (const String& n : names) {
        mapHandleParameter(n, _nodes[kCentralProcessing]);
    }
    mapHandleParameter(name("center"), _nodes[kInkingDisplay]);
    for (const String& n : names) {
        mapHandleParameter(n, _nodes[kControlPointTable]);
    }
}

void VatraFilter::parameterChanged(int32_t pidx) {
    // The base class goes first, before this filter reacts to the change. An index without
    // parameter info ends the handling there.
    CombinedFilter::parameterChanged(pidx);
    const ParameterInfo* info = parameterInfo(pidx);
    if (!info) {
        return;
    }
    if (info->name == name("controlPointListEnabled") ||
        info->name == name("inkingDeaktivatedForSaving")) {
        updateResultFilter();
    } else if (info->name == name("stylizingSectionEnabled")) {
        // Exactly 1 enables the border, so a value such as 0.5 turns it off. Toning is not
        // switched here, as it follows its own mapped switch.
        setFilterEnabled(_nodes[kBorder], info->values[0] == 1.0f);
    }
}

void VatraFilter::handleRemoved(int64_t id, void* data) {
    CombinedFilter::handleRemoved(id, data);
    // The removed point may have been the one that was inked, so the choice of result is made
    // again.
    updateResultFilter();
}

void VatraFilter::handleParameterChanged(int64_t id, int32_t pidx) {
    CombinedFilter::handleParameterChanged(id, pidx);
    // Runs for whichever parameter changed, without looking at pidx; the choice of result is left
    // untouched if the outcome is the same.
    updateResultFilter();
}

void VatraFilter::updateResultFilter() {
    // The list counts as on only at exactly 1, as the conversion reads it.
    bool show = lumo::sorrel::anyHandleInked(*this) && switchOn(*this, "controlPointListEnabled");
    // Either condition overrides an inked point: the constructor's flag for the filter's whole
    // lifetime, the parameter for as long as it is exactly 1.
    if (_suppressInking != 0 || valueOf(*this, name("inkingDeaktivatedForSaving")) == 1.0f) {
        show = false;
    }
    // Sets the result filter just on a real change, so dragging a point that stays inked does not
    // set it again at each step.
    if (show == _inkingShown) {
        return;
    }
    // Both must change together, since _inkingShown is what the next call compares with and what
    // inkingShown() reports.
    _inkingShown = show;
    setResultFilter(_nodes[show ? kInkingDisplay : kGrainAndToning]);
}

}  // namespace vatra
}  // namespace lumo

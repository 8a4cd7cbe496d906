/*
 * Builds the tone-mapping graph once, in the constructor, and afterwards only holds its stages.
 * Three parallel lanes each turn the fine histograms into converted ones, those into a transfer
 * image, and that, with the luminance, into a contrast image. The lane results meet the blur, the
 * scaled ULF image and the black-and-white point in the blend stage, whose output is the graph's
 * result. Stages are created first, then given start values, then tied to the graph's parameters
 * and finally connected, as each step needs the stages to exist.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/TonemapFilter.h"

#include <initializer_list>

#include "common/libs/stdlib/debug/Report.h"
#include "imaging/ImageSource.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrToneMapParams.h"
#include "plugin/kelda/src/common4allHosts/fgraph/BlurFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/ScaleFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/BlackAndWhitePointFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/BlendFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/HistogramConverter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/LSCFilters.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/SinterFilters.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/ToneMapStages.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/ULFFilters.h"

namespace lumo::kelda {

using filtering::SharedFilter;
using namespace tonemap;

const String kDownscaledLumImage("downscaledlumimage");
const String kDownscaledLumImageForULF("downscaledlumimageforulf");

namespace {

// The values are positions in the list of addSource calls in the constructor, so the two must
// change together: StatisticsInput is 2 because kMiiDataImage is added third.
enum Input : int32_t {
    HDRInput = 0,
    HistogramsInput = 1,
    StatisticsInput = 2,
    DownscaledInput = 3,
    LuminanceInput = 4,
    ULFInput = 5,
};

// The write lock is a temporary that ends with the statement, so every call locks the stage anew.
// Integer settings such as the chunk sizes are converted to float by the caller.
void set(const SharedFilter& f, const char* name, float value) {
    f->writeLock()->setParameter(String(name), value);
}

}  // namespace

// The flag picks the blur stage and also whether that stage gets the downscaled image as an
// additional source. Both places have to test it alike, or the blur would lack an input or be
// offered one meant for the other variant.
TonemapFilter::TonemapFilter(const filtering::ImagePtr& fullResolutionImage,
                             bool blurOnDownscaledImage)
    : CombinedFilter(64, false), _fullResolutionImage(fullResolutionImage) {
    // This order fixes the numbers in Input; a new source belongs at the end unless the enum is
    // renumbered too.
    for (const String& name : {kInputImage, kHistDataImage, kMiiDataImage, kDownscaledLumImage,
                               kLuminanceImage, kDownscaledLumImageForULF}) {
        addSource(name);
    }

    _blur = blurOnDownscaledImage ? makeSharedFilter(new BlurFilterH())
                                  : makeSharedFilter(new BlurFilterS());
    // Every lane has its own converter, though all three read the same histograms, because chunk
    // size and histPreValue are set per lane. The LSC and structure lanes use the same kinds of
    // stage throughout; the sinter lane differs in its transfer stage.
    _lscConverter = HistogramConverter::create();
    _structureConverter = HistogramConverter::create();
    _sinterConverter = HistogramConverter::create();
    _lscTransfer = LSCHist2TransferFilter::create();
    _structureTransfer = LSCHist2TransferFilter::create();
    _sinterTransfer = SinterHist2TransferFilter::create();
    _lscWorker = LSCWorkerFilter::create();
    _structureWorker = LSCWorkerFilter::create();
    _sinterWorker = LSCWorkerFilter::create();
    _ulf = ULFFilter::create();
    // The ULF stage works on an input of its own, so its result is brought to the size of the
    // luminance image before the blend stage combines it with the other images.
    _ulfScaler = makeSharedFilter(
        new ScaleFilterCPUTemplate<lbwrap::ImageDataGetter1f, lbwrap::ImageDataGetter1f>(
            imaging::preferredCPUTileSize(), 2));
    _blackAndWhitePoint = BlackAndWhitePointFilter::create();
    _blend = BlendFilter::create(fullResolutionImage, true);

    // Start values come from hdrToneMapParamsInit, so a changed default there reaches the graph
    // without an edit here. histPreValue is the exception: it is given literally, -1 for the LSC
    // and structure lanes and 1 for sinter, and as it is not among the parameters mapped below, it
    // is not exposed by the graph.
    hdrToneMapParams p;
    hdrToneMapParamsInit(&p);
    set(_blur, "radiusParam", p.lsc.blurRadiusParam);
    set(_lscConverter, "histPreValue", -1.0f);
    set(_lscConverter, "tileChunkDim", float(p.lsc.lscTileChunkDim));
    set(_lscTransfer, "radiusParam", p.lsc.lscRadiusParam);
    set(_lscTransfer, "histToTransferFunctionMode", 1.0f);
    set(_structureConverter, "histPreValue", -1.0f);
    set(_structureConverter, "tileChunkDim", float(p.structureTileChunkDim));
    set(_structureTransfer, "radiusParam", p.structureRadiusParam);
    set(_structureTransfer, "histToTransferFunctionMode", 1.0f);
    set(_sinterConverter, "histPreValue", 1.0f);
    set(_sinterConverter, "tileChunkDim", float(p.sinter.sinterTileChunkDim));
    set(_sinterTransfer, "radiusParam", p.sinter.sinterRadiusParam);
    set(_sinterTransfer, "matpParam", p.sinter.sinterStrength);
    set(_sinterTransfer, "lemmingsParam", p.sinter.lemmingsParam);

    // The graph's own parameter name comes first, the stage's name last. Capturing `this` is
    // harmless to lifetime, as the lambda is used only within the constructor.
    const auto map = [this](const char* name, const SharedFilter& target,
                            const char* targetName = nullptr) {
        mapParameter(String(name), target, targetName ? String(targetName) : String());
    };
    map("blurRadiusParam", _blur, "radiusParam");
    map("weightReflum", _blend);
    // All three transfer stages call their setting radiusParam and all three converters
    // tileChunkDim. The lane prefix keeps them apart on the graph, so that each lane can be tuned
    // alone.
    map("lscRadiusParam", _lscTransfer, "radiusParam");
    map("lscTileChunkDim", _lscConverter, "tileChunkDim");
    map("lscHistToTransferFunctionMode", _lscTransfer, "histToTransferFunctionMode");
    map("structureRadiusParam", _structureTransfer, "radiusParam");
    map("structureTileChunkDim", _structureConverter, "tileChunkDim");
    map("structureHistToTransferFunctionMode", _structureTransfer, "histToTransferFunctionMode");
    map("sinterRadiusParam", _sinterTransfer, "radiusParam");
    map("sinterTileChunkDim", _sinterConverter, "tileChunkDim");
    map("sinterStrength", _sinterTransfer, "matpParam");
    map("lemmingsParam", _sinterTransfer, "lemmingsParam");
    // The prefix is needed here because crossScaleStrength without it is mapped to the blend stage
    // below; the two are separate settings.
    map("ulfCrossScaleIterations", _ulf, "crossScaleIterations");
    map("ulfCrossScaleStrength", _ulf, "crossScaleStrength");
    map("ulfGradientLengthThreshold", _ulf, "gradientLengthThreshold");
    // Most of these names are also mapped to another stage, so one value drives both:
    // blurRadiusParam reaches the blur and this stage, strength this stage and the blend. Dropping
    // a name here would leave the black-and-white point on its own value while the rest of the
    // graph follows the caller. The structure lane's settings are not passed to it.
    for (const char* name :
         {"blurRadiusParam", "weightReflum", "lscRadiusParam", "lscTileChunkDim",
          "sinterRadiusParam", "sinterTileChunkDim", "sinterStrength", "lemmingsParam", "strength",
          "strengthModifierDark", "strengthModifierBright", "surreal"}) {
        map(name, _blackAndWhitePoint);
    }
    map("bawLowerPercentile", _blackAndWhitePoint, "lowerPercentile");
    map("bawUpperPercentile", _blackAndWhitePoint, "upperPercentile");
    map("strengthForPerceivedBrightnessCorr", _blackAndWhitePoint);
    map("debug", _blackAndWhitePoint);
    for (const char* name : {"debug",
                             "ulfInfluence",
                             "showPureHDR",
                             "strength",
                             "strengthModifierDark",
                             "strengthModifierBright",
                             "surreal",
                             "ec",
                             "contrast",
                             "saturation",
                             "satModifier",
                             "blackPoint",
                             "whitePoint",
                             "blacks",
                             "whites",
                             "temperature",
                             "tint",
                             "structureStrength",
                             "showClippedShadows",
                             "showClippedHighlights",
                             "crossScaleA",
                             "crossScaleB",
                             "crossScaleC",
                             "crossScaleD",
                             "crossScaleSelector",
                             "crossScaleE",
                             "crossScaleF",
                             "crossScaleG",
                             "crossScaleH",
                             "crossScaleI",
                             "crossScaleJ",
                             "crossScaleStrength",
                             "gndRotation",
                             "gndBlend",
                             "gndVerticalShift",
                             "gndAlpha0",
                             "gndAlpha1",
                             "gndActive",
                             "cpGlobalStrength",
                             "cpDistanceStrength",
                             "cpLumStrength",
                             "cpChromaStrength"}) {
        map(name, _blend);
    }
    // The full-resolution size stays the blend stage's own, set once here.
    const math::Vec2i full = fullResolutionImage ? fullResolutionImage->size() : math::Vec2i(0, 0);
    set(_blend, "crossScaleOriginalWidth", float(full.x));
    set(_blend, "crossScaleOriginalHeight", float(full.y));
    map("disableAllControlPoints", _blend);
    map("globalInking", _blend);
    {
        // The handle names are asked of the blend stage itself, so handles added there appear on
        // the graph without a change here. The loop tests the pointer again, so that a null lock
        // maps nothing even if the assertion lets control pass. The enclosing braces release the
        // lock before the connections below are made.
        const auto blend = _blend->readLock();
        LUMO_ASSERT_MSG(blend.get() != nullptr, "blend");
        for (int32_t i = 0; blend.get() && i < blend->handleParameterCount(); ++i) {
            mapHandleParameter(blend->handleParameterName(i), _blend);
        }
    }

    // connectInput ties a stage's source to one of the graph's inputs by number, while connect
    // ties it to the output of another stage.
    connectInput(_blur, kLuminanceImage, LuminanceInput);
    connectInput(_blur, kMiiDataImage, StatisticsInput);
    if (blurOnDownscaledImage) {
        connectInput(_blur, String("smallImageForBlur"), DownscaledInput);
    }
    // Each row is a lane in the order converter, transfer, worker, which the structured binding
    // below depends on. The array holds copies of the shared handles, so the connections apply to
    // the member filters.
    const SharedFilter lanes[3][3] = {{_lscConverter, _lscTransfer, _lscWorker},
                                      {_structureConverter, _structureTransfer, _structureWorker},
                                      {_sinterConverter, _sinterTransfer, _sinterWorker}};
    for (const auto& [converter, transfer, worker] : lanes) {
        connectInput(converter, kHistDataImage, HistogramsInput);
        // The same source name carries a different image here: the transfer stage gets the
        // converter's output, not the fine histograms of the graph's input.
        connect(transfer, kHistDataImage, converter);
        connectInput(worker, kLuminanceImage, LuminanceInput);
        connect(worker, kTransferImage, transfer);
        connectInput(worker, kMiiDataImage, StatisticsInput);
    }
    // The ULF stage also calls its source kInputImage but receives the sixth input, not the HDR
    // image, which goes only to the blend stage.
    connectInput(_ulf, kInputImage, ULFInput);
    connectInput(_ulf, kMiiDataImage, StatisticsInput);
    connect(_ulfScaler, String("anyImage"), _ulf);
    connectInput(_ulfScaler, String("targetSizeImage"), LuminanceInput);
    // This uses the downscaled input whatever blurOnDownscaledImage says, so that input is needed
    // even when the blur works on the luminance.
    connectInput(_blackAndWhitePoint, kBawInputImage, DownscaledInput);
    connectInput(_blackAndWhitePoint, kHistDataImage, HistogramsInput);
    connectInput(_blackAndWhitePoint, kMiiDataImage, StatisticsInput);
    connectInput(_blend, kInputImage, HDRInput);
    connectInput(_blend, kLuminanceImage, LuminanceInput);
    connectInput(_blend, kMiiDataImage, StatisticsInput);
    // From here on the blend stage is given the results of other stages, one source name for each;
    // exchanging two of the names would swap the images without any type error.
    connect(_blend, String("bandwpointImage"), _blackAndWhitePoint);
    connect(_blend, String("ulfImage"), _ulfScaler);
    connect(_blend, String("gaussImage"), _blur);
    connect(_blend, String("lscImage"), _lscWorker);
    connect(_blend, String("strucImage"), _structureWorker);
    connect(_blend, String("sinterImage"), _sinterWorker);
    setResultFilter(_blend);
}

// Releases the stages from the result back towards the inputs, so a consumer is let go before the
// stages that feed it. The explicit list keeps that order even if the members are declared
// differently. It holds pointers because a list of handles would copy them, and clearing the
// copies would leave the members set.
TonemapFilter::~TonemapFilter() {
    _fullResolutionImage = filtering::ImagePtr();
    for (SharedFilter* f :
         {&_blend, &_blackAndWhitePoint, &_ulfScaler, &_ulf, &_sinterWorker, &_structureWorker,
          &_lscWorker, &_sinterTransfer, &_structureTransfer, &_lscTransfer, &_sinterConverter,
          &_structureConverter, &_lscConverter, &_blur}) {
        *f = SharedFilter();
    }
}

SharedFilter TonemapFilter::create(const filtering::ImagePtr& fullResolutionImage,
                                   bool blurOnDownscaledImage) {
    return makeSharedFilter(new TonemapFilter(fullResolutionImage, blurOnDownscaledImage));
}

}  // namespace lumo::kelda

/*
 * Builds the double exposure effects as graphs of smaller filters. In both fronts a sampler places
 * the second exposure and a blend mixes it over the untouched photograph; they differ in where the
 * second exposure comes from, a blurred copy of the photograph or a separate texture. The combined
 * filter holds one of each and switches its result between them. Parameters travel from a front to
 * its parts by mapping, except the placement values, which each front declares itself and copies
 * to its sampler in parameterChanged.
 */
#include "filters/DoubleExposure.h"

#include "filtering/ParameterTable.h"
#include "filters/DirectionalBlurFronts.h"
#include "filters/DoubleExposureBlend.h"
#include "filters/TextureSamplerMultiscaleFront.h"

namespace lumo {
namespace filtering {

namespace {

using String = FilterData::String;

// The placement the fronts declare themselves, in narrower ranges than the sampler's, and
// forward by hand.
const ParameterSpec kScale[] = {{"scaleFactor", 1.0f, 1.0f, 4.0f}};
const ParameterSpec kPosition[] = {{"posX", 0.5f, 0.0f, 1.0f}, {"posY", 0.5f, 0.0f, 1.0f}};

// The sampler's write lock is taken anew for each value, so several settings in a row are separate
// steps and not one change.
void setOnSampler(const SharedFilter& sampler, const char* name, float value) {
    sampler->writeLock()->setParameter(String(name), value);
}

// Hands a changed "posX", "posY" or "scaleFactor" of `front` on to its sampler.
void forwardPlacement(const CombinedFilter& front, int32_t pidx, const SharedFilter& sampler) {
    // The index is valid for the front alone, so the parameter is found by name, and the sampler
    // is addressed by that same name. A parameter that is not one of the three changes nothing
    // here.
    const String name = front.parameterName(pidx);
    for (const char* own : {"posX", "posY", "scaleFactor"}) {
        if (name == String(own)) {
            setOnSampler(sampler, own, front.parameterValues(name)[0]);
        }
    }
}

// The placement parameters of both fronts, in their order: "scaleFactor", "angle", "posX",
// "posY", "originalWidth", "originalHeight".
void addPlacement(CombinedFilter& front, const SharedFilter& sampler) {
    // Only "scaleFactor" and the two positions are declared on the front; the rest are mapped. A
    // parameter moved from one group to the other must also enter or leave the list in
    // forwardPlacement, or its changes no longer reach the sampler by the intended way.
    addParameters(front, kScale);
    front.mapParameter(String("angle"), sampler);
    addParameters(front, kPosition);
    front.mapParameter(String("originalWidth"), sampler);
    front.mapParameter(String("originalHeight"), sampler);
}

}  // namespace

DoubleExposureZoomRotate::DoubleExposureZoomRotate(bool cacheTiles)
    : CombinedFilter(0, false),
      _blend(DoubleExposureCPU::create(cacheTiles)),
      _blur(Filter::makeSharedFilter(new DirectionalBlurByParameters(cacheTiles))),
      _sampler(Filter::makeSharedFilter(new TextureSamplerMultiscale(cacheTiles))) {
    addSource(String("inputImage"));
    connectInput(_blur, String("inputImage"), 0);
    // The blurred photograph is both the geometry and the picture the sampler places.
    connect(_sampler, String("inputImage"), _blur);
    connect(_sampler, String("texture"), _blur);
    // The blend takes the photograph from source 0 directly, not from the blur, so the first
    // exposure stays sharp and only the second one is blurred and moved.
    connectInput(_blend, String("inputImage0"), 0);
    connect(_blend, String("inputImage1"), _sampler);
    setResultFilter(_blend);
    for (const char* name : {"centerX", "centerY", "zoomStrength", "rotateStrength",
                             "protectCenter", "originalWidth", "originalHeight"}) {
        mapParameter(String(name), _blur);
    }
    addPlacement(*this, _sampler);
    // These modes are set once on the sampler and are not offered as parameters of the front, so a
    // caller of the front has no name to change them by.
    setOnSampler(_sampler, "borderMode", 3.0f);
    setOnSampler(_sampler, "posMode", 3.0f);
    mapAllParameters(_blend);
    const ParameterSpec inputOrResult[] = {{"input_or_result", 1.0f, 0.0f, 1.0f, true}};
    addParameters(*this, inputOrResult);
}

DoubleExposureZoomRotate::~DoubleExposureZoomRotate() {
    _sampler = SharedFilter();
    _blur = SharedFilter();
    _blend = SharedFilter();
}

SharedFilter DoubleExposureZoomRotate::create(bool cacheTiles) {
    return Filter::makeSharedFilter(new DoubleExposureZoomRotate(cacheTiles));
}

void DoubleExposureZoomRotate::parameterChanged(int32_t pidx) {
    const String name = parameterName(pidx);
    if (name == String("input_or_result")) {
        // Index 0 names "inputImage" as the result, and -1 withdraws that so the graph is used
        // again. The test is for exactly 1: a value of 0 passes the photograph through. No inner
        // filter has this parameter, so it is handled here and goes no further.
        setReferenceSourceIndex(parameterValues(name)[0] == 1.0f ? -1 : 0);
        return;
    }
    CombinedFilter::parameterChanged(pidx);
    forwardPlacement(*this, pidx, _sampler);
}

DoubleExposureTexture::DoubleExposureTexture(bool cacheTiles)
    : CombinedFilter(0, false),
      _blend(DoubleExposureCPU::create(cacheTiles)),
      _sampler(Filter::makeSharedFilter(new TextureSamplerMultiscale(cacheTiles))) {
    addSource(String("inputImage"));
    addSource(String("texture"));
    // Here the two roles of the sampler's inputs come apart: the photograph supplies the geometry
    // and the texture supplies the picture to be placed.
    connectInput(_sampler, String("inputImage"), 0);
    connectInput(_sampler, String("texture"), 1);
    connectInput(_blend, String("inputImage0"), 0);
    connect(_blend, String("inputImage1"), _sampler);
    setResultFilter(_blend);
    addPlacement(*this, _sampler);
    setOnSampler(_sampler, "borderMode", 3.0f);
    setOnSampler(_sampler, "scaleMode", 1.0f);
    setOnSampler(_sampler, "posMode", 3.0f);
    mapAllParameters(_blend);
}

DoubleExposureTexture::~DoubleExposureTexture() {
    _sampler = SharedFilter();
    _blend = SharedFilter();
}

SharedFilter DoubleExposureTexture::create(bool cacheTiles) {
    return Filter::makeSharedFilter(new DoubleExposureTexture(cacheTiles));
}

void DoubleExposureTexture::parameterChanged(int32_t pidx) {
    CombinedFilter::parameterChanged(pidx);
    // The base class sees the change first, then a placement value is copied to the sampler, in
    // the same order as in the zoom variant.
    forwardPlacement(*this, pidx, _sampler);
}

DoubleExposureCombined::DoubleExposureCombined(bool cacheTiles)
    : CombinedFilter(0, false),
      _zoomRotateFilter(DoubleExposureZoomRotate::create(cacheTiles)),
      _textureFilter(DoubleExposureTexture::create(cacheTiles)) {
    addSource(String("inputImage"));
    addSource(String("texture"));
    connectInput(_textureFilter, String("inputImage"), 0);
    connectInput(_textureFilter, String("texture"), 1);
    connectInput(_zoomRotateFilter, String("inputImage"), 0);
    // The zoom variant is the first result because "double_exposure_type" starts at 0. The two
    // must agree, since parameterChanged switches the result only when the type changes.
    setResultFilter(_zoomRotateFilter);
    const ParameterSpec type[] = {{"double_exposure_type", 0.0f, 0.0f, 1.0f, true}};
    addParameters(*this, type);
    // Both fronts carry names such as "exposure", "posX" and "scaleFactor", so the two calls meet
    // the same names; "zoomStrength" and its neighbours come from the second call alone.
    mapAllParameters(_textureFilter);
    mapAllParameters(_zoomRotateFilter);
}

DoubleExposureCombined::~DoubleExposureCombined() {
    _textureFilter = SharedFilter();
    _zoomRotateFilter = SharedFilter();
}

void DoubleExposureCombined::parameterChanged(int32_t pidx) {
    CombinedFilter::parameterChanged(pidx);
    const String name = parameterName(pidx);
    if (name == String("double_exposure_type")) {
        setResultFilter(parameterValues(name)[0] != 0.0f ? _textureFilter : _zoomRotateFilter);
    }
}

}  // namespace filtering
}  // namespace lumo

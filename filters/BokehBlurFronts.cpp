/*
 * Wires the filters that graphs use around BokehBlurCPU. BokehBlur decides by the radius whether
 * to compute or to hand the unblurred input through. The two combined filters feed it a
 * pseudo-degamma pyramid and a dezoraza shape image, and differ in the weights: one computes them
 * with a radius filter, the other takes them as its second input. Both constructors add their
 * sources, connect the level inputs and leave the common rest to finishBlur.
 */
#include "common/libs/stdlib/text/convert.h"
#include "filters/BokehBlur.h"
#include "filters/DezorazaShapeFilter.h"
#include "filters/PseudoDegammaFilter.h"
#include "filters/RadiusForBlurFilter.h"

using lumo::filtering::CombinedFilter;
using lumo::filtering::Filter;
using lumo::filtering::SharedFilter;
using String = lumo::filtering::FilterData::String;

BokehBlur::BokehBlur(bool cacheTiles)
    : GPUAutoSwitchFilter(BokehBlurCPU::create(cacheTiles), BokehBlurCPU::create(cacheTiles),
                          false) {
    // The default radius is 0: a new blur passes its input through.
    parameterChanged(parameterIndex(String("radius")));
}

BokehBlur::~BokehBlur() = default;

SharedFilter BokehBlur::create(bool cacheTiles) {
    return Filter::makeSharedFilter(new BokehBlur(cacheTiles));
}

// The comparison with 0 is exact, so a radius however small runs the blur, and so does a missing
// value. Changes to other parameters leave the reference source as it is and are only handed on.
void BokehBlur::parameterChanged(int32_t pidx) {
    if (pidx == parameterIndex(String("radius"))) {
        const float* radius = parameterValues(pidx);
        setReferenceSourceIndex(radius && radius[0] == 0.0f ? BokehBlurCPU::kCurrentScaleSource
                                                            : -1);
    }
    CombinedFilter::parameterChanged(pidx);
}

namespace lumo {
namespace filtering {

namespace {

// Every degamma source of the blur, the base and the five level ones.
template <class Connect>
void forEachLevelSource(const char* base, const Connect& connect) {
    // The names built here must match those that BokehBlurCPU's constructor adds. The weights use
    // this helper too: "inputImageRadius" gives "inputImageRadius_level_1" to "_level_5".
    connect(String(base));
    for (int level = 1; level < BokehBlurCPU::multiScaleLevels; ++level) {
        connect(String(base) + String("_level_") + lumo::text::itostr(level, 10));
    }
}

// What both fronts wire alike once the weights are connected: the current scale and the
// dezoraza image into the blur, the blur as the result, and the blur's and the dezoraza's
// parameters mapped ("gamma" to the degamma filter first, then to the blur).
void finishBlur(CombinedFilter& front, const SharedFilter& degamma, const SharedFilter& shape,
                const SharedFilter& blur) {
    // Index 0 is the front's first source, "inputImage", so the front has to add its sources
    // before it calls this function.
    front.connectInput(blur, String("inputImageCurrentScale"), 0);
    front.connect(blur, String("inputImageDezoraza"), shape);
    front.setResultFilter(blur);
    // The kernel undoes the curve with 1 / gamma. Mapping one front parameter to both filters
    // keeps the two directions matched; a gamma changed on one side alone would shift the
    // brightness.
    front.mapParameter(String("gamma"), degamma);
    for (const char* name : {"radius", "gamma", "originalWidth", "originalHeight"}) {
        front.mapParameter(String(name), blur);
    }
    for (const char* name : {"dezorazaType", "dezorazaRotation", "dezorazaParameter"}) {
        front.mapParameter(String(name), shape);
    }
}

}  // namespace

// Only the blur follows the caller's cacheTiles; the three helper filters are created with a fixed
// true.
BokehBlurByParameters::BokehBlurByParameters(bool cacheTiles)
    : CombinedFilter(0, false),
      _pseudoDegamma(PseudoDegammaFilter::create(true)),
      _dezorazaShape(DezorazaShapeFilter::create(true)),
      _radiusForBlur(RadiusForBlurFilterCPU::create(true)),
      _bokehBlur(BokehBlur::create(cacheTiles)) {
    addSource(String("inputImage"));
    connectInput(_pseudoDegamma, String("inputImage"), 0);
    connectInput(_radiusForBlur, String("inputImage"), 0);
    // All six inputs get the same pyramid. BokehBlurCPU::createResultImagePyramid then takes a
    // different level from each.
    forEachLevelSource("inputImageDegamma",
                       [&](const String& name) { connect(_bokehBlur, name, _pseudoDegamma); });
    forEachLevelSource("inputImageRadius",
                       [&](const String& name) { connect(_bokehBlur, name, _radiusForBlur); });
    for (const char* name : {"radius_mode", "centerX", "centerY", "alpha", "innerRadiusX",
                             "innerRadiusY", "outerRadiusFactor", "upperRadiusPositive",
                             "lowerRadiusPositive", "upperRadiusNegative", "lowerRadiusNegative"}) {
        mapParameter(String(name), _radiusForBlur);
    }
    finishBlur(*this, _pseudoDegamma, _dezorazaShape, _bokehBlur);
}

BokehBlurByParameters::~BokehBlurByParameters() = default;

BokehBlurByTexture::BokehBlurByTexture(bool cacheTiles)
    : CombinedFilter(0, false),
      _pseudoDegamma(PseudoDegammaFilter::create(true)),
      _dezorazaShape(DezorazaShapeFilter::create(true)),
      _bokehBlur(BokehBlur::create(cacheTiles)) {
    addSource(String("inputImage"));
    addSource(String("inputImageRadius"));
    connectInput(_pseudoDegamma, String("inputImage"), 0);
    forEachLevelSource("inputImageDegamma",
                       [&](const String& name) { connect(_bokehBlur, name, _pseudoDegamma); });
    // Index 1 is "inputImageRadius". Its weights reach the blur with no filter in between, so the
    // kernel's Weights class is where they are limited to 0 to 1.
    forEachLevelSource("inputImageRadius",
                       [&](const String& name) { connectInput(_bokehBlur, name, 1); });
    finishBlur(*this, _pseudoDegamma, _dezorazaShape, _bokehBlur);
}

BokehBlurByTexture::~BokehBlurByTexture() = default;

}  // namespace filtering
}  // namespace lumo

/*
 * Builds a two-node chain: the input goes through a bokeh blur, and the blurred image through a
 * pinch whose output is the result. Parameters mapped to a node are passed on by the base class,
 * while "defocus_radius", "ChromaType" and "ChromaStrength" belong to this filter and are
 * converted in parameterChanged before a node sees them. The constructor pushes the chroma
 * defaults itself at its end, when both nodes and both parameters exist.
 */
#include "plugin/sorrel/src/common/filtering/LensDistortionFilter.h"

#include <cmath>

#include "common/libs/stdlib/debug/Log.h"
#include "filters/BokehBlur.h"
#include "filters/Pinch.h"

namespace lumo {
namespace sorrel {

using lumo::filtering::Filter;
using String = lumo::filtering::FilterData::String;

LensDistortionFilter::LensDistortionFilter(bool cacheTiles) : CombinedFilter(0, false) {
    addSource(String("inputImage"));
    _defocus = Filter::makeSharedFilter(new lumo::filtering::BokehBlurByParameters(cacheTiles));
    _distortion = Filter::makeSharedFilter(new lumo::filtering::Pinch(cacheTiles));
    connectInput(_defocus, String("inputImage"), 0);
    connect(_distortion, String("inputImage"), _defocus);
    setResultFilter(_distortion);
    mapParameter(String("originalWidth"), _defocus);
    mapParameter(String("originalHeight"), _defocus);
    {
        auto locked = _defocus->writeLock();
        locked->setParameter(String("radius_mode"), 2.0f);
        locked->setParameter(String("gamma"), 1.8f);
    }
    const float zero = 0.0f;
    const float hundred = 100.0f;
    // Declared here instead of mapped, because the value must pass through defocusRadius before
    // the blur can take it as "radius".
    addParameter(String("defocus_radius"), 1, &zero, &zero, &hundred);
    mapParameter(String("originalWidth"), _distortion);
    mapParameter(String("originalHeight"), _distortion);
    mapParameter(String("strength"), _distortion);
    const float two = 2.0f;
    addParameter(String("ChromaType"), 1, &zero, &zero, &two);
    const float strength = 0.3f;
    const float low = -1.0f;
    const float high = 1.0f;
    addParameter(String("ChromaStrength"), 1, &strength, &low, &high);
    // Writes the defaults just declared into the pinch: type 0 with strength 0.3 gives deltaR =
    // 0.3 * 0.08 + 1 = 1.024, with the other two at 1.
    parameterChanged(parameterIndex(String("ChromaType")));
    parameterChanged(parameterIndex(String("ChromaStrength")));
}

LensDistortionFilter::~LensDistortionFilter() = default;

// The square root makes the blur grow quickly at the low end: 25 gives 0.5 * 0.018 = 0.009,
// already half of what 100 gives. A negative `r` would yield NaN.
float LensDistortionFilter::defocusRadius(float r) {
    return std::sqrt(r * 0.01f) * 0.018000001f;
}

void LensDistortionFilter::parameterChanged(int32_t pidx) {
    if (pidx == parameterIndex(String("ChromaType")) ||
        pidx == parameterIndex(String("ChromaStrength"))) {
        updateChromaticAberration();
    } else if (pidx == parameterIndex(String("defocus_radius"))) {
        _defocus->writeLock()->setParameter(String("radius"),
                                            defocusRadius(parameterValues(pidx)[0]));
    } else {
        CombinedFilter::parameterChanged(pidx);
    }
}

void LensDistortionFilter::updateChromaticAberration() {
    const float* type = parameterValues(String("ChromaType"));
    const float* strength = parameterValues(String("ChromaStrength"));
    if (!type || !strength) {
        // Called while the constructor declares the two.
        return;
    }
    const float t = type[0];
    // The negated match refuses NaN as well, so whatever passes is a valid index into `delta`.
    if (!(t == 0.0f || t == 1.0f || t == 2.0f)) {
        LUMO_LOGF(ERROR, "Unexpected value for chroma_type_index (%*)") % t;
        return;
    }
    // All three scales are written on each update, so a channel chosen earlier returns to 1 when
    // the type changes.
    float delta[3] = {1.0f, 1.0f, 1.0f};
    delta[int(t)] = strength[0] * 0.08f + 1.0f;
    auto locked = _distortion->writeLock();
    locked->setParameter(String("deltaR"), delta[0]);
    locked->setParameter(String("deltaG"), delta[1]);
    locked->setParameter(String("deltaB"), delta[2]);
}

lumo::i18n::String chromaticAberrationLabel() {
    return lumo::i18n::translate(lumo::i18n::String("Chromatic Aberration"));
}

}  // namespace sorrel
}  // namespace lumo

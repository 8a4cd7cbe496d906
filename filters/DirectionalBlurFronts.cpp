/*
 * Wraps the directional blur in combined filters that hide its ten sources behind one or two
 * inputs. Two fronts own a directions filter that reads input 0 and feeds the displacement sources
 * of the blur; the third takes the directions from its input 1. Parameters reach the inner filters
 * by mapping, except the blur radius of the first two fronts, which parameterChanged derives and
 * writes to the blur. In each constructor the sources are added before the wiring, which refers to
 * them by number.
 */
#include "filters/DirectionalBlurFronts.h"

#include <cmath>

#include "common/libs/stdlib/text/convert.h"
#include "filters/DirectionalBlur.h"
#include "filters/DirectionalBlurSwitch.h"
#include "filters/DirectionsForBlurSwitch.h"
#include "filters/DirectionsFromVectors.h"

namespace lumo {
namespace filtering {

namespace {

using String = FilterData::String;

// Gives "inputImage_level_3" for level 3. The names have to match the sources the blur declares,
// as DirectionalBlurCPU does in its constructor.
String levelSource(const char* prefix, int level) {
    return String(prefix) + lumo::text::itostr(level, 10);
}

// Every image source of the blur reads input 0: each scale takes its own level of that pyramid.
void connectImage(CombinedFilter& front, const SharedFilter& blur) {
    front.connectInput(blur, String("inputImage"), 0);
    // Level 0 carries no number in its source name, so the loop starts at 1.
    for (int level = 1; level < multiScaleLevels; ++level) {
        front.connectInput(blur, levelSource("inputImage_level_", level), 0);
    }
}

// Every displacement source of the blur reads one direction pyramid.
template <class Connect>
void connectDirections(const Connect& connect) {
    // The caller supplies the connecting step, because the directions come from another filter in
    // `wire` but from the front's own second input in DirectionalBlurByTexture.
    connect(String("inputImageDisplacement"));
    for (int level = 1; level < multiScaleLevels; ++level) {
        connect(levelSource("inputImageDisplacement_level_", level));
    }
}

// The blur and its directions filter, wired and with the blur as the result.
void wire(CombinedFilter& front, const SharedFilter& directions, const SharedFilter& blur) {
    front.connectInput(directions, String("inputImage"), 0);
    connectImage(front, blur);
    connectDirections([&](const String& name) { front.connect(blur, name, directions); });
    front.setResultFilter(blur);
}

void mapOriginalSize(CombinedFilter& front, const SharedFilter& blur) {
    front.mapParameter(String("originalWidth"), blur);
    front.mapParameter(String("originalHeight"), blur);
}

void setBlurRadius(const SharedFilter& blur, float radius) {
    blur->writeLock()->setParameter(String("radius"), radius);
}

// The parameter must already exist in `data`, since its first value is read directly.
float value(const FilterData& data, const char* name) {
    return data.parameterValues(String(name))[0];
}

// An index without parameter info matches no name.
bool named(const FilterData& data, int32_t pidx, const char* name) {
    const FilterData::ParameterInfo* info = data.parameterInfo(pidx);
    return info && info->name == String(name);
}

}  // namespace

DirectionalBlurByParameters::DirectionalBlurByParameters(bool cacheTiles)
    : CombinedFilter(0, false),
      _directions(DirectionsForBlurFilter::create(false)),
      _blur(DirectionalBlur::create(cacheTiles)) {
    addSource(String("inputImage"));
    wire(*this, _directions, _blur);
    for (const char* name : {"centerX", "centerY", "zoomStrength", "rotateStrength", "translateX",
                             "translateY", "protectCenter"}) {
        mapParameter(String(name), _directions);
    }
    mapOriginalSize(*this, _blur);
    // Leaves the blur at radius 0 until parameterChanged sees one of the four strengths change.
    setBlurRadius(_blur, 0.0f);
}

DirectionalBlurByParameters::~DirectionalBlurByParameters() = default;

void DirectionalBlurByParameters::parameterChanged(int32_t pidx) {
    CombinedFilter::parameterChanged(pidx);
    // The centre and protectCenter have no part in the radius, so a change to them ends here.
    if (!named(*this, pidx, "zoomStrength") && !named(*this, pidx, "rotateStrength") &&
        !named(*this, pidx, "translateX") && !named(*this, pidx, "translateY")) {
        return;
    }
    // All four are read again whichever one changed, since the radius is their weighted sum. Signs
    // are dropped, as a negative strength blurs just as far: zoom -20, rotate 10 and translateX 30
    // give 15 + 30 + 15 = 60.
    const float zoom = std::fabs(value(*this, "zoomStrength"));
    const float rotate = std::fabs(value(*this, "rotateStrength"));
    const float tx = std::fabs(value(*this, "translateX"));
    const float ty = std::fabs(value(*this, "translateY"));
    setBlurRadius(_blur, ((1.5f * rotate + 1.5f * zoom) + 0.5f * tx) + 0.5f * ty);
}

DirectionalBlurByVectors::DirectionalBlurByVectors(bool cacheTiles)
    : CombinedFilter(0, false),
      _directions(Filter::makeSharedFilter(new DirectionsFromVectors(cacheTiles))),
      _blur(DirectionalBlur::create(cacheTiles)) {
    addSource(String("inputImage"));
    wire(*this, _directions, _blur);
    mapAllParameters(_directions);
    mapOriginalSize(*this, _blur);
    // The front declares its own "radius", 50 within 0 to 100, instead of mapping the blur's,
    // because the blur gets twice the value. The explicit parameterChanged call passes the default
    // on, so the blur starts at 100.
    const float radius[3] = {50.0f, 0.0f, 100.0f};
    parameterChanged(addParameter(String("radius"), 1, &radius[0], &radius[1], &radius[2]));
}

DirectionalBlurByVectors::~DirectionalBlurByVectors() = default;

void DirectionalBlurByVectors::parameterChanged(int32_t pidx) {
    CombinedFilter::parameterChanged(pidx);
    if (named(*this, pidx, "radius")) {
        // At most 200, which stays inside the 0 to 500 that DirectionalBlurCPU declares.
        setBlurRadius(_blur, 2.0f * value(*this, "radius"));
    }
}

DirectionalBlurByTexture::DirectionalBlurByTexture(bool cacheTiles)
    : CombinedFilter(0, false), _blur(DirectionalBlur::create(cacheTiles)) {
    addSource(String("inputImage"));
    // Added second, which makes it the input 1 that the connections below refer to.
    addSource(String("inputImageDirections"));
    connectImage(*this, _blur);
    connectDirections([&](const String& name) { connectInput(_blur, name, 1); });
    setResultFilter(_blur);
    // Mapped straight through: here the caller's value is the blur's own radius, neither doubled
    // nor derived.
    mapParameter(String("radius"), _blur);
    mapOriginalSize(*this, _blur);
}

DirectionalBlurByTexture::~DirectionalBlurByTexture() = default;

}  // namespace filtering
}  // namespace lumo

/*
 * Assembles the grain effect as a chain: the input runs through three curves stages in turn and
 * then through the grain filter, whose output is the result. The constructor wires the chain,
 * loads the fixed curves and then adds the graph's own parameters, pushing each default through
 * parameterChanged. Later changes take the same route, so that method alone decides which stage a
 * slider reaches.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/FilmGrain.h"

#include "filtering/ParameterTable.h"
#include "filters/GrainBlurAndMixFilter.h"
#include "filters/LevelsAndCurvesChannel.h"
#include "filters/LevelsAndCurvesFilter2.h"

namespace lumo {
namespace brisa {

using lumo::filtering::Filter;
using lumo::filtering::LevelsAndCurvesData;
using Point = LevelsAndCurvesData::Point;
using String = lumo::filtering::FilterData::String;

namespace {

// Each row holds the name, the default, the minimum and the maximum.
const lumo::filtering::ParameterSpec kParameters[] = {
    {"grainSliderStrength", 450.0f, 1.0f, 500.0f},
    {"grainSliderSoftness", 0.0f, -100.0f, 100.0f},
    {"contrast", 50.0f, 0.0f, 100.0f},
    {"protect_shadows", 10.0f, 0.0f, 100.0f},
    {"protect_hilights", 10.0f, 0.0f, 100.0f}};

// The curves stage each own parameter fades in.
const struct {
    const char* name;
    // Index into _curves, and so also the `stage` argument of stageCurve that filled that stage.
    int stage;
} kForwards[] = {{"protect_shadows", 0}, {"protect_hilights", 1}, {"contrast", 2}};

}  // namespace

LevelsAndCurvesData FilmGrainFilter::stageCurve(int stage) {
    // The values are those single-precision numbers: 0.177778 and 0.17777 differ.
    static const Point kShadowNodes[2] = {Point(0.466667f, 0.375f), Point(0.177778f, 0.111842f)};
    static const Point kHighlightNodes[2] = {Point(0.75f, 0.85f), Point(0.17777f, 0.24f)};
    static const Point kContrastNodes[2] = {Point(0.05f, 0.02f), Point(0.95f, 0.98f)};
    // Neither of the first two curves rises throughout: the shadow curve starts at 0.15556 and
    // dips to 0.111842 at 0.177778, and the highlight curve passes 0.85 at 0.75 before ending at
    // 0.7333. A stage number other than 0 or 1 gives the contrast curve.
    switch (stage) {
        case 0:
            return LevelsAndCurvesData(Point(0.0f, 0.15556f), Point(1.0f, 1.0f), kShadowNodes, 2,
                                       0.0f);
        case 1:
            return LevelsAndCurvesData(Point(0.0f, 0.0f), Point(1.0f, 0.7333f), kHighlightNodes, 2,
                                       0.0f);
        default:
            return LevelsAndCurvesData(Point(0.0f, 0.0f), Point(1.0f, 1.0f), kContrastNodes, 2,
                                       0.0f);
    }
}

FilmGrainFilter::FilmGrainFilter(bool cacheTiles) : CombinedFilter(0, cacheTiles) {
    for (lumo::filtering::SharedFilter& stage : _curves) {
        stage = Filter::makeSharedFilter(new lumo::filtering::LevelsAndCurvesFilter2(true));
    }
    _grain = lumo::filtering::GrainFilter::create(true);
    addSource(String("inputImage"));
    connectInput(_curves[0], String("inputImage"), 0);
    connect(_curves[1], String("inputImage"), _curves[0]);
    connect(_curves[2], String("inputImage"), _curves[1]);
    connect(_grain, String("inputImage"), _curves[2]);
    setResultFilter(_grain);
    for (const lumo::filtering::SharedFilter& stage :
         {_curves[0], _curves[1], _curves[2], _grain}) {
        mapParameter(String("originalWidth"), stage);
        mapParameter(String("originalHeight"), stage);
    }
    for (int s = 0; s < 3; ++s) {
        const auto stage = _curves[s]->writeLock();
        lumo::filtering::setCurveChannel(*stage, 0, stageCurve(s));
        // Channel 0 carries the stage's curve; channels 1 to 4 get default-constructed data.
        for (int channel = 1; channel < 5; ++channel) {
            lumo::filtering::setCurveChannel(*stage, channel, LevelsAndCurvesData());
        }
    }
    // This comes last because parameterChanged locks the stages, which must exist by then. A
    // parameter is added before its index is looked up, and its default is then forwarded: 50 for
    // "contrast" becomes the "strength" of _curves[2].
    for (const lumo::filtering::ParameterSpec& p : kParameters) {
        const lumo::filtering::ParameterSpec one[] = {p};
        lumo::filtering::addParameters(*this, one);
        parameterChanged(parameterIndex(String(p.name)));
    }
}

FilmGrainFilter::~FilmGrainFilter() = default;

lumo::filtering::SharedFilter FilmGrainFilter::create(bool cacheTiles) {
    return Filter::makeSharedFilter(new FilmGrainFilter(cacheTiles));
}

void FilmGrainFilter::parameterChanged(int32_t pidx) {
    CombinedFilter::parameterChanged(pidx);
    const String name = parameterName(pidx);
    const float v = parameterValues(pidx)[0];
    if (name == String("grainSliderStrength") || name == String("grainSliderSoftness")) {
        _grain->writeLock()->setParameter(name, v);
        return;
    }
    // The slider's name is replaced by "strength", the one parameter that fades a curves stage. A
    // name found in neither group, such as "originalWidth", has no further effect here.
    for (const auto& forward : kForwards) {
        if (name == String(forward.name)) {
            _curves[forward.stage]->writeLock()->setParameter(String("strength"), v);
        }
    }
}

}  // namespace brisa
}  // namespace lumo

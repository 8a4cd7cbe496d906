/*
 * Chains three stages into one light effect: the structure engine takes this filter's inputs, the
 * curves work on its output, and the glow works on theirs and gives the result. Many stage
 * settings are fixed in the constructor, while parameterChanged sends the five public parameters
 * on, some under another name. The constructor ends by running parameterChanged for each default,
 * so the stages and their fixed settings have to be in place by then.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/FloodLight2.h"

#include "filtering/LevelsAndCurvesData.h"
#include "filtering/ParameterTable.h"
#include "filters/LevelsAndCurvesChannel.h"
#include "filters/LevelsAndCurvesFilter2.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/GlamourGlow.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/LscAndSinterFilter.h"

namespace lumo {
namespace brisa {

using lumo::filtering::Filter;
using lumo::filtering::LevelsAndCurvesData;
using Point = LevelsAndCurvesData::Point;
using String = lumo::filtering::FilterData::String;

namespace {

struct EngineValue {
    const char* name;
    float value;
};

// Three rows are only starting values: strengthFactor 80, brightness 0 and saturation -20 become
// 20, 10 and -10 when the public defaults are pushed. The contrast row stays at 0, because the
// public contrast goes to the curves' strength and not to the engine.
const EngineValue kEngineSettings[] = {{"sinterStrucLscMode0", 1},
                                       {"sinterStrucLscMode1", 3},
                                       {"tileSizeLevel0", 1},
                                       {"tileSizeLevel1", 1},
                                       {"selectedChannel0", 1},
                                       {"selectedChannel1", 1},
                                       {"sigma20", 40},
                                       {"sigma21", 130},
                                       {"lemmingType0", 1},
                                       {"lemmingType1", 0},
                                       {"maxDeriv0", 8},
                                       {"maxDeriv1", 7},
                                       {"strength0", 75},
                                       {"strength1", 35},
                                       {"strengthFactor", 80},
                                       {"totalStrength", 100},
                                       {"brightness", 0},
                                       {"contrast", 0},
                                       {"saturation", -20},
                                       {"csStrength", 1},
                                       {"deltaT", 30},
                                       {"numberOfTimesteps", 4},
                                       {"modifier_A", 0.75f},
                                       {"modifier_B", 48},
                                       {"modifier_C", 3},
                                       {"modifier_D", 75}};

const lumo::filtering::ParameterSpec kParameters[] = {{"strengthFactor", 20.0f, 0.0f, 100.0f},
                                                      {"light_temperature", 53.1f, 51.0f, 77.0f},
                                                      {"brightness", 10.0f, -33.0f, 33.0f},
                                                      {"contrast", 40.0f, 0.0f, 100.0f},
                                                      {"saturation", -10.0f, -40.0f, 30.0f}};

// The master curve: a gentle S through mid grey, a little below it.
LevelsAndCurvesData masterCurve() {
    // The inner nodes darken the shadows and the middle and lift the highlights: 0.04 goes to
    // 0.02, 0.5 to 0.42 and 0.92 to 0.97. The count passed below has to match the array.
    static const Point nodes[3] = {Point(0.5f, 0.42f), Point(0.92f, 0.97f), Point(0.04f, 0.02f)};
    return LevelsAndCurvesData(Point(0, 0), Point(1, 1), nodes, 3, 0.0f);
}

}  // namespace

float FloodLight2Filter::warmthOf(float temperature) {
    // Linear, with zero at 60: the default 53.1 gives 0.276, and the ends of the range, 51 and 77,
    // give 0.36 and -0.68.
    return (60.0f - temperature) / 25.0f;
}

FloodLight2Filter::FloodLight2Filter(bool cacheTiles) : CombinedFilter(0, cacheTiles) {
    _structure = pluginfilter::LscAndSinterFilter::create(true);
    _curves = Filter::makeSharedFilter(new lumo::filtering::LevelsAndCurvesFilter2(true));
    _glow = Filter::makeSharedFilter(new pluginfilter::GlamourGlowFilter(true));
    pluginfilter::LscAndSinterFilter::feedFrom(*this, _structure);
    connect(_curves, String("inputImage"), _structure);
    connect(_glow, String("inputImage"), _curves);
    setResultFilter(_glow);
    for (const lumo::filtering::SharedFilter& stage : {_structure, _curves}) {
        for (const char* name : {"originalWidth", "originalHeight"}) {
            mapParameter(String(name), stage);
        }
    }
    lumo::filtering::addParameters(*this, kParameters);
    // The temporary lock lives to the end of the full expression, so the curves stay locked while
    // channel 0 is written.
    filtering::setCurveChannel(*_curves->writeLock(), 0, masterCurve());
    {
        // Glow and saturation keep these values; the warmth becomes 0.276 once the default light
        // temperature is pushed below.
        const auto glow = _glow->writeLock();
        glow->setParameter(String("glow"), 0.5f);
        glow->setParameter(String("saturation"), 0.0f);
        glow->setParameter(String("warmth"), 0.0f);
    }
    {
        const auto structure = _structure->writeLock();
        for (const EngineValue& v : kEngineSettings) {
            structure->setParameter(String(v.name), v.value);
        }
    }
    // Runs after the fixed settings so that the public defaults win, and outside the block above
    // so that the structure's lock is free when parameterChanged takes it.
    for (const lumo::filtering::ParameterSpec& p : kParameters) {
        parameterChanged(parameterIndex(String(p.name)));
    }
}

FloodLight2Filter::~FloodLight2Filter() {
    // The handles are emptied in reverse order of declaration, the same order in which the
    // members' own destructors would run.
    _curves = lumo::filtering::SharedFilter();
    _glow = lumo::filtering::SharedFilter();
    _structure = lumo::filtering::SharedFilter();
}

void FloodLight2Filter::parameterChanged(int32_t pidx) {
    CombinedFilter::parameterChanged(pidx);
    const String name = parameterName(pidx);
    const float v = parameterValues(pidx)[0];
    if (name == String("strengthFactor") || name == String("brightness") ||
        name == String("saturation")) {
        _structure->writeLock()->setParameter(name, v);
    } else if (name == String("light_temperature")) {
        _glow->writeLock()->setParameter(String("warmth"), warmthOf(v));
    } else if (name == String("contrast")) {
        // Only the strength changes here; the master curve set in the constructor stays as it is.
        _curves->writeLock()->setParameter(String("strength"), v);
    }
}

}  // namespace brisa
}  // namespace lumo

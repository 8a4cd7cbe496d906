/*
 * Builds a fixed chain of filters and turns a few public parameters into settings of its links.
 * The image enters at the engine and leaves at stage 1, whose output is the result. The
 * constructor creates and connects the links, gives them their constant settings and curves, and
 * only then adds the parameters that parameterChanged translates. After that, a parameter change
 * alters strengths and engine values, while the curves stay as built.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ContrastOnlyFilter2.h"

#include <algorithm>

#include "filtering/LevelsAndCurvesData.h"
#include "filtering/ParameterTable.h"
#include "filters/LevelsAndCurvesChannel.h"
#include "filters/LevelsAndCurvesFilter2.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/LscAndSinterFilter.h"

namespace lumo {
namespace brisa {

using lumo::filtering::Filter;
using lumo::filtering::LevelsAndCurvesData;
using lumo::filtering::SharedFilter;
using Point = LevelsAndCurvesData::Point;
using String = lumo::filtering::FilterData::String;

namespace {

struct EngineValue {
    const char* name;
    float value;
};

// Settings the engine gets once; of these, strengthFactor, brightness, contrast and saturation can
// change later through this filter's own parameters.
const EngineValue kEngineSettings[] = {{"sinterStrucLscMode0", 4},
                                       {"sinterStrucLscMode1", 1},
                                       {"tileSizeLevel0", 1},
                                       {"tileSizeLevel1", 0},
                                       {"selectedChannel0", 1},
                                       {"selectedChannel1", 1},
                                       {"sigma20", 60},
                                       {"sigma21", 40},
                                       {"lemmingType0", 0},
                                       {"lemmingType1", 0},
                                       {"maxDeriv0", 7},
                                       {"maxDeriv1", 2},
                                       {"strength0", 93},
                                       {"strength1", 0},
                                       {"strengthFactor", 0},
                                       {"totalStrength", 100},
                                       {"brightness", 0},
                                       {"contrast", 0},
                                       {"saturation", 0},
                                       {"csStrength", 0},
                                       {"deltaT", 34},
                                       {"numberOfTimesteps", 2},
                                       {"modifier_A", 0.75f},
                                       {"modifier_B", 48},
                                       {"modifier_C", 3},
                                       {"modifier_D", 75}};

const lumo::filtering::ParameterSpec kParameters[] = {{"protect_shadows", 0.0f, 0.0f, 1.0f},
                                                      {"protect_hilights", 0.0f, 0.0f, 1.0f},
                                                      {"standard_contrast", 0.0f, -1.0f, 1.0f},
                                                      {"strength", 0.5f, -1.0f, 1.0f},
                                                      {"strengthFactor", 0.0f, -1.0f, 1.0f}};

enum Curve { N, S, W, M };

// Builds one curve from its end points and inner nodes. S lowers 0.32 to 0.17 and lifts 0.72 to
// 0.87, which steepens the middle; W squeezes the range into 0.3 to 0.7 and M into 0.05 to 0.95,
// both holding 0.5 in place. N gives the default-constructed data.
LevelsAndCurvesData curve(Curve c) {
    static const Point sNodes[2] = {Point(0.716667f, 0.872222f), Point(0.322222f, 0.166667f)};
    static const Point middle[1] = {Point(0.5f, 0.5f)};
    switch (c) {
        case S:
            return LevelsAndCurvesData(Point(0, 0), Point(1, 1), sNodes, 2, 0.0f);
        case W:
            return LevelsAndCurvesData(Point(0, 0.3f), Point(1, 0.7f), middle, 1, 0.0f);
        case M:
            return LevelsAndCurvesData(Point(0, 0.05f), Point(1, 0.95f), middle, 1, 0.0f);
        case N:
            break;
    }
    return LevelsAndCurvesData();
}

// The curves of each stage's channels "RGB", "R", "G", "B" and "SmartBrightness".
const Curve kStageCurves[4][5] = {
    {S, N, N, N, N}, {N, N, N, N, S}, {W, N, N, N, M}, {M, N, N, N, W}};

}  // namespace

ContrastOnlyFilter2::ContrastOnlyFilter2(bool cacheTiles) : CombinedFilter(0, cacheTiles) {
    _engine = pluginfilter::LscAndSinterFilter::create(true);
    for (int i = 0; i < 4; ++i) {
        _stages.push_back(
            Filter::makeSharedFilter(new lumo::filtering::LevelsAndCurvesFilter2(true)));
    }
    pluginfilter::LscAndSinterFilter::feedFrom(*this, _engine);
    // Each connect names the receiving stage first and its source last, so the order of these
    // lines follows the image from the engine to the result.
    connect(_stages[2], String("inputImage"), _engine);
    connect(_stages[3], String("inputImage"), _stages[2]);
    connect(_stages[0], String("inputImage"), _stages[3]);
    connect(_stages[1], String("inputImage"), _stages[0]);
    setResultFilter(_stages[1]);
    for (const char* name : {"originalWidth", "originalHeight"}) {
        for (const SharedFilter& stage : _stages) {
            mapParameter(String(name), stage);
        }
    }
    // These go to the engine under the same names, so parameterChanged has no branch for them.
    for (const char* name : {"brightness", "contrast", "saturation"}) {
        mapParameter(String(name), _engine);
    }
    {
        // The enclosing braces release this lock before the last loop, where parameterChanged
        // locks the engine again.
        const auto engine = _engine->writeLock();
        for (const EngineValue& v : kEngineSettings) {
            engine->setParameter(String(v.name), v.value);
        }
    }
    for (size_t s = 0; s < 4; ++s) {
        const auto stage = _stages[s]->writeLock();
        for (int channel = 0; channel < 5; ++channel) {
            lumo::filtering::setCurveChannel(*stage, channel, curve(kStageCurves[s][channel]));
        }
    }
    // Parameters go in one at a time, and each default is pushed to the links by hand so that they
    // start in step with it: strength 0.5 sets stage 1 to 50 and stage 3 to 0. The engine and
    // stages must be in place by now, since parameterChanged locks them.
    for (const lumo::filtering::ParameterSpec& p : kParameters) {
        const lumo::filtering::ParameterSpec one[] = {p};
        lumo::filtering::addParameters(*this, one);
        parameterChanged(parameterIndex(String(p.name)));
    }
}

ContrastOnlyFilter2::~ContrastOnlyFilter2() = default;

// Runs the base behaviour first, then scales the value to percent for the link that the name
// selects; other names end with the base call.
void ContrastOnlyFilter2::parameterChanged(int32_t pidx) {
    CombinedFilter::parameterChanged(pidx);
    const String name = parameterName(pidx);
    const float v = parameterValues(pidx)[0];
    const auto protect = [&](const char* protection, const char* boost) {
        // One lock covers both settings, so the protection and its boost change together; 0.7
        // gives 70 and 10.
        const auto engine = _engine->writeLock();
        engine->setParameter(String(protection), v * 100.0f);
        engine->setParameter(String(boost), (v * 100.0f) / 7.0f);
    };
    // The positive side fades in the first stage, the negative side the second.
    const auto fade = [&](size_t up, size_t down) {
        // At 0.5 the pair gets 50 and 0, at -0.3 it gets 0 and 30, so at most one of the two
        // stages has a strength above 0. This lock is still held while the second is taken.
        const auto raise = _stages[up]->writeLock();
        raise->setParameter(String("strength"), std::max(100.0f * v, 0.0f));
        _stages[down]->writeLock()->setParameter(String("strength"), std::max(-100.0f * v, 0.0f));
    };
    if (name == String("protect_shadows")) {
        protect("protectShadows", "boostShadows");
    } else if (name == String("protect_hilights")) {
        protect("protectHighlights", "boostHighlights");
    } else if (name == String("standard_contrast")) {
        fade(0, 2);
    } else if (name == String("strength")) {
        fade(1, 3);
    } else if (name == String("strengthFactor")) {
        _engine->writeLock()->setParameter(String("strengthFactor"), v * 100.0f);
    }
}

}  // namespace brisa
}  // namespace lumo

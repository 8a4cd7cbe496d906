/*
 * Chains two filters: a contrast engine works on the input and a colour stage works on the
 * engine's result, which becomes the output. The engine gets a fixed list of settings once, in the
 * constructor. After that parameterChanged forwards each user value to the one stage that owns it,
 * under that stage's write lock.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BrillianceWarmth2.h"

#include "filtering/ParameterTable.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BrillianceWarmth.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/LscAndSinterFilter.h"

namespace lumo {
namespace brisa {

using String = lumo::filtering::FilterData::String;

namespace {

struct EngineValue {
    const char* name;
    float value;
};

// Written to the engine once, at construction. "totalStrength" is the only entry overwritten
// later, by the user's value; "saturation" stays as listed because the user's parameter of that
// name goes to the colour stage.
const EngineValue kEngineSettings[] = {{"sinterStrucLscMode0", 1},
                                       {"sinterStrucLscMode1", 1},
                                       {"tileSizeLevel0", 3},
                                       {"tileSizeLevel1", 3},
                                       {"selectedChannel0", 2},
                                       {"selectedChannel1", 3},
                                       {"sigma20", 60},
                                       {"sigma21", 60},
                                       {"lemmingType0", 0},
                                       {"lemmingType1", 0},
                                       {"maxDeriv0", 7},
                                       {"maxDeriv1", 7},
                                       {"strength0", 70},
                                       {"strength1", 70},
                                       {"strengthFactor", 100},
                                       {"totalStrength", 0},
                                       {"brightness", 0},
                                       {"contrast", 0},
                                       {"saturation", -25},
                                       {"csStrength", 0},
                                       {"deltaT", 30},
                                       {"numberOfTimesteps", 4},
                                       {"modifier_A", 1.5f},
                                       {"modifier_B", 20},
                                       {"modifier_C", 4},
                                       {"modifier_D", 80}};

const lumo::filtering::ParameterSpec kParameters[] = {{"saturation", 0.5f, 0.0f, 1.0f},
                                                      {"warmth", 0.5f, 0.0f, 1.0f},
                                                      {"totalStrength", 0.0f, 0.0f, 60.0f}};

}  // namespace

// Both stages are created before any parameter is added, because parameterChanged dereferences
// _engine and _colour.
BrillianceWarmth2Filter::BrillianceWarmth2Filter(bool cacheTiles) : CombinedFilter(0, cacheTiles) {
    _engine = pluginfilter::LscAndSinterFilter::create(true);
    _colour = pluginfilter::BrillianceWarmthFilter::create(true);
    pluginfilter::LscAndSinterFilter::feedFrom(*this, _engine);
    connect(_colour, String("inputImage"), _engine);
    setResultFilter(_colour);
    for (const char* name : {"originalWidth", "originalHeight"}) {
        mapParameter(String(name), _colour);
    }
    lumo::filtering::addParameters(*this, kParameters);
    {
        // One lock covers the whole list. The enclosing block releases it before the loop below,
        // where parameterChanged takes the engine's write lock again for "totalStrength".
        const auto engine = _engine->writeLock();
        for (const EngineValue& v : kEngineSettings) {
            engine->setParameter(String(v.name), v.value);
        }
    }
    // Pushes this filter's own defaults into the stages, so that they start in step with it: 0.5
    // for "saturation" and "warmth" in the colour stage. It follows the engine settings so that
    // the user's "totalStrength" is the last one written.
    for (const lumo::filtering::ParameterSpec& p : kParameters) {
        parameterChanged(parameterIndex(String(p.name)));
    }
}

BrillianceWarmth2Filter::~BrillianceWarmth2Filter() = default;

// The base class handles the change first; names other than these three, such as "originalWidth",
// get no further handling here.
void BrillianceWarmth2Filter::parameterChanged(int32_t pidx) {
    CombinedFilter::parameterChanged(pidx);
    const String name = parameterName(pidx);
    const float v = parameterValues(pidx)[0];
    if (name == String("totalStrength")) {
        _engine->writeLock()->setParameter(name, v);
    } else if (name == String("saturation") || name == String("warmth")) {
        _colour->writeLock()->setParameter(name, v);
    }
}

}  // namespace brisa
}  // namespace lumo

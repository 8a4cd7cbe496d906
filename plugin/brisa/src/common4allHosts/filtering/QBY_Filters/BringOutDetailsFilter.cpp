#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BringOutDetailsFilter.h"

#include "filtering/ParameterTable.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/LscAndSinterFilter.h"

namespace lumo {
namespace brisa {

using String = lumo::filtering::FilterData::String;

namespace {

const lumo::filtering::ParameterSpec kParameters[] = {
    {"strengthFactor", 25.0f, 0.0f, 85.0f}, {"contrast", 0.0f, -50.0f, 85.0f},
    {"saturation", 0.0f, -50.0f, 85.0f},    {"DiameterComboBox", 1.0f, 0.0f, 2.0f, true},
    {"protect_shadows", 0.0f, 0.0f, 1.0f},  {"protect_hilights", 0.0f, 0.0f, 1.0f}};

struct EngineValue {
    const char* name;
    float value;
};

const EngineValue kEngineSettings[] = {{"sinterStrucLscMode0", 3}, {"sinterStrucLscMode1", 1},
                                       {"tileSizeLevel0", 2},      {"tileSizeLevel1", 1},
                                       {"selectedChannel0", 1},    {"selectedChannel1", 1},
                                       {"sigma20", 140},           {"sigma21", 40},
                                       {"lemmingType0", 0},        {"lemmingType1", 0},
                                       {"maxDeriv0", 8},           {"maxDeriv1", 8},
                                       {"strength0", 25},          {"strength1", 75},
                                       {"totalStrength", 100},     {"brightness", 0},
                                       {"csStrength", 1},          {"deltaT", 40},
                                       {"numberOfTimesteps", 4},   {"modifier_A", 1.5f},
                                       {"modifier_B", 18},         {"modifier_C", 4},
                                       {"modifier_D", 220}};

}  // namespace

BringOutDetailsFilter::BringOutDetailsFilter(bool cacheTiles) : CombinedFilter(0, cacheTiles) {
    _engine = pluginfilter::LscAndSinterFilter::create(true);
    pluginfilter::LscAndSinterFilter::feedFrom(*this, _engine);
    setResultFilter(_engine);
    lumo::filtering::addParameters(*this, kParameters);
    {
        const auto engine = _engine->writeLock();
        for (const EngineValue& v : kEngineSettings) {
            engine->setParameter(String(v.name), v.value);
        }
    }
    for (const lumo::filtering::ParameterSpec& p : kParameters) {
        parameterChanged(parameterIndex(String(p.name)));
    }
}

BringOutDetailsFilter::~BringOutDetailsFilter() = default;

void BringOutDetailsFilter::parameterChanged(int32_t pidx) {
    CombinedFilter::parameterChanged(pidx);
    const String name = parameterName(pidx);
    const float v = parameterValues(pidx)[0];
    const auto engine = [this] { return _engine->writeLock(); };
    if (name == String("protect_shadows")) {
        engine()->setParameter(String("protectShadows"), 100.0f * v);
    } else if (name == String("protect_hilights")) {
        engine()->setParameter(String("protectHighlights"), 100.0f * v);
    } else if (name == String("DiameterComboBox")) {
        const auto locked = engine();
        locked->setParameter(String("tileSizeLevel1"), v);
        locked->setParameter(String("modifier_A"), 0.5f * v + 1.0f);
    } else if (name == String("saturation") || name == String("contrast") ||
               name == String("strengthFactor")) {
        engine()->setParameter(name, v);
    }
}

}  // namespace brisa
}  // namespace lumo

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/LscEngineEffectFilter.h"

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/LscAndSinterFilter.h"

namespace lumo {
namespace brisa {

using String = lumo::filtering::FilterData::String;

LscEngineEffectFilter::LscEngineEffectFilter(bool cacheTiles, const EngineEffectTables& tables)
    : CombinedFilter(0, cacheTiles), _tables(tables) {
    _engine = pluginfilter::LscAndSinterFilter::create(true);
    pluginfilter::LscAndSinterFilter::feedFrom(*this, _engine);
    setResultFilter(_engine);
    for (const lumo::filtering::ParameterSpec& p : tables.parameters) {
        addParameter(String(p.name), 1, &p.defaultValue, &p.minimum, &p.maximum, p.discrete);
    }
    {
        const auto engine = _engine->writeLock();
        for (const EngineSetting& s : tables.settings) {
            engine->setParameter(String(s.name), s.value);
        }
    }
    for (const char* name : tables.initialOrder) {
        parameterChanged(parameterIndex(String(name)));
    }
}

LscEngineEffectFilter::~LscEngineEffectFilter() = default;

void LscEngineEffectFilter::parameterChanged(int32_t pidx) {
    CombinedFilter::parameterChanged(pidx);
    const String name = parameterName(pidx);
    const float v = parameterValues(pidx)[0];
    for (const EngineForward& f : _tables.forwards) {
        if (name == String(f.own)) {
            _engine->writeLock()->setParameter(String(f.engine), v * f.scale + f.offset);
        }
    }
}

}  // namespace brisa
}  // namespace lumo

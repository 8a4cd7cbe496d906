/*
 * Builds an effect around one engine filter from a table: it wires the inputs, optionally puts a
 * front filter before the engine, declares the effect's parameters and writes the fixed settings.
 * From then on parameterChanged translates each change into writes on the engine and then on the
 * front.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/LscEngineEffectFilter.h"

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/LscAndSinterFilter.h"

namespace lumo {
namespace brisa {

using lumo::filtering::SharedFilter;
using String = lumo::filtering::FilterData::String;

namespace {

void forward(const std::vector<EngineForward>& forwards, const SharedFilter& target,
             const String& name, float v) {
    // The loop does not stop at a match, so one parameter can drive several targets, in table
    // order. A value of 0.4 with scale 100 and offset -50 is written as -10.
    for (const EngineForward& f : forwards) {
        if (name == String(f.own)) {
            target->writeLock()->setParameter(String(f.engine), v * f.scale + f.offset);
        }
    }
}

void applySettings(const std::vector<EngineSetting>& settings, const SharedFilter& target) {
    const auto locked = target->writeLock();
    for (const EngineSetting& s : settings) {
        locked->setParameter(String(s.name), s.value);
    }
}

}  // namespace

// The order matters: parameters must be declared before parameterIndex looks them up, and the
// fixed settings come before the initial forwardings, which therefore win where both write the
// same name. The tables are kept by reference and must outlive the filter.
LscEngineEffectFilter::LscEngineEffectFilter(bool cacheTiles, const EngineEffectTables& tables)
    : CombinedFilter(0, cacheTiles), _tables(tables) {
    _engine = pluginfilter::LscAndSinterFilter::create(true);
    pluginfilter::LscAndSinterFilter::feedFrom(*this, _engine);
    setResultFilter(_engine);
    if (tables.front) {
        _front = tables.front->make();
        connectInput(_front, String("inputImage"), 0);
        for (const char* name : tables.front->sources) {
            connectInput(_front, String(name), int32_t(addSource(String(name))));
        }
        connect(_engine, String("inputImage"), _front);
    }
    for (const lumo::filtering::ParameterSpec& p : tables.parameters) {
        addParameter(String(p.name), 1, &p.defaultValue, &p.minimum, &p.maximum, p.discrete);
    }
    if (_front) {
        applySettings(tables.front->settings, _front);
    }
    applySettings(tables.settings, _engine);
    for (const char* name : tables.initialOrder) {
        parameterChanged(parameterIndex(String(name)));
    }
}

LscEngineEffectFilter::~LscEngineEffectFilter() = default;

void LscEngineEffectFilter::parameterChanged(int32_t pidx) {
    CombinedFilter::parameterChanged(pidx);
    const String name = parameterName(pidx);
    // Only the first component is forwarded; the parameters declared from the table have just one.
    const float v = parameterValues(pidx)[0];
    forward(_tables.forwards, _engine, name, v);
    if (_front) {
        forward(_tables.front->forwards, _front, name, v);
    }
}

}  // namespace brisa
}  // namespace lumo

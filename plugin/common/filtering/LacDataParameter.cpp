/*
 * Lets a levels-and-curves value act as a model parameter: both constructors finish with wire(),
 * which records the default text and passes the value's signals on as the parameter's own.
 */
#include "plugin/common/filtering/LacDataParameter.h"

namespace lumo {
namespace pluginfilter {

LacDataParameter::LacDataParameter(const String& name, const Description& description)
    : ParameterBase(name, description) {
    wire();
}

LacDataParameter::LacDataParameter(const String& name, const Description& description,
                                   const LacDataValue& value)
    : ParameterBase(name, description), _value(value) {
    wire();
}

void LacDataParameter::wire() {
    uiinfo().defaultValueAsString = _value.toString();
    _value.changed().connect(lumo::util::Function0<void>([this] { valueChanged.emit(); }));
    _value.beforeChange().connect(lumo::util::Function0<void>([this] { aboutToChange.emit(); }));
}

lumo::filtermodule::ParameterBase* LacDataParameter::clone() const {
    // Copying the value takes its data but not its connections, so the clone's signals come from
    // its own wire() call.
    return new LacDataParameter(name(), uiinfo(), _value);
}

void LacDataParameter::resetToDefault() {
    _value.resetToDefault();
}

}  // namespace pluginfilter
}  // namespace lumo

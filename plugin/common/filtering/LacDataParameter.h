#pragma once

#include "filtermodule/Parameter.h"
#include "plugin/common/filtering/LacDataValue.h"

namespace lumo {
namespace pluginfilter {

// A model parameter holding the levels and curves of one channel, so that curves are stored,
// restored, undone, reset and cloned like any other parameter. The description's default text
// is the text form of the value it was made with; a reset gives the identity.
class LacDataParameter : public lumo::filtermodule::ParameterBase {
public:
    using String = lumo::filtermodule::String;
    using Description = lumo::filtermodule::ParameterDescription;

    LacDataParameter(const String& name, const Description& description);
    LacDataParameter(const String& name, const Description& description, const LacDataValue& value);

    // Made from the current description and value: the clone's default text is this value.
    ParameterBase* clone() const override;
    void resetToDefault() override;

    const LacDataValue* value() const override { return &_value; }
    LacDataValue* value() override { return &_value; }

private:
    void wire();

    LacDataValue _value;
};

}  // namespace pluginfilter
}  // namespace lumo

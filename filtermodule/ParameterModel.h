#pragma once

#include <cstring>
#include <map>
#include <typeinfo>
#include <vector>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/util/Signal.h"
#include "filtermodule/Parameter.h"

namespace lumo::filtermodule {

// The parameters of one model in registration order and by name. Owns them, and merges their
// signals into five model-wide ones. Parameters are added while the model is built, never
// removed; nothing here locks.
class ParameterModel {
public:
    ParameterModel() = default;
    virtual ~ParameterModel();
    ParameterModel(const ParameterModel&) = delete;
    ParameterModel& operator=(const ParameterModel&) = delete;

    // Takes ownership and registers the parameter under its own name.
    void addParameter(ParameterBase* parameter);
    void addParameter(const String& name, ParameterBase* parameter);

    ParameterBase* findParameter(const String& name);
    const ParameterBase* findParameter(const String& name) const;
    bool hasParam(const String& name) const;
    lumo::util::ValueBase* getValue(const String& name);

    // The value of a parameter of exactly Parameter<T>; null, with a report, otherwise.
    template <class T>
    lumo::util::Value<T, ParameterTraits<T>>* getValue(const String& name) {
        Parameter<T>* p = typedParameter<T>(name);
        if (!p) {
            LUMO_LOGF(ERROR, "Parameter not found: %*") % name;
            LUMO_FAIL("false");
            return nullptr;
        }
        return p->value();
    }

    template <class T>
    void setValue(const String& name, const T& value) {
        if (lumo::util::Value<T, ParameterTraits<T>>* v = getValue<T>(name)) {
            v->set(value);
        }
    }

    // Clones of every parameter in registration order; the caller owns them.
    std::vector<ParameterBase*> cloneParameterList() const;
    // Assigns the values of a list shaped like cloneParameterList's. Every entry is checked
    // before any value changes: a list of another length or with another value type changes
    // nothing and gives false.
    bool setParameterValues(const std::vector<ParameterBase*>& paramList);

    // Adds a copy of `source` (of another model) under `name` and keeps the two equal in both
    // directions for as long as the connections appended to `connections` are kept.
    ParameterBase* addLinkedParameter(
        std::vector<lumo::util::SharedPtr<lumo::util::Connection>>& connections, const String& name,
        ParameterBase* source, const ParameterDescription& description);

    const std::vector<ParameterBase*>& parameterList() const { return _parameterList; }

    lumo::util::Signal0 changed;
    lumo::util::Signal1<String> parameterValueChanged;
    lumo::util::Signal0 changeStarted;
    lumo::util::Signal0 changeCancelled;
    lumo::util::Signal1<ParameterBase*> changeCommitted;

private:
    template <class T>
    Parameter<T>* typedParameter(const String& name) {
        ParameterBase* p = findParameter(name);
        if (!p) {
            return nullptr;
        }
        const std::type_info& type = typeid(*p);
        const bool same = type == typeid(Parameter<T>) ||
                          std::strcmp(type.name(), typeid(Parameter<T>).name()) == 0;
        return same ? static_cast<Parameter<T>*>(p) : nullptr;
    }

    std::map<String, ParameterBase*> _parameters;
    std::vector<ParameterBase*> _parameterList;
};

}  // namespace lumo::filtermodule

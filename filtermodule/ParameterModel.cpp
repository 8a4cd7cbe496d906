/*
 * Keeps a model's parameters in a list, which fixes their order and owns them, and in a map for
 * lookup by name. Adding a parameter connects its signals to the model's, so listeners need only
 * the model. Values can be carried over in bulk from a list of clones, matched by position, or
 * kept equal to a parameter of another model through a pair of connections. Parameter pointers
 * handed out stay valid until the model is destroyed.
 */
#include "filtermodule/ParameterModel.h"

#include <cstring>
#include <typeinfo>

namespace lumo::filtermodule {

namespace {

// Values from different loaded images have distinct type records with equal names.
bool sameValueType(const lumo::util::ValueBase& a, const lumo::util::ValueBase& b) {
    const std::type_info& ta = typeid(a);
    const std::type_info& tb = typeid(b);
    return ta == tb || std::strcmp(ta.name(), tb.name()) == 0;
}

// One direction of a linked pair; `busy` stops the copy back that a value which never equals
// itself would otherwise start without end.
void copyLinked(ParameterBase* from, ParameterBase* to, bool* busy) {
    if (*busy) {
        return;
    }
    *busy = true;
    // The descriptive data goes first, so that whoever reacts to the target's value change already
    // finds the matching texts.
    to->uiinfo() = from->uiinfo();
    to->setName(from->name());
    to->setValueText(from->valueText());
    to->value()->setFrom(*from->value(), false);
    *busy = false;
}

}  // namespace

ParameterModel::~ParameterModel() {
    // Deletes through the list because it gets an entry for each added parameter, while the map
    // holds one per name.
    for (ParameterBase* p : _parameterList) {
        delete p;
    }
}

void ParameterModel::addParameter(ParameterBase* parameter) {
    addParameter(parameter->name(), parameter);
}

void ParameterModel::addParameter(const String& parameter_name, ParameterBase* parameter) {
    if (_parameters.count(parameter_name) != 0) {
        LUMO_FAIL("_parameters.count(parameter_name) == 0");
    }
    _parameters[parameter_name] = parameter;
    _parameterList.push_back(parameter);
    parameter->changeStarted.connect(lumo::util::Function0<void>([this] { changeStarted.emit(); }));
    parameter->changeCommitted.connect(lumo::util::Function1<void, ParameterBase*>(
        [this](ParameterBase* p) { changeCommitted.emit(p); }));
    parameter->changeCancelled.connect(
        lumo::util::Function0<void>([this] { changeCancelled.emit(); }));
    // The lambda keeps its own copy of the name used at registration, so a later setName on the
    // parameter does not alter what this signal reports. The same value change also raises the
    // model's plain changed signal.
    parameter->valueChanged.connect(lumo::util::Function0<void>(
        [this, parameter_name] { parameterValueChanged.emit(parameter_name); }));
    parameter->valueChanged.connect(lumo::util::Function0<void>([this] { changed.emit(); }));
}

ParameterBase* ParameterModel::findParameter(const String& name) {
    const auto it = _parameters.find(name);
    return it == _parameters.end() ? nullptr : it->second;
}

const ParameterBase* ParameterModel::findParameter(const String& name) const {
    const auto it = _parameters.find(name);
    return it == _parameters.end() ? nullptr : it->second;
}

bool ParameterModel::hasParam(const String& name) const {
    return findParameter(name) != nullptr;
}

// Unlike the typed overload, which reports a failure, a missing name is only logged at debug level
// here and gives null.
lumo::util::ValueBase* ParameterModel::getValue(const String& name) {
    ParameterBase* p = findParameter(name);
    if (!p) {
        LUMO_LOGF(DEBUG, "Value object for the parameter: %* does not exist") % name;
        return nullptr;
    }
    return p->value();
}

std::vector<ParameterBase*> ParameterModel::cloneParameterList() const {
    std::vector<ParameterBase*> clones;
    clones.reserve(_parameterList.size());
    for (const ParameterBase* p : _parameterList) {
        clones.push_back(p->clone());
    }
    return clones;
}

// Entries are matched by position; names are not compared. For a model of a float followed by an
// int, a list holding an int followed by a float is refused at index 0. The given parameters are
// only read and stay with the caller.
bool ParameterModel::setParameterValues(const std::vector<ParameterBase*>& paramList) {
    if (paramList.size() != _parameterList.size()) {
        LUMO_FAIL("paramList.size() == _parameterList.size()");
        return false;
    }
    for (size_t i = 0; i < paramList.size(); ++i) {
        if (!paramList[i] || !sameValueType(*_parameterList[i]->value(), *paramList[i]->value())) {
            LUMO_FAIL("success");
            return false;
        }
    }
    // A separate pass, so that a mismatch late in the list cannot leave the earlier parameters
    // already changed.
    for (size_t i = 0; i < paramList.size(); ++i) {
        _parameterList[i]->value()->setFrom(*paramList[i]->value(), false);
    }
    return true;
}

ParameterBase* ParameterModel::addLinkedParameter(
    std::vector<lumo::util::SharedPtr<lumo::util::Connection>>& connections, const String& name,
    ParameterBase* source, const ParameterDescription& description) {
    ParameterBase* p = source->clone();
    if (!p) {
        LUMO_FAIL("p");
        return nullptr;
    }
    // Must come before addParameter, which takes the parameter's current name as its key;
    // otherwise the copy would be registered under the source's name.
    p->setName(name);
    p->value()->fromString(source->value()->toString());
    p->uiinfo() = description;
    addParameter(p);

    // One flag is shared by both directions and lives as long as either lambda. When the source
    // becomes 3, the first lambda sets the flag and writes 3 to the copy; the copy's own changed
    // signal then runs the second lambda, which sees the flag and returns.
    lumo::util::SharedPtr<bool> busy(new bool(false));
    const lumo::util::WeakSharedPtr<ParameterBase> noOwner;
    // The lambdas hold both parameters by plain pointer, so the connections must be released
    // before either parameter is destroyed while the other can still change.
    connections.push_back(lumo::util::makeSharedConnection(
        source->value()->changed().connect(
            lumo::util::Function0<void>([source, p, busy] { copyLinked(source, p, busy.get()); })),
        noOwner));
    connections.push_back(lumo::util::makeSharedConnection(
        p->value()->changed().connect(
            lumo::util::Function0<void>([source, p, busy] { copyLinked(p, source, busy.get()); })),
        noOwner));
    // The model owns the returned parameter; the caller must not delete it.
    return p;
}

}  // namespace lumo::filtermodule

/*
 * Records a parameter change as two texts and plays it back by parsing one of them into the live
 * parameter: the old text for undo, the new one for redo. In a saved history the parameter pointer
 * is replaced by the parameter's name and the index of its module, which the serialization context
 * translates both ways. The command does not own the parameter, so the parameter must outlive any
 * undo or redo.
 */
#include "filtermodule/ParameterCommand.h"

#include <typeinfo>

#include "filtermodule/FilterModuleSerializationContext.h"

namespace lumo::util {

namespace {

typedef lumo::text::FastString<char> String;

String key(const char* name) {
    return String(name, lumo::text::MrmStatic);
}

}  // namespace

// Reads the new value from the parameter itself, so the change must be made first and the old text
// taken before it. The parameter must not be null here.
ParameterCommand::ParameterCommand(lumo::filtermodule::ParameterBase* parameter,
                                   const String& oldValue, const String& description)
    : _parameter(parameter),
      _name(parameter->name()),
      _value(parameter->value()->toString()),
      _oldValue(oldValue),
      _description(description) {}

void ParameterCommand::apply(const String& text) {
    // A command built by the default constructor has no parameter until deserialize finds one;
    // until then undo and redo do nothing.
    if (_parameter) {
        _parameter->value()->fromString(text);
    }
}

void ParameterCommand::undo() {
    apply(_oldValue);
}

void ParameterCommand::redo() {
    apply(_value);
}

bool ParameterCommand::canMerge(const ICommand& next) const {
    // Compares the exact type, which is what makes the static_cast below valid; a class derived
    // from this one would not merge.
    if (typeid(next) != typeid(ParameterCommand)) {
        return false;
    }
    const ParameterCommand& other = static_cast<const ParameterCommand&>(next);
    return other._parameter == _parameter && other._name == _name;
}

// Takes over only the newer value and keeps its own old one. A change from 10 to 20 merged with
// one from 20 to 30 becomes 10 to 30, and a single undo returns to 10. If the second change went
// back to 10, isEmpty becomes true.
void ParameterCommand::merge(const ICommand& next) {
    _value = static_cast<const ParameterCommand&>(next)._value;
}

void ParameterCommand::serialize(lumo::xml::XmlDocumentRapid::NodeIterator node,
                                 const SerializationContext* context, CommandFactory&) const {
    node.appendAttribute(key("name"), _name);
    node.appendAttribute(key("value"), _value);
    node.appendAttribute(key("oldValue"), _oldValue);
    const auto* modules =
        dynamic_cast<const lumo::filtermodule::FilterModuleSerializationContext*>(context);
    if (!modules) {
        throw lumo::xml::XmlException(
            std::string("ParameterCommand::serialize: Cannot cast context"));
    }
    // The index comes from the parameter's address, so the context must have been built from the
    // modules that hold this very object, not a clone of it.
    const int32_t id = modules->idFromParam(_parameter);
    if (id < 0) {
        throw lumo::xml::XmlException(
            "ParameterCommand::serialize: no module holds the parameter " + _name);
    }
    node.appendAttribute(key("filterId"), id);
}

void ParameterCommand::deserialize(lumo::xml::XmlDocumentRapid::NodeIterator node,
                                   const SerializationContext* context, CommandFactory&) {
    const String name = node.findAttributeChecked(key("name")).value();
    const String value = node.findAttributeChecked(key("value")).value();
    const String oldValue = node.findAttributeChecked(key("oldValue")).value();
    const auto* modules =
        dynamic_cast<const lumo::filtermodule::FilterModuleSerializationContext*>(context);
    if (!modules) {
        throw lumo::xml::XmlException(
            std::string("ParameterCommand::deserialize: Cannot cast context"));
    }
    const int id = node.findAttributeChecked(key("filterId")).valueInt();
    const lumo::util::SharedPtr<lumo::filtermodule::FilterModel> model =
        modules->moduleFromId(id)->model();
    lumo::filtermodule::ParameterBase* parameter = model ? model->findParameter(name) : nullptr;
    if (!parameter) {
        throw lumo::xml::XmlException(
            "ParameterCommand::deserialize: the module has no parameter " + name);
    }
    // The members change only after each check has passed, so a throw above leaves the command as
    // it was.
    _parameter = parameter;
    _name = name;
    _value = value;
    _oldValue = oldValue;
}

}  // namespace lumo::util

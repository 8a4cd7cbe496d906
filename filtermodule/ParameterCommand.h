#pragma once

#include "common/libs/stdlib/util/undo/ICommand.h"
#include "filtermodule/Parameter.h"

namespace lumo::util {

// The undo record of one change of one parameter, kept as the text forms of the value before
// and after, so one class serves every value type. The change is already made when the
// command is created; a run of changes of one parameter merges into one entry.
class ParameterCommand : public ICommand {
public:
    ParameterCommand() = default;
    ParameterCommand(lumo::filtermodule::ParameterBase* parameter,
                     const lumo::text::FastString<char>& oldValue,
                     const lumo::text::FastString<char>& description);

    void execute() override {}
    void undo() override;
    void redo() override;
    bool canMerge(const ICommand& next) const override;
    void merge(const ICommand& next) override;
    bool isEmpty() const override { return _oldValue == _value; }
    lumo::text::FastString<char> description() const override { return _description; }
    // Both need a FilterModuleSerializationContext and throw XmlException otherwise; reading
    // also refuses a module id or a parameter name that the context's modules do not have.
    void serialize(lumo::xml::XmlDocumentRapid::NodeIterator node,
                   const SerializationContext* context, CommandFactory& factory) const override;
    void deserialize(lumo::xml::XmlDocumentRapid::NodeIterator node,
                     const SerializationContext* context, CommandFactory& factory) override;

private:
    void apply(const lumo::text::FastString<char>& text);

    lumo::filtermodule::ParameterBase* _parameter = nullptr;
    lumo::text::FastString<char> _name;
    lumo::text::FastString<char> _value;
    lumo::text::FastString<char> _oldValue;
    lumo::text::FastString<char> _description;
};

}  // namespace lumo::util

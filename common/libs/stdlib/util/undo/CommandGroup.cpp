#include "common/libs/stdlib/util/undo/CommandGroup.h"

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/util/undo/CommandFactory.h"

namespace lumo::util {

namespace {
typedef lumo::text::FastString<char> String;
}

void CommandGroup::undo() {
    for (auto it = _cmdList.rbegin(); it != _cmdList.rend(); ++it) {
        (*it)->undo();
    }
}

void CommandGroup::redo() {
    for (const std::unique_ptr<ICommand>& command : _cmdList) {
        command->redo();
    }
}

void CommandGroup::merge(const ICommand& next) {
    LUMO_FAIL("false");
    const CommandGroup* other = dynamic_cast<const CommandGroup*>(&next);
    if (!other || other->_cmdList.size() < _cmdList.size()) {
        return;
    }
    for (size_t i = 0; i < _cmdList.size(); ++i) {
        _cmdList[i]->merge(*other->_cmdList[i]);
    }
}

String CommandGroup::description() const {
    if (!_description.empty() || _cmdList.empty()) {
        return _description;
    }
    return _cmdList.front()->description();
}

void CommandGroup::addCommand(ICommand* command) {
    std::unique_ptr<ICommand> owned(command);
    if (_mergeEnabled && !_cmdList.empty() && _cmdList.back()->canMerge(*owned)) {
        _cmdList.back()->merge(*owned);
    } else {
        _cmdList.push_back(std::move(owned));
    }
    _mergeEnabled = true;
}

void CommandGroup::writeCommand(lumo::xml::XmlDocumentRapid::NodeIterator parent,
                                const ICommand& command, const SerializationContext* context,
                                CommandFactory& factory) {
    const int id = factory.classId(command);
    lumo::xml::XmlDocumentRapid::NodeIterator element =
        parent.appendChild(String("command", lumo::text::MrmStatic));
    element.appendAttribute(String("classId", lumo::text::MrmStatic), id);
    command.serialize(element, context, factory);
}

CommandGroup::CommandList CommandGroup::readCommands(
    lumo::xml::XmlDocumentRapid::NodeIterator parent, const SerializationContext* context,
    CommandFactory& factory) {
    CommandList commands;
    for (lumo::xml::XmlDocumentRapid::NodeIterator child = parent.beginChildren(); child.valid();
         ++child) {
        const int id =
            child.findAttributeChecked(String("classId", lumo::text::MrmStatic)).valueInt();
        commands.emplace_back(factory.createCommand(id));
        commands.back()->deserialize(child, context, factory);
    }
    return commands;
}

void CommandGroup::serialize(lumo::xml::XmlDocumentRapid::NodeIterator node,
                             const SerializationContext* context, CommandFactory& factory) const {
    node.appendAttribute(String("cmdDescription", lumo::text::MrmStatic), _description);
    node.appendAttribute(String("mergeEnabled", lumo::text::MrmStatic), _mergeEnabled ? 1 : 0);
    for (const std::unique_ptr<ICommand>& command : _cmdList) {
        writeCommand(node, *command, context, factory);
    }
}

void CommandGroup::deserialize(lumo::xml::XmlDocumentRapid::NodeIterator node,
                               const SerializationContext* context, CommandFactory& factory) {
    const String description =
        node.findAttributeChecked(String("cmdDescription", lumo::text::MrmStatic)).value();
    const int merge =
        node.findAttributeChecked(String("mergeEnabled", lumo::text::MrmStatic)).valueInt();
    CommandList members = readCommands(node, context, factory);
    _description = description;
    _mergeEnabled = merge == 1;
    for (std::unique_ptr<ICommand>& member : members) {
        _cmdList.push_back(std::move(member));
    }
}

}  // namespace lumo::util

#pragma once

#include <memory>
#include <vector>

#include "common/libs/stdlib/util/undo/ICommand.h"

namespace lumo::util {

// Several commands taken back as one step. Owns its commands; a command added right after one
// that accepts it is folded into that one, unless merging was turned off for this one addition.
class CommandGroup : public ICommand {
public:
    CommandGroup() = default;
    CommandGroup(const CommandGroup&) = delete;
    CommandGroup& operator=(const CommandGroup&) = delete;

    void execute() override {}
    void undo() override;
    void redo() override;
    bool canMerge(const ICommand&) const override { return false; }
    void merge(const ICommand& next) override;
    lumo::text::FastString<char> description() const override;
    void serialize(lumo::xml::XmlDocumentRapid::NodeIterator node,
                   const SerializationContext* context, CommandFactory& factory) const override;
    void deserialize(lumo::xml::XmlDocumentRapid::NodeIterator node,
                     const SerializationContext* context, CommandFactory& factory) override;
    virtual void setDescription(const lumo::text::FastString<char>& description) {
        _description = description;
    }

    // Takes ownership.
    void addCommand(ICommand* command);
    bool hasNoCommands() const { return _cmdList.empty(); }
    // Folding stays off for the next addCommand only.
    void disableMerge() { _mergeEnabled = false; }

protected:
    friend class CommandManager;
    typedef std::vector<std::unique_ptr<ICommand>> CommandList;

    // A "command" child of `parent` holding the command's class id and content.
    static void writeCommand(lumo::xml::XmlDocumentRapid::NodeIterator parent,
                             const ICommand& command, const SerializationContext* context,
                             CommandFactory& factory);
    // The commands that the child elements of `parent` describe, in document order.
    static CommandList readCommands(lumo::xml::XmlDocumentRapid::NodeIterator parent,
                                    const SerializationContext* context, CommandFactory& factory);

    CommandList _cmdList;
    lumo::text::FastString<char> _description;
    bool _mergeEnabled = true;
};

}  // namespace lumo::util

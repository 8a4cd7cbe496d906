#pragma once

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/xml/XmlDocumentRapid.h"

namespace lumo::util {

class CommandFactory;

// What the commands of one history need of the product's data while it is written or read;
// command classes cast it to their own kind.
class SerializationContext {
public:
    virtual ~SerializationContext() = default;
};

// One change that the user can take back. A command either makes its change in `execute` or
// records a change already made; `undo` and `redo` put the earlier or the later state back.
class ICommand {
public:
    virtual ~ICommand() = default;

    virtual void execute() = 0;
    virtual void undo() = 0;
    virtual void redo() = 0;
    // Whether `next`, recorded right after this command, can be folded into it.
    virtual bool canMerge(const ICommand& next) const;
    virtual void merge(const ICommand& next);
    // A command that changes nothing is not recorded.
    virtual bool isEmpty() const { return false; }
    // A heading, a tab and the entry text, as the history panel shows it.
    virtual lumo::text::FastString<char> description() const;
    // Write and read the command's own content in its XML element.
    virtual void serialize(lumo::xml::XmlDocumentRapid::NodeIterator node,
                           const SerializationContext* context, CommandFactory& factory) const;
    virtual void deserialize(lumo::xml::XmlDocumentRapid::NodeIterator node,
                             const SerializationContext* context, CommandFactory& factory);
};

}  // namespace lumo::util

/*
 * Supplies the defaults for commands: no merging, an empty description, and a reported failure
 * when serialize or deserialize is reached without an override, so a command class whose history
 * gets stored has to provide both.
 */
#include "common/libs/stdlib/util/undo/ICommand.h"

#include "common/libs/stdlib/debug/Report.h"

namespace lumo::util {

bool ICommand::canMerge(const ICommand&) const {
    return false;
}

void ICommand::merge(const ICommand&) {}

lumo::text::FastString<char> ICommand::description() const {
    return lumo::text::FastString<char>();
}

void ICommand::serialize(lumo::xml::XmlDocumentRapid::NodeIterator, const SerializationContext*,
                         CommandFactory&) const {
    LUMO_FAIL("false");
}

void ICommand::deserialize(lumo::xml::XmlDocumentRapid::NodeIterator, const SerializationContext*,
                           CommandFactory&) {
    LUMO_FAIL("false");
}

}  // namespace lumo::util

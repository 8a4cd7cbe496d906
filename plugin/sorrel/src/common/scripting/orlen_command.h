#pragma once

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "plugin/common/base/ScriptCommand.h"

namespace lumo::sorrel {

// The film product's command of one script line: the framework's commands, ADDFILTER("id")
// (appends the filter module of that identifier) and DELFILTER() (removes the top one). A
// well-formed line with any other keyword gives an `OrlenCommand`, which only logs, so that a
// misspelt command does not stop a script. Throws CommandNotFoundException for a malformed
// line. What the film controller's `createCommand` answers.
util::SharedPtr<plugin_common::scripting::Command> createOrlenCommand(
    const text::FastString<char>& line);

// A keyword nobody knows: logs it at INFO and reports.
class OrlenCommand : public plugin_common::scripting::Command {
public:
    using Command::Command;
    void execute(uint64_t sequence) override;
};

}  // namespace lumo::sorrel

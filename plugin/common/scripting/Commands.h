#pragma once

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "plugin/common/base/ScriptCommand.h"

namespace lumo::plugin_common::scripting {

// The command of one script line as read: blanks and tabs at both ends are dropped, the
// keyword is matched in upper case, and blank and comment ("//") lines give an EmptyCommand.
// Throws CommandNotFoundException for any other line that is not "KEYWORD(...)" and for an
// unknown keyword. Keeps no state: any thread.
util::SharedPtr<Command> createCommand(const text::FastString<char>& line);

// The three commands the executor handles itself rather than posting them to the main thread.

// WAITFORFINISH(seconds): reports once the shown picture has no rendering pending; the
// executor waits for that at most the given time.
class WaitForFinishCommand : public Command {
public:
    using Command::Command;
    void execute(uint64_t sequence) override;
};

// WAIT(seconds): a pause of the executor's; running it only reports.
class WaitCommand : public Command {
public:
    using Command::Command;
    void execute(uint64_t sequence) override;
};

// A blank or comment line; running it only reports.
class EmptyCommand : public Command {
public:
    using Command::Command;
    void execute(uint64_t sequence) override;
};

}  // namespace lumo::plugin_common::scripting

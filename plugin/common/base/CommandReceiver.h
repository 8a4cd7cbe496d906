#pragma once

#include <cstdint>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"

namespace lumo::plugin_common::scripting {

class Command;

// What a script runs against: it makes the command of a line and runs commands on the main
// thread; every command reports its sequence number through `commandExecuted` when done.
class CommandReceiver {
public:
    using String = text::FastString<char>;

    virtual ~CommandReceiver() = default;

    // Runs `command` with its sequence number. Main thread only.
    virtual void executeCommand(const util::SharedPtr<Command>& command, uint64_t sequence) = 0;
    // The command of one script line; throws CommandNotFoundException for a line that is no
    // command or an unknown keyword. Touches nothing shared: any thread.
    virtual util::SharedPtr<Command> createCommand(const String& line) = 0;

    util::Signal1<uint64_t> commandExecuted;
};

// A script run: the application keeps one and starts it when its window is ready.
class ScriptExecutorInterface {
public:
    virtual ~ScriptExecutorInterface() = default;
    // Called once.
    virtual void start() = 0;
};

}  // namespace lumo::plugin_common::scripting

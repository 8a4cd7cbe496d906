#pragma once

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "plugin/common/base/CommandReceiver.h"

namespace lumo::plugin_common::scripting {

// Runs a script file against a receiver (the application controller). The file is read and
// parsed when the executor is made; once started, a worker thread hands the commands to the
// main thread one at a time and waits for each to report through `commandExecuted`. WAIT
// pauses the worker; WAITFORFINISH waits for the shown picture, at most its time-out. Every
// run ends with a quit: QUIT and SAVEANDQUIT stop the worker, and a script that runs out is
// closed with one more QUIT.
class ScriptExecutor : public ScriptExecutorInterface {
public:
    using String = text::FastString<char>;

    // How long a WAITFORFINISH with a negative time-out waits at most, in seconds.
    static constexpr double kLongestFinishWait = 600.0;

    // Reads the script; throws lumo::Exception "Scripting Filename error" when the file does
    // not exist or cannot be opened. Lines that are no command are logged and dropped; reading
    // stops, logged, at a line longer than 1,023 characters.
    ScriptExecutor(const String& fileName, const util::SharedPtr<CommandReceiver>& receiver);
    ScriptExecutor(const ScriptExecutor&) = delete;
    ScriptExecutor& operator=(const ScriptExecutor&) = delete;
    // Stops and joins the worker without running further commands.
    ~ScriptExecutor() override;

    // Starts the worker, which takes the first command at once. Called once.
    void start() override;

private:
    struct Intern;
    util::SharedPtr<Intern> _intern;
};

}  // namespace lumo::plugin_common::scripting

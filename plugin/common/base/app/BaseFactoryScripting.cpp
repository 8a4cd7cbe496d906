/*
 * Keeps the scripting makers in two process-wide slots and routes script calls to them.
 * `setScriptingMakers` has to run first; until then a command request throws while an executor
 * request gives null, so callers need to handle the two cases differently.
 */
#include <atomic>

#include "plugin/common/base/CommandReceiver.h"
#include "plugin/common/base/ScriptCommand.h"
#include "plugin/common/base/app/BaseFactory.h"

namespace lumo::plugin_common {

namespace {

std::atomic<BaseFactory::ScriptCommandMaker> scriptCommandMaker{nullptr};
std::atomic<BaseFactory::ScriptExecutorMaker> scriptExecutorMaker{nullptr};

}  // namespace

void BaseFactory::setScriptingMakers(ScriptCommandMaker commandMaker,
                                     ScriptExecutorMaker executorMaker) {
    // Storing null takes a maker away again: `createScriptCommand` then throws as it did before
    // registration.
    scriptCommandMaker.store(commandMaker);
    scriptExecutorMaker.store(executorMaker);
}

util::SharedPtr<scripting::Command> BaseFactory::createScriptCommand(const String& line) {
    const ScriptCommandMaker maker = scriptCommandMaker.load();
    if (!maker) {
        throw scripting::CommandNotFoundException();
    }
    return maker(line);
}

scripting::ScriptExecutorInterface* BaseFactory::createScriptExecutor(
    const String& path, const ScriptReceiver& receiver) {
    const ScriptExecutorMaker maker = scriptExecutorMaker.load();
    return maker ? maker(path, receiver) : nullptr;
}

}  // namespace lumo::plugin_common

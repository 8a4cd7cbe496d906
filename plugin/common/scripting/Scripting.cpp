/*
 * Plugs the scripting area into BaseFactory as two function pointers, so that code asking the
 * factory for commands or executors gets them without including the concrete classes behind them.
 */
#include "plugin/common/scripting/Scripting.h"

#include "plugin/common/base/app/BaseFactory.h"
#include "plugin/common/scripting/Commands.h"
#include "plugin/common/scripting/ScriptExecutor.h"

namespace lumo::plugin_common::scripting {

namespace {

ScriptExecutorInterface* makeExecutor(const text::FastString<char>& path,
                                      const util::SharedPtr<CommandReceiver>& receiver) {
    return new ScriptExecutor(path, receiver);
}

}  // namespace

void registerScripting() {
    BaseFactory::setScriptingMakers(&createCommand, &makeExecutor);
}

}  // namespace lumo::plugin_common::scripting

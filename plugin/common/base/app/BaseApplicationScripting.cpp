/*
 * Builds the script executor through the controller's factory, either for a given path or for the
 * one in the settings, and starts it separately at the end of onGuiInitialize.
 */
#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/util/Exception.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/base/app/BaseApplication.h"
#include "plugin/common/base/app/BaseFactory.h"
#include "plugin/common/io/Configuration.h"
#include "plugin/common/io/GlobalConfiguration.h"

namespace lumo::plugin_common {

void BaseApplication::createScriptExecutor(const String& path) {
    LUMO_ASSERT(!_scriptExecutor);
    // Emptied first, so that a failure below leaves no earlier executor behind.
    _scriptExecutor.reset();
    BaseFactory* factory = _applicationController ? _applicationController->factory() : nullptr;
    if (!factory) {
        LUMO_LOGF(DEBUG, "Creating Script Executor failed: %*") % "no application controller";
        return;
    }
    try {
        _scriptExecutor.reset(factory->createScriptExecutor(
            path, util::SharedPtr<scripting::CommandReceiver>(_applicationController)));
    } catch (const Exception& e) {
        LUMO_LOGF(DEBUG, "Creating Script Executor failed: %*") % e.what();
    }
}

void BaseApplication::createScriptExecutorFromSettings() {
    const util::SharedPtr<Configuration> configuration = GlobalConfiguration::Instance().lock();
    if (!configuration) {
        return;
    }
    const String path =
        configuration->getPropertyAsString(String("INTERN"), String("ScriptPath"), String());
    // An unset or empty path means that no script is wanted, which is not an error.
    if (!path.empty()) {
        createScriptExecutor(path);
    }
}

void BaseApplication::startScriptExecutor() {
    if (_scriptExecutor) {
        _scriptExecutor->start();
    }
}

}  // namespace lumo::plugin_common

#include "plugin/common/base/ApplicationController.h"

#include "common/libs/stdlib/util/Exception.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"

namespace lumo::plugin_common {

ApplicationController::ApplicationController() = default;

// The overlay manager and the preset data controller go first; the manager's holders must have
// let go of it before the controller dies. The observers of the history, image handler and undo
// history see them become empty while every other value still stands.
ApplicationController::~ApplicationController() {
    overlayManager = util::SharedPtr<OverlayManager>();
    presetDataController = util::SharedPtr<PresetDataController>();
    if (filterModuleManager && !filterModuleManager.unique()) {
        LUMO_FAIL("filterModuleManager.unique()");
    }
    filterModuleManager = util::SharedPtr<filtermodule::FilterModuleManager>();
    historyComparisonList.set(util::SharedPtr<IHistoryComparisonList>());
    imageHandler.set(util::SharedPtr<BaseImageHandler>());
    commandManager.set(util::SharedPtr<util::CommandManager>());
}

util::SharedPtr<ApplicationController> ApplicationController::_store(
    const util::SharedPtr<ApplicationController>& newInstance) {
    static util::WeakSharedPtr<ApplicationController> _instance;
    if (newInstance) {
        const util::SharedPtr<ApplicationController> live = _instance.lock();
        if (live && live.get() != newInstance.get()) {
            LUMO_FAIL("!_instance.lock()");
            throw Exception("An application controller is already registered for this process");
        }
        _instance = newInstance;
    }
    return _instance.lock();
}

util::SharedPtr<ApplicationController> ApplicationController::getInstance() {
    return _store(util::SharedPtr<ApplicationController>());
}

void ApplicationController::setInstance(const util::SharedPtr<ApplicationController>& newInstance) {
    if (!newInstance) {
        LUMO_FAIL("newInstance");
        return;
    }
    _store(newInstance);
}

ApplicationController::BackgroundColor ApplicationController::backgroundColorFromNumber(
    int number) {
    switch (number) {
        case White:
            return White;
        case Black:
            return Black;
        default:
            return Gray;
    }
}

}  // namespace lumo::plugin_common

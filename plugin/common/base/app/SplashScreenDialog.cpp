/*
 * Obtains the about box's view from the factory of the current application controller, sets it up
 * once at construction and later runs its window modally.
 */
#include "plugin/common/base/app/SplashScreenDialog.h"

#include "common/libs/stdlib/debug/Report.h"
#include "gui/Window.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/base/app/BaseFactory.h"

namespace lumo::plugin_common {

SplashScreenDialog::SplashScreenDialog(const WindowFactory& windowFactory) {
    const util::SharedPtr<ApplicationController> controller = ApplicationController::getInstance();
    BaseFactory* factory = controller ? controller->factory() : nullptr;
    LUMO_ASSERT(factory);
    if (!factory) {
        // Leaves _view null, which show() answers with 0 instead of running a window.
        return;
    }
    _view = util::SharedPtr<SplashScreenDialogView>(
        factory->createSplashScreen(windowFactory, SplashStyleNames()));
    // The factory may return no view, so setup is skipped then.
    if (_view) {
        _view->setup();
    }
}

SplashScreenDialog::~SplashScreenDialog() = default;

int SplashScreenDialog::show() {
    LUMO_ASSERT(_view && _view->initialized());
    if (!_view || !_view->window()) {
        return 0;
    }
    return _view->window()->runModal();
}

}  // namespace lumo::plugin_common

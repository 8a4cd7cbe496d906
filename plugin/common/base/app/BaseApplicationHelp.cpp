/*
 * Puts up the helpers around the product window: the help bubble with its tours, the pre-release
 * disclaimer and the filter debug window. onGuiInitialize calls them once the window exists, and
 * each copes with a missing controller or view by leaving out the step that needs it. The bubble
 * is owned by the application, while the tour manager and the window's resize slot only get a
 * plain pointer to it. For this reason the tours are stopped and the slot is disconnected before
 * the bubble is destroyed.
 */
#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "gui/Application.h"
#include "gui/GenericViewport.h"
#include "gui/Window.h"
#include "guiext/widgets/FilterDebugWindow.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/base/PluginConstantsStore.h"
#include "plugin/common/base/app/BaseApplication.h"
#include "plugin/common/base/app/BaseFactory.h"
#include "plugin/common/gui/MessageDialog.h"
#include "plugin/common/gui/helpsystem/help_bubble_dialog.h"
#include "plugin/common/gui/helpsystem/help_tour_manager.h"
#include "plugin/common/gui/helpsystem/user_info_provider.h"
#include "plugin/common/io/GlobalConfiguration.h"

namespace lumo::plugin_common {

namespace {

using String = text::FastString<char>;

// A missing configuration and a missing entry both read as false, so these settings have to be
// switched on explicitly.
bool developerSetting(const char* key) {
    const util::SharedPtr<Configuration> configuration = GlobalConfiguration::Instance().lock();
    return configuration && configuration->getPropertyAsBool(String("INTERN"), String(key), false);
}

}  // namespace

void BaseApplication::createHelpBubble(gui::GenericViewport* view) {
    if (view && _applicationController && _applicationController->userInfoProvider) {
        _applicationController->userInfoProvider->initialize(view);
    }
    LUMO_LOGF(TRACE, "Initializing help stuff...");
    // The old slot holds a plain pointer to the old bubble, which the next line destroys.
    // Disconnecting first keeps a resize from reaching a deleted bubble.
    _helpBubbleResize = ScopedConnection();
    _helpBubble = std::make_unique<HelpBubbleDialog>(String("HelpBubble"));
    // Without a view or overlay the bubble still exists, so the code below can use its pointer,
    // but it is attached to nothing.
    if (view && view->overlayWidget()) {
        _helpBubble->attachTo(view->overlayWidget());
    }
    HelpBubbleDialog* bubble = _helpBubble.get();
    if (_window) {
        _helpBubbleResize = scoped(_window->resized.connect(
            [bubble](math::GenVec<int, 2> size) { bubble->onWindowResized(size); }));
    }
    if (_applicationController && _applicationController->helpTourManager) {
        _applicationController->helpTourManager->setBubbleDialog(bubble);
    }
}

// Called at the start of guiCleanup, while the bubble that the tours were given is still there.
void BaseApplication::stopHelpTours() {
    if (_applicationController && _applicationController->helpTourManager) {
        _applicationController->helpTourManager->stopRunningTours();
    }
}

void BaseApplication::showPreReleaseDisclaimer() {
    // The disclaimer belongs to run mode 1 and the About run; in other modes, without a store or
    // in a release build nothing is shown.
    if ((_runMode != 1 && _runMode != kAboutRun) || !store || !store->isPreReleaseBuild()) {
        return;
    }
    LUMO_LOGF(TRACE, "The pre-release build shows its disclaimer.");
    const String message =
        i18n::translate(String("CONFIDENTIALITY REMINDER")) + String("\n\n") +
        i18n::translate(
            String("This pre-release version is meant for the authorised staff of Corvia only. "
                   "Do not pass it on to anyone, and do not show it or its new features to "
                   "others, also after the public release."));
    BaseFactory* factory = _applicationController ? _applicationController->factory() : nullptr;
    gui::Window* parent = _window.get();
    const WindowFactory windowFactory([factory, parent](int style) {
        return factory ? factory->createWindow(style, parent)
                       : gui::application()->createWindow(style, parent);
    });
    std::unique_ptr<MessageDialog> box(MessageDialog::create(
        windowFactory, i18n::translate(String("Warning")), message, MessageDialog::OneButton));
    // A box that cannot be made is logged and the start goes on without the disclaimer.
    if (!box) {
        LUMO_LOGF(ERROR, "Could not display disclaimer (%*)") % message;
        return;
    }
    box->runModal();
}

// "EnableAutomaticStyleReload" has nothing to switch on here: the toolkit's viewport watches
// its style files from their first load on and loads them again when they change.
void BaseApplication::applyDeveloperWindowSettings() {
    // The window is made only when the setting is on, so _filterDebugWindow is empty in an
    // ordinary run.
    if (developerSetting("EnableFilterDebugWindow")) {
        _filterDebugWindow = std::make_unique<guiext::FilterDebugWindow>(_window.get());
        if (_filterDebugWindow->window()) {
            _filterDebugWindow->window()->show(false);
        }
    }
}

}  // namespace lumo::plugin_common

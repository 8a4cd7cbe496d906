// The application's own keys: the Escape question and full screen, and the window geometry
// kept from run to run.
#include <memory>
#include <vector>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "gui/Application.h"
#include "gui/Window.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/base/ScreenPlacement.h"
#include "plugin/common/base/WindowGeometry.h"
#include "plugin/common/base/app/BaseApplication.h"
#include "plugin/common/base/app/BaseFactory.h"
#include "plugin/common/base/app/KeyboardActions.h"
#include "plugin/common/gui/MessageDialog.h"
#include "plugin/common/io/GlobalConfiguration.h"

namespace lumo::plugin_common {

namespace {

using String = text::FastString<char>;
using Vec2i = math::GenVec<int, 2>;

// These are the toolkit's window mode numbers. The geometry is stored with the same numbers, so
// changing them would misread what earlier runs saved.
constexpr int kFullScreen = 2;
constexpr int kNormal = 1;

}  // namespace

// Does nothing until the keyboard layer, the controller and the store exist, so it has to run
// after createKeyboardInteractionLayer. The handlers capture this; guiCleanup clears the returned
// connections before it releases the layer.
void BaseApplication::connectKeyboardActions() {
    if (!_keyboardLayer || !_applicationController || !store) {
        return;
    }
    ApplicationKeyHandlers handlers;
    handlers.escape = [this] { onEscapePressed(); };
    handlers.toggleFullScreen = [this] { toggleFullScreen(); };
    // The namespace is spelled out because the member function of the same name would otherwise
    // hide the free function.
    _keyboardConnections = plugin_common::connectKeyboardActions(
        *_keyboardLayer, *_applicationController, *store, handlers);
}

// Escape undoes the innermost state first: an active control point mode is switched off and the
// press ends there. Only when neither mode is active does it concern the session, which is
// cancelled at once or after a question.
void BaseApplication::onEscapePressed() {
    if (!_applicationController) {
        return;
    }
    ApplicationController& controller = *_applicationController;
    // One press ends one mode. With both active, the first press clears this one, the second the
    // other, and the third reaches the question.
    if (controller.addControlPointActive.get()) {
        controller.addControlPointActive.set(false);
        return;
    }
    if (controller.addControlPointActive2.get()) {
        controller.addControlPointActive2.set(false);
        return;
    }
    if (const util::SharedPtr<Configuration> configuration =
            GlobalConfiguration::Instance().lock()) {
        // The default is true, so the question appears until the user has turned it off. A missing
        // configuration also leads to the question rather than to a silent cancel.
        if (!configuration->getPropertyAsBool(String("Sticky UI States"),
                                              String("ShowWarningESCClose"), true)) {
            controller.cancel();
            return;
        }
    }
    BaseFactory* factory = controller.factory();
    gui::Window* parent = _window.get();
    const WindowFactory windowFactory([factory, parent](int style) {
        return factory ? factory->createWindow(style, parent)
                       : gui::application()->createWindow(style, parent);
    });
    const String question = i18n::translate(
        String("Do you really want to cancel this session? All modifications will be lost."));
    std::unique_ptr<MessageDialog> box(MessageDialog::create(
        windowFactory, i18n::translate(String("Warning")), question, MessageDialog::YesNoNotAgain));
    // Without a box nobody has agreed to lose the changes, so the session goes on.
    if (!box) {
        LUMO_LOGF(ERROR, "Could not display warning (%*)") % question;
        return;
    }
    const int result = box->runModal();
    // The box is read before it is released, and the choice goes under the key that the check
    // above looks up at the next Escape.
    box->storeDoNotShowAgain(String("ShowWarningESCClose"));
    box.reset();
    // Only the first button cancels; another result leaves the session as it was.
    if (result == MessageDialog::kResultFirst) {
        controller.cancel();
    }
}

void BaseApplication::toggleFullScreen() {
    if (_window) {
        // Any mode other than full screen counts as off, so the toggle then switches it on.
        setFullScreen(_window->windowMode() != kFullScreen);
    }
}

void BaseApplication::setFullScreen(bool on) {
    if (!_window) {
        return;
    }
    if (!on) {
        _window->setWindowMode(kNormal);
        return;
    }
    // The place is taken only on the way in. A second call while already in full screen would
    // otherwise overwrite the normal place with the full-screen one, and saveStickyState would
    // store that.
    if (_window->windowMode() != kFullScreen) {
        _mainWindowPosition = _window->position();
        _mainWindowSize = _window->size();
    }
    _window->setWindowMode(kFullScreen);
}

// Moves the window to the middle of the given screen, or of its own screen when none is given. The
// size is set too, from the centred geometry, so the window does not keep its former one.
void BaseApplication::centerWindowOnScreen(gui::Window& window, const eos::Screen* screen) {
    // Declared outside the branch because screen may point to it until the function ends.
    eos::Screen own;
    if (!screen) {
        own = screenOfWindow(window);
        if (!own.valid) {
            LUMO_FAIL("screenHandleLocal");
        }
        screen = &own;
    }
    const WindowGeometry centred = WindowGeometry::centredOn(windowRectOf(*screen));
    window.setPosition(Vec2i(centred.x, centred.y));
    window.setSize(Vec2i(centred.width, centred.height), true);
}

// Restores the place, size and mode that saveStickyState stored. The current screens go into the
// calculation, since they may differ from those of the last run.
void BaseApplication::loadStickyState() {
    const util::SharedPtr<Configuration> configuration = GlobalConfiguration::Instance().lock();
    if (!configuration) {
        LUMO_FAIL("0");
        LUMO_LOGF(ERROR,
                  "Couldn't gather GlobalConfiguration::Instance().lock(). This should never "
                  "happen.");
        return;
    }
    const std::vector<WindowGeometry::Rect> screens = screenRectsForWindows();
    // Without a screen there is nowhere to restore to: the window keeps its place.
    if (!_window || screens.empty()) {
        return;
    }
    const WindowGeometry geometry = WindowGeometry::restore(*configuration, screens);
    _window->setPosition(Vec2i(geometry.x, geometry.y));
    _window->setSize(Vec2i(geometry.width, geometry.height), true);
    // A stored mode other than 2 is treated as normal, so an unknown number cannot reach the
    // toolkit.
    _window->setWindowMode(geometry.mode == kFullScreen ? kFullScreen : kNormal);
}

void BaseApplication::saveStickyState() {
    const util::SharedPtr<Configuration> configuration = GlobalConfiguration::Instance().lock();
    if (!configuration || !_window) {
        return;
    }
    WindowGeometry geometry;
    Vec2i position = _window->position();
    Vec2i size = _window->size();
    geometry.mode = _window->windowMode();
    if (geometry.mode == kFullScreen) {
        // In full screen the window keeps the place it had before.
        if (_mainWindowSize.x != 0 && _mainWindowSize.y != 0) {
            position = _mainWindowPosition;
            size = _mainWindowSize;
        } else {
            LUMO_FAIL("_mainWindowSize.x != 0 && _mainWindowSize.y != 0");
        }
    }
    geometry.x = position.x;
    geometry.y = position.y;
    geometry.width = size.x;
    geometry.height = size.y;
    geometry.store(*configuration, screenRectsForWindows());
    // The geometry is written out here, after store has put it into the configuration.
    configuration->writeToFile(true);
}

}  // namespace lumo::plugin_common

/*
 * A button whose style state follows the application's background colour and the hover state. The
 * constructor caches the colour and subscribes to its changes; updateState() turns the cached
 * value into a style name.
 */
#include "plugin/common/gui/HorizontalToVerticalButton.h"

#include "plugin/common/base/ApplicationController.h"

namespace lumo::plugin_common {

HorizontalToVerticalButton::HorizontalToVerticalButton()
    : Button(String(), String("PushButton"), true) {
    setAutoResize(false);
    const util::SharedPtr<ApplicationController> controller = ApplicationController::getInstance();
    // Without a controller the button follows no colour and its style state is not set here.
    if (!controller) {
        return;
    }
    ApplicationController* observed = controller.get();
    // The controller may go first: its signal then goes with it.
    _connections.push_back(
        util::makeSharedConnection(observed->backgroundColor.changed().connect([this, observed] {
            _backgroundColor = observed->backgroundColor.get();
            updateState();
        }),
                                   util::WeakSharedPtr<ApplicationController>(controller)));
    // The subscription reports later changes only, so the present colour is fetched once here.
    _backgroundColor = controller->backgroundColor.get();
    updateState();
}

void HorizontalToVerticalButton::updateState() {
    const char* base =
        _backgroundColor == ApplicationController::Black
            ? "darkColor"
            : (_backgroundColor == ApplicationController::White ? "lightColor" : "defaultColor");
    // A black background under the mouse gives "darkColor.hover". An unchanged state returns early
    // and saves a repaint.
    const String state = isHover() ? String(base) + String(".hover") : String(base);
    if (state == styleState()) {
        return;
    }
    setStyleState(state);
    repaint();
}

}  // namespace lumo::plugin_common

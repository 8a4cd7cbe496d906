#include "plugin/common/gui/HorizontalToVerticalButton.h"

#include "plugin/common/base/ApplicationController.h"

namespace lumo::plugin_common {

HorizontalToVerticalButton::HorizontalToVerticalButton()
    : Button(String(), String("PushButton"), true) {
    setAutoResize(false);
    const util::SharedPtr<ApplicationController> controller = ApplicationController::getInstance();
    if (!controller) {
        return;
    }
    ApplicationController* observed = controller.get();
    _connections.push_back(scoped(observed->backgroundColor.changed().connect([this, observed] {
        _backgroundColor = observed->backgroundColor.get();
        updateState();
    })));
    _backgroundColor = controller->backgroundColor.get();
    updateState();
}

void HorizontalToVerticalButton::updateState() {
    const char* base =
        _backgroundColor == ApplicationController::Black
            ? "darkColor"
            : (_backgroundColor == ApplicationController::White ? "lightColor" : "defaultColor");
    const String state = isHover() ? String(base) + String(".hover") : String(base);
    if (state == styleState()) {
        return;
    }
    setStyleState(state);
    repaint();
}

}  // namespace lumo::plugin_common

/*
 * Makes the default parts and chooses between them and a controller's own.
 */
#include "plugin/common/gui/loupe/LoupePanelParts.h"

#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/gui/loupe/AppControlledLoupe.h"
#include "plugin/common/gui/panels/SpecialTabControlWithPinTool.h"

namespace lumo::plugin_common {

LoupeBase* LoupePanelParts::createLoupe() {
    return new AppControlledLoupe;
}

SpecialTabControl* LoupePanelParts::createSideTabControl() {
    return new SpecialTabControlWithPinTool;
}

LoupePanelParts& LoupePanelParts::of(ApplicationController* controller) {
    // A cast across to a second interface of the same object. It gives null for a null controller
    // too, so both cases end at the one shared default.
    if (auto* own = dynamic_cast<LoupePanelParts*>(controller)) {
        return *own;
    }
    static LoupePanelParts framework;
    return framework;
}

}  // namespace lumo::plugin_common

/*
 * Finds the parts interface on a controller by dynamic_cast, so a null controller gives null too.
 */
#include "plugin/common/gui/base/SidePanelParts.h"

#include "plugin/common/base/ApplicationController.h"

namespace lumo::plugin_common {

SidePanelParts* SidePanelParts::of(ApplicationController* controller) {
    return dynamic_cast<SidePanelParts*>(controller);
}

}  // namespace lumo::plugin_common

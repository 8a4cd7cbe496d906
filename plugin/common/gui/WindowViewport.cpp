/*
 * Reaches a window's viewport through the macOS window class, so that callers need not know that
 * class.
 */
#include "plugin/common/gui/WindowViewport.h"

#include "gui/mac/GenericViewportMac.h"
#include "gui/mac/WindowMac.h"

namespace lumo::plugin_common {

gui::GenericViewport* windowViewport(gui::Window* window) {
    auto* mac = dynamic_cast<gui::WindowMac*>(window);
    return mac ? &mac->viewport() : nullptr;
}

}  // namespace lumo::plugin_common

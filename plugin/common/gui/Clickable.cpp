/*
 * Carries a left press over to its release in a single flag and tells the caller through the
 * return value whether the event was consumed.
 */
#include "plugin/common/gui/Clickable.h"

namespace lumo::plugin_common {

bool Clickable::handleMouseDown(const gui::MouseButtonEvent& event) {
    if (event.button != 1) {
        return false;
    }
    _pressed = true;
    return true;
}

bool Clickable::handleMouseUp(const gui::MouseButtonEvent& event) {
    if (event.button != 1 || !_pressed) {
        return false;
    }
    const math::GenRect<double> area = clickableArea();
    const double x = event.position.x;
    const double y = event.position.y;
    // For an area from 0 to 20, x = 0 is a hit and x = 20 is not.
    if (x < area.mins.x || x >= area.maxs.x || y < area.mins.y || y >= area.maxs.y) {
        return false;
    }
    _pressed = false;
    clicked.emit();
    return true;
}

}  // namespace lumo::plugin_common

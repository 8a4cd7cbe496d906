/*
 * Writes a rotation percentage into the parameter it was given, as the current value or as the
 * default, and requests a repaint in both cases so the view keeps up.
 */
#include "plugin/common/gui/overlay/drag_to_rotate_overlay.h"

#include "common/libs/stdlib/debug/Report.h"

namespace lumo::plugin_common {

DragToRotateOverlay::DragToRotateOverlay(const OnImageParameter<1>::Ptr& rotation)
    : rotation_(rotation) {
    LUMO_ASSERT(rotation_);
}

void DragToRotateOverlay::setRotation(float percentage) {
    setPercentageAndRepaint(*rotation_, percentage);
}

// Unlike the other controls' default setters this one repaints.
void DragToRotateOverlay::setRotationDefault(float percentage) {
    rotation_->SetDefaultPercentage(percentage);
    repaint();
}

}  // namespace lumo::plugin_common

/*
 * Reports presses anywhere on the control, and in the second view also stores the pressed image
 * position and switches a parameter to its enabling value. Both writes are complete changes,
 * bundled into one command group when a manager is available. The clicked signal follows after
 * them, so its listeners find the new values in place.
 */
#include "plugin/common/gui/overlay/mouse_click_view.h"

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "gui/Widget.h"
#include "plugin/common/gui/overlay/OverlayGeometry.h"

namespace lumo::plugin_common {

using namespace overlay_geometry;

// The point is ignored: an enabled, active view takes hits over its whole area.
bool MouseClickView::hitTest(const Vec&) {
    return isEnabled() && isActive();
}

bool MouseClickView::updateCursor(const OverlayMouseEvent& event, gui::Widget* widget) {
    if (!widget) {
        LUMO_FAIL("widget");
        return false;
    }
    if (hitTest(event.position)) {
        widget->setCursorId(0);
    }
    // Reports the cursor as handled even when the hit test fails and no cursor was set.
    return true;
}

bool MouseClickView::onMouseDown(const OverlayMouseEvent&) {
    clicked.emit();
    return false;
}

SetEnableAndPositionView::SetEnableAndPositionView(const OnImageParameter<2>::Ptr& position,
                                                   const OnImageParameter<1>::Ptr& enable)
    : position_(position), enable_param_(enable) {
    // A substitute replaces a null parameter, so onMouseDown can use both without checks.
    if (!position_) {
        LUMO_FAIL("position_");
        position_ = OnImageParameter<2>::Ptr(new OnImageParameter<2>);
    }
    if (!enable_param_) {
        LUMO_FAIL("enable_param_");
        enable_param_ = OnImageParameter<1>::Ptr(new OnImageParameter<1>);
    }
}

void SetEnableAndPositionView::setUndoContext(
    const util::WeakSharedPtr<util::CommandManager>& manager,
    const text::FastString<char>& description) {
    // Held weakly, so the view does not keep the manager alive. If it is gone, a press still
    // changes the values, just without a group.
    _commandManager = manager;
    _description = description;
}

bool SetEnableAndPositionView::onMouseDown(const OverlayMouseEvent& event) {
    // Repeated clicks and other buttons end here and do not emit clicked.
    if (event.clickCount != 1 || event.button != 1) {
        return false;
    }
    const Vec p = controlToImageTransform().map(event.position);
    const Vecf min = position_->GetAbsoluteMin();
    const Vecf max = position_->GetAbsoluteMax();
    // The upper limit is excluded: with a range of 0 to 800, 0 is accepted and 800 is not.
    if (min.x <= p.x && p.x < max.x && min.y <= p.y && p.y < max.y) {
        const util::SharedPtr<util::CommandManager> manager = _commandManager.lock();
        if (manager) {
            manager->beginCommandGroup();
        }
        enable_param_->StartValueChange();
        enable_param_->SetAbsoluteValue(_enableValue);
        enable_param_->FinishValueChange();
        position_->StartValueChange();
        position_->SetAbsoluteValue(toFloat(p));
        // The pressed point becomes the default too, so a later reset returns to it. In a range of
        // 0 to 800, x = 200 is stored as 0.25.
        position_->SetDefaultPercentage(
            Vecf(absoluteToPercentage(static_cast<float>(p.x), min.x, max.x),
                 absoluteToPercentage(static_cast<float>(p.y), min.y, max.y)));
        position_->FinishValueChange();
        if (manager) {
            manager->endCommandGroup(_description);
        }
    }
    // Also emitted for a press outside the range, which changed nothing.
    clicked.emit();
    return false;
}

}  // namespace lumo::plugin_common

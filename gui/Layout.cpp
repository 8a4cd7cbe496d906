/*
 * Routes child notifications through childChanged and the layout's own resizes through onResize;
 * both lead to updateLayout. The nesting counters go up before the subclass's code runs and down
 * after it, so that it can read them while it places children.
 */
#include "gui/Layout.h"

#include "common/libs/stdlib/debug/Report.h"

namespace lumo::gui {

Layout::Layout() : Widget(false, true) {}

Layout::Layout(bool focusOnClick, bool acceptsClicks) : Widget(focusOnClick, acceptsClicks) {}

Layout::Layout(double x, double y, double w, double h) : Widget(false, x, y, w, h) {}

Layout::Layout(GenericViewport* viewport) : Widget(viewport) {}

void Layout::updateLayout(Widget* changedChild) {
    ++_layoutNesting;
    layoutChildren(changedChild);
    --_layoutNesting;
}

void Layout::onResize() {
    ++_resizeNesting;
    updateLayout(nullptr);
    --_resizeNesting;
}

void Layout::childAdded(Widget* w) {
    childChanged(w);
}

void Layout::childRemoved(Widget* w) {
    childChanged(w);
}

void Layout::childResized(Widget* w) {
    childChanged(w);
}

void Layout::childMoved(Widget* w) {
    childChanged(w);
}

void Layout::childVisibilityChanged(Widget* w) {
    childChanged(w);
}

bool Layout::prepareToAdopt(Widget* w) {
    if (!w) {
        return false;
    }
    if (w->parent() == this) {
        LUMO_FAIL("w->parent() != this");
        removeChild(w);
    } else if (w->parent()) {
        LUMO_FAIL("!w->parent()");
    }
    return true;
}

void Layout::childChanged(Widget* child) {
    // Inside onResize the size is already being changed, so adapting it again from here could
    // start resizes in circles. In that case just the layout pass runs.
    if (_resizeNesting <= 0) {
        const Vec before = size();
        updateAutoSize();
        // A changed size already ran a pass through onResize.
        if (size().x != before.x || size().y != before.y) {
            return;
        }
    }
    updateLayout(child);
}

}  // namespace lumo::gui

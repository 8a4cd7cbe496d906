#include "plugin/common/gui/KeyboardFocusChangeLayout.h"

#include "gui/Event.h"

namespace lumo::plugin_common {

namespace {

bool canTakeFocus(const gui::Widget* w) {
    return w->focusOnClick() && w->visible() && w->isEnabledInHierarchy();
}

// Walks the children of `parent` in scan order (first to last for `forward`), remembering the
// last widget that could take the focus before the focused one; true once the focused widget
// ended the scan.
bool scan(const gui::Widget* parent, bool forward, gui::Widget*& candidate) {
    for (gui::Widget* w = forward ? parent->firstChild() : parent->lastChild(); w;
         w = forward ? w->nextSibling() : w->previousSibling()) {
        if (canTakeFocus(w) && !w->containsFocus()) {
            candidate = w;
        } else if (canTakeFocus(w) && w->containsFocus()) {
            return true;
        } else if (w->firstChild() && scan(w, forward, candidate)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool KeyboardFocusChangeLayout::onKeyDown(const gui::KeyEvent& event) {
    if (event.keyCode != gui::KcUp && event.keyCode != gui::KcDown) {
        return false;
    }
    // Up scans forward, so the candidate is the widget before the focused one; Down scans
    // backward and finds the one after it.
    gui::Widget* candidate = nullptr;
    scan(this, event.keyCode == gui::KcUp, candidate);
    if (candidate) {
        candidate->setFocus();
    }
    return true;
}

}  // namespace lumo::plugin_common

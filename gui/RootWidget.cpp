/*
 * Turns Command key presses into edit actions: the key picks an interface, the search climbs from
 * the focus widget to the first widget that has it, and that widget is asked whether it can act
 * before it is told to.
 */
#include "gui/RootWidget.h"

#include "gui/EditInterfaces.h"
#include "gui/GenericViewport.h"

namespace lumo::gui {

namespace {

// The focus widget or its nearest ancestor that implements I.
template <class I>
I* nearestSupporting(GenericViewport* viewport) {
    for (Widget* w = viewport ? viewport->focusWidget() : nullptr; w; w = w->parent()) {
        if (auto* found = dynamic_cast<I*>(w)) {
            return found;
        }
    }
    return nullptr;
}

// The nearest supporting widget decides alone: when its query refuses, no ancestor further up is
// tried and the key counts as not handled.
template <class I>
bool runIf(GenericViewport* viewport, bool (I::*query)(), void (I::*action)()) {
    I* target = nearestSupporting<I>(viewport);
    if (!target || !(target->*query)()) {
        return false;
    }
    (target->*action)();
    return true;
}

}  // namespace

bool RootWidget::onKeyDown(const KeyEvent& event) {
    // The modifiers must equal Command exactly, so Command with Shift is refused.
    if (!_shortcutsEnabled || event.modifiers != ModCommand) {
        return false;
    }
    GenericViewport* vp = viewport();
    switch (event.keyCode) {
        case KcA:
            return runIf<ISelectAll>(vp, &ISelectAll::canSelectAll, &ISelectAll::selectAll);
        case KcC:
            return runIf<ICutCopyPaste>(vp, &ICutCopyPaste::canCopy, &ICutCopyPaste::copy);
        case KcV:
            return runIf<ICutCopyPaste>(vp, &ICutCopyPaste::canPaste, &ICutCopyPaste::paste);
        case KcX:
            return runIf<ICutCopyPaste>(vp, &ICutCopyPaste::canCut, &ICutCopyPaste::cut);
        default:
            return false;
    }
}

}  // namespace lumo::gui

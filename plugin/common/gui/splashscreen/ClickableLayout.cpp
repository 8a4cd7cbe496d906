/*
 * Keeps a transparent button as a child over the whole row, by sizing it with the row and raising
 * it to the front after each layout of the children.
 */
#include "plugin/common/gui/splashscreen/ClickableLayout.h"

namespace lumo::plugin_common {

ClickableLayout::ClickableLayout()
    : gui::FrameLayout(false, true),
      _button(String(), String("FullyTransparent", text::MrmStatic),
              String("Button", text::MrmStatic), false) {
    _button.setAutoResize(false);
    addChild(&_button);
}

ClickableLayout::~ClickableLayout() {
    removeChild(&_button);
}

void ClickableLayout::removeAllChildren() {
    // The base call drops the button too, so it is added again at the row's size.
    FrameLayout::removeAllChildren();
    addChild(&_button);
    _button.resize(size());
}

void ClickableLayout::onResize() {
    FrameLayout::onResize();
    _button.resize(size());
}

void ClickableLayout::layoutChildren(gui::Widget* changedChild) {
    FrameLayout::layoutChildren(changedChild);
    _button.bringToFront();
}

}  // namespace lumo::plugin_common

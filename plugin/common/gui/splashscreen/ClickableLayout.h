#pragma once

#include "gui/widgets/Button.h"
#include "gui/widgets/FrameLayout.h"

namespace lumo::plugin_common {

// A frame layout that is one transparent button over all it holds: a click anywhere on the
// row, on what is docked in it as well, is the button's click.
class ClickableLayout : public gui::FrameLayout {
public:
    ClickableLayout();
    ~ClickableLayout() override;

    gui::Pusher& button() { return _button; }

    // Removes what is docked in the row; the button stays, or the row would take no click.
    void removeAllChildren() override;
    void onResize() override;
    void layoutChildren(gui::Widget* changedChild) override;

private:
    gui::Pusher _button;
};

}  // namespace lumo::plugin_common

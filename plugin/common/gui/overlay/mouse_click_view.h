#pragma once

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/Signal.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "plugin/common/gui/overlay/OnImageParameter.h"
#include "plugin/common/gui/overlay/OverlayView.h"

namespace lumo::util {
class CommandManager;
}

namespace lumo::plugin_common {

// Invisible, over the whole control: every press that reaches it is announced. Added first, it
// lies beneath the other views and receives the presses they leave.
class MouseClickView : public BaseOverlayView {
public:
    bool updateCursor(const OverlayMouseEvent& event, gui::Widget* widget) override;
    void paint(gui::Style*, gui::Canvas*, bool) override {}
    bool onMouseDown(const OverlayMouseEvent& event) override;
    void onMouseDrag(const OverlayMouseEvent&) override {}
    void onMouseUp(const OverlayMouseEvent&) override {}
    bool hitTest(const Vec& point) override;

    util::Signal0 clicked;
};

// A plain left click inside the position's absolute range writes the clicked image position
// (also as the position's new default) and a fixed value into an enable parameter, both in one
// undo group of the given command manager.
class SetEnableAndPositionView : public MouseClickView {
public:
    SetEnableAndPositionView(const OnImageParameter<2>::Ptr& position,
                             const OnImageParameter<1>::Ptr& enable);

    void setEnableValue(float value) { _enableValue = value; }
    void setUndoContext(const util::WeakSharedPtr<util::CommandManager>& manager,
                        const text::FastString<char>& description);
    bool onMouseDown(const OverlayMouseEvent& event) override;

private:
    OnImageParameter<2>::Ptr position_;
    OnImageParameter<1>::Ptr enable_param_;
    float _enableValue = 1.0f;
    util::WeakSharedPtr<util::CommandManager> _commandManager;
    text::FastString<char> _description;
};

}  // namespace lumo::plugin_common

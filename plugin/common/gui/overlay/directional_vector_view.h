#pragma once

#include "plugin/common/gui/overlay/OnImageParameter.h"
#include "plugin/common/gui/overlay/OverlayView.h"

namespace lumo::plugin_common {

// An arrow from an origin (image coordinates) at an angle (percentage times 2 pi, counter-
// clockwise on the screen) and a length (image units). Dragging the tip turns and stretches it,
// snapping to the axis directions. Shown while the control is active.
class DirectionalVectorView : public BaseOverlayView {
public:
    DirectionalVectorView(const OnImageParameter<2>::Ptr& origin,
                          const OnImageParameter<1>::Ptr& angle,
                          const OnImageParameter<1>::Ptr& length);

    bool updateCursor(const OverlayMouseEvent& event, gui::Widget* widget) override;
    bool onMouseDown(const OverlayMouseEvent& event) override;
    void onMouseDrag(const OverlayMouseEvent& event) override;
    void onMouseUp(const OverlayMouseEvent& event) override;

    Vec originInWidget();
    Vec tipInWidget();

private:
    OnImageParameter<2>::Ptr origin_param_;
    OnImageParameter<1>::Ptr angle_param_;
    OnImageParameter<1>::Ptr length_param_;
    Vec _grabOffset;
    bool _dragging = false;
};

// The small knob at the tip: the only variant that takes the pointer.
class DirectionalGrabknobView : public DirectionalVectorView {
public:
    using DirectionalVectorView::DirectionalVectorView;
    void paint(gui::Style* style, gui::Canvas* canvas, bool hovered) override;
    bool hitTest(const Vec& point) override;
};

// A thin arrow between origin and tip, inset by 11 pixels at both ends; only drawn.
class SmallMotionblurArrow : public DirectionalVectorView {
public:
    using DirectionalVectorView::DirectionalVectorView;
    void paint(gui::Style* style, gui::Canvas* canvas, bool hovered) override;
    bool hitTest(const Vec&) override { return false; }
    bool isEnabled() override { return false; }
};

// A large arrow from the origin to the tip; only drawn.
class DirectionalArrowView : public DirectionalVectorView {
public:
    using DirectionalVectorView::DirectionalVectorView;
    void paint(gui::Style* style, gui::Canvas* canvas, bool hovered) override;
    bool hitTest(const Vec&) override { return false; }
    bool isEnabled() override { return false; }
};

}  // namespace lumo::plugin_common

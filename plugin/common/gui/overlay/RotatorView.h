#pragma once

#include "plugin/common/gui/overlay/AbstractRotatableOverlayView.h"

namespace lumo::plugin_common {

// A small knob on an ellipse about a centre: dragging it along the ellipse turns a rotation
// between minus and plus one full turn (percentage 0 to 1), snapping to no turn and to the full
// turns; an arc shows the swept angle from the start angle. The ellipse frame turns with the
// frame rotation. Shown while its control is active.
class RotatorView : public AbstractRotatableOverlayView {
public:
    RotatorView(const OnImageParameter<2>::Ptr& centre, const OnImageParameter<2>::Ptr& lineRadii,
                const OnImageParameter<2>::Ptr& knobRadii,
                const OnImageParameter<1>::Ptr& rotationAngle,
                const OnImageParameter<1>::Ptr& angleOffset,
                const OnImageParameter<1>::Ptr& frameRotation);

    bool updateCursorLocal(const OverlayMouseEvent& event, gui::Widget* widget) override;
    void paintLocal(gui::Style* style, gui::Canvas* canvas, bool hovered) override;
    bool onMouseDownLocal(const OverlayMouseEvent& event) override;
    void onMouseDragLocal(const OverlayMouseEvent& event) override;
    void onMouseUpLocal(const OverlayMouseEvent& event) override;
    bool hitTestLocal(const Vec& point) override;
    Vec rotationCenter() override;

    // The edited rotation (-2 pi to 2 pi), the start angle (0 to 2 pi) and the knob, local frame.
    double theta();
    double phi();
    Vec knobPosition();

private:
    Vec radiiInControl(const OnImageParameter<2>::Ptr& radii);

    OnImageParameter<2>::Ptr centerpos_param_;
    OnImageParameter<2>::Ptr line_radius_param_;
    OnImageParameter<2>::Ptr knob_radius_param_;
    OnImageParameter<1>::Ptr rotation_angle_param_;
    OnImageParameter<1>::Ptr angleoffset_param_;
    bool _rotating = false;
    double _runningAngle = 0.0;
    Vec _grabOffset;
    Vec _lastTracked;
};

}  // namespace lumo::plugin_common

#pragma once

#include "plugin/common/gui/overlay/AbstractRotatableOverlayView.h"

namespace lumo::plugin_common {

// An unbounded line at a distance from a centre (image pixels), turned by the rotation; dragged
// across itself it changes the distance, never past the centre. Shown while the control is
// active.
class GradientLineView : public AbstractRotatableOverlayView {
public:
    GradientLineView(const OnImageParameter<2>::Ptr& centre,
                     const OnImageParameter<1>::Ptr& distance,
                     const OnImageParameter<1>::Ptr& rotation);
    GradientLineView(const OnImageParameter<2>::Ptr& centre,
                     const OnImageParameter<1>::Ptr& distance,
                     const OnImageParameter<1>::Ptr& rotation,
                     const OnImageParameter<1>::Ptr& baseRotation);

    bool updateCursorLocal(const OverlayMouseEvent& event, gui::Widget* widget) override;
    void paintLocal(gui::Style* style, gui::Canvas* canvas, bool hovered) override;
    bool onMouseDownLocal(const OverlayMouseEvent& event) override;
    void onMouseDragLocal(const OverlayMouseEvent& event) override;
    void onMouseUpLocal(const OverlayMouseEvent& event) override;
    bool hitTestLocal(const Vec& point) override;
    Vec rotationCenter() override { return centerInControl(); }

    Vec centerInControl();
    double lineOffsetInControl();
    double lineY() { return centerInControl().y + lineOffsetInControl(); }

private:
    OnImageParameter<2>::Ptr _center;
    OnImageParameter<1>::Ptr _distance;
    bool _dragging = false;
    Vec _grabOffset;
};

}  // namespace lumo::plugin_common

#pragma once

#include "plugin/common/gui/overlay/AbstractRotatableOverlayView.h"
#include "plugin/common/gui/overlay/OverlayDrawing.h"

namespace lumo::plugin_common {

// The outline of an elliptical or rounded-rectangular region (centre, two radii in image pixels,
// a roundness), resized by dragging the outline. Only shown and hit while the control is
// active. An ellipse keeps its axis ratio while both radii are positive.
class AbstractBoundaryShapeView : public AbstractRotatableOverlayView {
public:
    AbstractBoundaryShapeView(const OnImageParameter<2>::Ptr& radii,
                              const OnImageParameter<2>::Ptr& centre,
                              const OnImageParameter<1>::Ptr& shape,
                              const OnImageParameter<1>::Ptr& rotation);

    bool updateCursorLocal(const OverlayMouseEvent& event, gui::Widget* widget) override;
    void paintLocal(gui::Style* style, gui::Canvas* canvas, bool hovered) override;
    bool onMouseDownLocal(const OverlayMouseEvent& event) override;
    void onMouseDragLocal(const OverlayMouseEvent& event) override;
    void onMouseUpLocal(const OverlayMouseEvent& event) override;
    bool hitTestLocal(const Vec& point) override;
    Vec rotationCenter() override { return centerInControl(); }

    virtual float shapePercentMin() = 0;
    virtual float shapePercentMax() = 0;

    Vec centerInControl();
    Vec radiiInControl();
    float shapePercent();
    RoundedShape currentShape();
    // Sets the radii (image pixels) keeping the present ratio of the two, limits permitting.
    void setRadiiKeepingRatio(const Vec& radii);

private:
    bool isEllipse(const RoundedShape& shape) const { return shape.shape == 1.0; }
    int cursorFor(const Vec& point, const RoundedShape& shape);

    bool _dragging = false;
    Vec _grabOffset;
    Vec _pressPosition;
    RoundedShape _startShape{Vec(0, 0), Vec(0, 0), 1.0};
    OnImageParameter<2>::Ptr radius_parameter_;
    OnImageParameter<2>::Ptr centerpos_parameter_;
    OnImageParameter<1>::Ptr shape_parameter_;
};

// A vignette's extent: roundness from 1 down to 0.6, never turned.
class VignetteShapeView : public AbstractBoundaryShapeView {
public:
    VignetteShapeView(const OnImageParameter<2>::Ptr& radii, const OnImageParameter<2>::Ptr& centre,
                      const OnImageParameter<1>::Ptr& shape);
    float shapePercentMin() override { return 0.0f; }
    float shapePercentMax() override { return 0.4f; }
};

class BoundaryShapeView : public AbstractBoundaryShapeView {
public:
    using AbstractBoundaryShapeView::AbstractBoundaryShapeView;
    float shapePercentMin() override { return 0.0f; }
    float shapePercentMax() override { return 1.0f; }
};

}  // namespace lumo::plugin_common

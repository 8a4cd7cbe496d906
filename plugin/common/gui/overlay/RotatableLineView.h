#pragma once

#include "plugin/common/gui/overlay/AbstractRotatableOverlayView.h"

namespace lumo::plugin_common {

// An unbounded line through an anchor point that the user grabs anywhere along its length and
// turns about the anchor; it snaps to the axis directions. Shown while its control is active.
class AbstractRotatableLineView : public AbstractRotatableOverlayView {
public:
    AbstractRotatableLineView(const OnImageParameter<2>::Ptr& anchor,
                              const OnImageParameter<1>::Ptr& rotation);
    AbstractRotatableLineView(const OnImageParameter<2>::Ptr& anchor,
                              const OnImageParameter<1>::Ptr& rotationOffset,
                              const OnImageParameter<1>::Ptr& rotation);

    // Presses and drags are handled in control coordinates.
    bool onMouseDown(const OverlayMouseEvent& event) override;
    void onMouseDrag(const OverlayMouseEvent& event) override;

    bool updateCursorLocal(const OverlayMouseEvent& event, gui::Widget* widget) override;
    void paintLocal(gui::Style* style, gui::Canvas* canvas, bool hovered) override;
    bool onMouseDownLocal(const OverlayMouseEvent&) override { return false; }
    void onMouseDragLocal(const OverlayMouseEvent&) override {}
    void onMouseUpLocal(const OverlayMouseEvent& event) override;
    bool hitTestLocal(const Vec& point) override;
    Vec rotationCenter() override { return lineCenter(); }

    virtual void paintLine(gui::Style* style, gui::Canvas* canvas, const Vec& centre,
                           bool hovered) = 0;

    Vec lineCenter();

private:
    // The pointer relative to the centre in the frame of the line's own rotation.
    Vec relative(const Vec& pointer);

    OnImageParameter<2>::Ptr _anchor;
    bool _rotating = false;
    Vec _grabOffset;
    double _flip = 0.0;
};

// The dashed centre line of a band.
class RotatableDashedLineView : public AbstractRotatableLineView {
public:
    using AbstractRotatableLineView::AbstractRotatableLineView;
    void paintLine(gui::Style* style, gui::Canvas* canvas, const Vec& centre,
                   bool hovered) override;
};

}  // namespace lumo::plugin_common

#pragma once

#include <array>

#include "common/libs/stdlib/math/GenRect.h"
#include "plugin/common/gui/overlay/AbstractRotatableOverlayView.h"

namespace lumo::plugin_common {

// A rectangle given by a centre and a full size in image coordinates, drawn turned by the
// rotation parameter about its centre.
class RectangleView : public AbstractRotatableOverlayView {
public:
    using Rect = math::GenRect<double>;

    RectangleView(const OnImageParameter<2>::Ptr& centre, const OnImageParameter<2>::Ptr& size,
                  const OnImageParameter<1>::Ptr& rotation);
    RectangleView(const OnImageParameter<2>::Ptr& centre, const OnImageParameter<2>::Ptr& size);

    void paintLocal(gui::Style* style, gui::Canvas* canvas, bool hovered) override;
    Vec rotationCenter() override;
    virtual void paintRect(gui::Style* style, gui::Canvas* canvas, bool hovered) = 0;

    // Image coordinates.
    Rect imageRect();
    // The rectangle in control coordinates, before the rotation.
    Rect rectInControl();
    // Top-left, top-right, bottom-right, bottom-left.
    std::array<Vec, 4> cornerPoints();
    // The corner closest to the point; the earlier one on a tie.
    Vec nearestCorner(const Vec& point);

protected:
    void paintOutline(gui::Canvas* canvas, bool highlighted);

    OnImageParameter<2>::Ptr rect_center_;
    OnImageParameter<2>::Ptr rect_size_;
};

// A rectangle that is only drawn.
class NonInteractiveRectView : public RectangleView {
public:
    NonInteractiveRectView(const OnImageParameter<2>::Ptr& centre,
                           const OnImageParameter<2>::Ptr& size,
                           const OnImageParameter<1>::Ptr& rotation);

    bool updateCursorLocal(const OverlayMouseEvent&, gui::Widget*) override { return false; }
    bool onMouseDownLocal(const OverlayMouseEvent&) override { return false; }
    void onMouseDragLocal(const OverlayMouseEvent&) override {}
    void onMouseUpLocal(const OverlayMouseEvent&) override {}
    bool hitTestLocal(const Vec&) override { return false; }
    void paintRect(gui::Style* style, gui::Canvas* canvas, bool hovered) override;
};

}  // namespace lumo::plugin_common

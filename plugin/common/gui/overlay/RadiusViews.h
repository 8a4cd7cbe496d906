#pragma once

#include <array>

#include "plugin/common/gui/overlay/AbstractRotatableOverlayView.h"

namespace lumo::plugin_common {

// Four handles about a centre: the two on the horizontal axis set the x radius, the two on the
// vertical axis the y radius, and the set turns with the region's rotation. Only the dragged
// axis changes; a radius is a distance, so a handle dragged across the centre mirrors.
class RadiusXYView : public AbstractRotatableOverlayView {
public:
    RadiusXYView(const OnImageParameter<2>::Ptr& centre, const OnImageParameter<2>::Ptr& radii,
                 const OnImageParameter<1>::Ptr& rotation);

    bool updateCursorLocal(const OverlayMouseEvent& event, gui::Widget* widget) override;
    void paintLocal(gui::Style* style, gui::Canvas* canvas, bool hovered) override;
    bool onMouseDownLocal(const OverlayMouseEvent& event) override;
    void onMouseDragLocal(const OverlayMouseEvent& event) override;
    void onMouseUpLocal(const OverlayMouseEvent& event) override;
    bool hitTestLocal(const Vec& point) override;
    Vec rotationCenter() override { return centerInControl(); }

    virtual bool isHandleHit(const Vec& point, const Vec& handle) = 0;
    virtual void drawHandle(gui::Style* style, gui::Canvas* canvas, const Vec& handle,
                            bool hovered) = 0;

    Vec centerInControl();
    Vec radiiInControl();
    // c + (r.x, 0), c - (r.x, 0), c + (0, r.y), c - (0, r.y).
    std::array<Vec, 4> handles();
    // The index of the first handle hit, or -1.
    int findHitHandle(const Vec& point);

private:
    bool _dragging = false;
    Vec _grabOffset;
    int _dragAxis = 0;
    OnImageParameter<2>::Ptr centerpos_param_;
    OnImageParameter<2>::Ptr radiuses_param_;
};

class RadiusXYRoundView : public RadiusXYView {
public:
    using RadiusXYView::RadiusXYView;
    bool isHandleHit(const Vec& point, const Vec& handle) override;
    void drawHandle(gui::Style* style, gui::Canvas* canvas, const Vec& handle,
                    bool hovered) override;
};

class RadiusXYRectView : public RadiusXYView {
public:
    using RadiusXYView::RadiusXYView;
    bool isHandleHit(const Vec& point, const Vec& handle) override;
    void drawHandle(gui::Style* style, gui::Canvas* canvas, const Vec& handle,
                    bool hovered) override;
};

}  // namespace lumo::plugin_common

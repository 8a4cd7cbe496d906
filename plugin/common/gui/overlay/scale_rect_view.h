#pragma once

#include "plugin/common/gui/overlay/rectangle_view.h"

namespace lumo::plugin_common {

// Which edge of a rectangle a point is on.
enum EdgeZone : int { EdgeTop = 0, EdgeBottom = 1, EdgeLeft = 2, EdgeRight = 3, EdgeNone = 4 };

// A rectangle with a 20-pixel band about its outline; the left and right zones own the corner
// squares. Drawn as an outline while its control is active.
class AbstractScaleRectView : public RectangleView {
public:
    using RectangleView::RectangleView;

    bool updateCursorLocal(const OverlayMouseEvent& event, gui::Widget* widget) override;
    bool hitTestLocal(const Vec& point) override;
    void paintRect(gui::Style* style, gui::Canvas* canvas, bool hovered) override;

    EdgeZone edgeAt(const Vec& point);
    bool IsInteractionInProgress() const { return _inProgress; }

protected:
    bool _inProgress = false;
};

// The rectangle stays; dragging an edge outwards or inwards by up to 40 pixels moves another
// value between its start and its maximum or minimum.
class StaticScaleRectView : public AbstractScaleRectView {
public:
    StaticScaleRectView(const OnImageParameter<2>::Ptr& centre,
                        const OnImageParameter<2>::Ptr& size,
                        const OnImageParameter<1>::Ptr& rotation,
                        const OnImageParameter<1>::Ptr& driven);

    bool onMouseDownLocal(const OverlayMouseEvent& event) override;
    void onMouseDragLocal(const OverlayMouseEvent& event) override;
    void onMouseUpLocal(const OverlayMouseEvent& event) override;

    float valueForDelta(double delta);

private:
    OnImageParameter<1>::Ptr _driven;
    EdgeZone _edge = EdgeNone;
    Vec _pressPosition;
    float _startValue = 0.0f;
};

// Resized by dragging an edge; both axes scale together, keeping the size's current aspect.
class CombinedAxisScaleRectView : public AbstractScaleRectView {
public:
    using AbstractScaleRectView::AbstractScaleRectView;

    bool onMouseDownLocal(const OverlayMouseEvent& event) override;
    void onMouseDragLocal(const OverlayMouseEvent& event) override;
    void onMouseUpLocal(const OverlayMouseEvent& event) override;

private:
    EdgeZone _edge = EdgeNone;
    Vec _grabOffset;
};

}  // namespace lumo::plugin_common

#pragma once

#include "plugin/common/gui/overlay/scale_rect_view.h"

namespace lumo::plugin_common {

// Resized by its four corner handles; the rectangle takes the aspect of the size parameter's
// absolute maximum and never gets smaller than 32 pixels on either side.
class RectEdgeScaleView : public AbstractScaleRectView {
public:
    RectEdgeScaleView(const OnImageParameter<2>::Ptr& centre, const OnImageParameter<2>::Ptr& size,
                      const OnImageParameter<1>::Ptr& rotation);

    bool updateCursorLocal(const OverlayMouseEvent& event, gui::Widget* widget) override;
    bool hitTestLocal(const Vec& point) override;
    void paintRect(gui::Style* style, gui::Canvas* canvas, bool hovered) override;
    bool onMouseDownLocal(const OverlayMouseEvent& event) override;
    void onMouseDragLocal(const OverlayMouseEvent& event) override;
    void onMouseUpLocal(const OverlayMouseEvent& event) override;

    int cursorFor(const Vec& point);

private:
    Vec _grabOffset;
    int _dragCursor = 0;
};

}  // namespace lumo::plugin_common

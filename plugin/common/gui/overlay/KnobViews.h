/*
 * Declares handles for moving a point on the image and a view that turns a rectangle by presses
 * around it. The base knob handles hit testing, cursor and dragging, and asks its subclasses for
 * just a radius and a drawing. The rotating view takes presses and drags in the outer handlers,
 * but releases, cursor and hit tests in the local ones.
 */
#pragma once

#include "plugin/common/gui/overlay/OnImageParameter.h"
#include "plugin/common/gui/overlay/OverlayView.h"
#include "plugin/common/gui/overlay/rectangle_view.h"

namespace lumo::plugin_common {

// A round handle that moves a point parameter (image coordinates). It keeps its distance to
// the pointer while dragged; a double press returns it to the default. Drawn whether or not
// its control is active.
class DragKnobView : public BaseOverlayView {
public:
    // A null position is reported and replaced by a fresh parameter, so the knob still works but
    // moves nothing else.
    explicit DragKnobView(const OnImageParameter<2>::Ptr& position);

    bool updateCursor(const OverlayMouseEvent& event, gui::Widget* widget) override;
    void paint(gui::Style* style, gui::Canvas* canvas, bool hovered) override;
    bool onMouseDown(const OverlayMouseEvent& event) override;
    void onMouseDrag(const OverlayMouseEvent& event) override;
    void onMouseUp(const OverlayMouseEvent& event) override;
    bool hitTest(const Vec& point) override;

    // The grab radius in pixels.
    virtual double knobRadius() = 0;
    // Called by paint() after it has checked both pointers, with the centre in control
    // coordinates.
    virtual void drawKnobShape(gui::Style* style, gui::Canvas* canvas, const Vec& centre,
                               bool hovered) = 0;

    Vec knobPosition();

private:
    bool _dragging = false;
    // From the pointer to the knob's centre, in control pixels; meaningful only while a drag runs.
    Vec _grabOffset;
    OnImageParameter<2>::Ptr _position;
};

// Same grab radius as the large arrow knob; only the drawing differs.
class CenterKnobView : public DragKnobView {
public:
    using DragKnobView::DragKnobView;
    double knobRadius() override { return 14; }
    void drawKnobShape(gui::Style* style, gui::Canvas* canvas, const Vec& centre,
                       bool hovered) override;
};

class LargeDragKnobView : public DragKnobView {
public:
    using DragKnobView::DragKnobView;
    double knobRadius() override { return 14; }
    void drawKnobShape(gui::Style* style, gui::Canvas* canvas, const Vec& centre,
                       bool hovered) override;
};

// Half the grab radius of the other knobs here, so it must be hit more precisely.
class SmallDragKnobView : public DragKnobView {
public:
    using DragKnobView::DragKnobView;
    double knobRadius() override { return 7; }
    void drawKnobShape(gui::Style* style, gui::Canvas* canvas, const Vec& centre,
                       bool hovered) override;
};

class CenterBlurKnobView : public DragKnobView {
public:
    using DragKnobView::DragKnobView;
    double knobRadius() override { return 14; }
    void drawKnobShape(gui::Style* style, gui::Canvas* canvas, const Vec& centre,
                       bool hovered) override;
};

// Every press outside the rectangle turns it about its centre, following the change of the
// pointer's direction; invisible itself.
class ClickToRotateView : public RectangleView {
public:
    ClickToRotateView(const OnImageParameter<2>::Ptr& centre, const OnImageParameter<2>::Ptr& size,
                      const OnImageParameter<1>::Ptr& rotation);

    // Overridden at this level, not the local one, because the pointer's angle must be measured in
    // a frame that does not turn along with the rectangle.
    bool onMouseDown(const OverlayMouseEvent& event) override;
    void onMouseDrag(const OverlayMouseEvent& event) override;

    bool updateCursorLocal(const OverlayMouseEvent& event, gui::Widget* widget) override;
    // Left empty, as onMouseDown() already does the work; acting here too could open a second
    // change.
    bool onMouseDownLocal(const OverlayMouseEvent&) override { return false; }
    void onMouseDragLocal(const OverlayMouseEvent&) override {}
    // The release uses no position, so the local frame does no harm here.
    void onMouseUpLocal(const OverlayMouseEvent& event) override;
    bool hitTestLocal(const Vec& point) override;
    void paintRect(gui::Style*, gui::Canvas*, bool) override {}

    static int cursorForPoint(const Vec& centre, const Vec& point);

private:
    // Rotation and pointer angle at the press; each drag is computed from this pair.
    double _startRotation = 0.0;
    double _startPointerAngle = 0.0;
    bool _dragging = false;
    int _dragCursor = 0;
};

}  // namespace lumo::plugin_common

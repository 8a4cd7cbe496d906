/*
 * Moves a rectangle by a knob at its centre and draws the rectangle as a guide. Mouse events and
 * hit tests go to the knob, which writes the centre parameter; the rectangle is then worked out
 * from that parameter, so it follows without being told. Transforms and the active state are
 * passed on to the knob to keep the two aligned. The fading variant adds a flag that limits the
 * guide to the time of a press.
 */
#include "plugin/common/gui/overlay/MovingRectViews.h"

#include "common/libs/stdlib/debug/Log.h"
#include "plugin/common/gui/overlay/OverlayDrawing.h"
#include "plugin/common/gui/overlay/OverlayGeometry.h"

namespace lumo::plugin_common {

using namespace overlay_geometry;

namespace {

// A null size is logged and replaced by a fresh parameter, so rectInControl() can always
// dereference it.
OnImageParameter<1>::Ptr required(const OnImageParameter<1>::Ptr& p, const char* message) {
    if (p) {
        return p;
    }
    LUMO_LOGF(CRITICAL, message);
    return OnImageParameter<1>::Ptr(new OnImageParameter<1>);
}

}  // namespace

MovingRectParameters::MovingRectParameters()
    : center(new OnImageParameter<2>),
      width(new OnImageParameter<1>),
      height(new OnImageParameter<1>) {}

AbstractMovingRectView::AbstractMovingRectView(const OnImageParameter<2>::Ptr& centre,
                                               const OnImageParameter<1>::Ptr& width,
                                               const OnImageParameter<1>::Ptr& height)
    : _knob(centre),
      _center(centre ? centre : OnImageParameter<2>::Ptr(new OnImageParameter<2>)),
      rectwidth_param_(required(width, "Rect width parameter is NULL.")),
      rectheight_param_(required(height, "Rect height parameter is NULL.")) {}

bool AbstractMovingRectView::updateCursor(const OverlayMouseEvent& event, gui::Widget* widget) {
    return _knob.updateCursor(event, widget);
}

bool AbstractMovingRectView::onMouseDown(const OverlayMouseEvent& event) {
    return _knob.onMouseDown(event);
}

void AbstractMovingRectView::onMouseDrag(const OverlayMouseEvent& event) {
    _knob.onMouseDrag(event);
}

void AbstractMovingRectView::onMouseUp(const OverlayMouseEvent& event) {
    _knob.onMouseUp(event);
}

bool AbstractMovingRectView::hitTest(const Vec& point) {
    return _knob.hitTest(point);
}

void AbstractMovingRectView::setControlToImageTransform(const gui::GuiTransform& t) {
    BaseOverlayView::setControlToImageTransform(t);
    _knob.setControlToImageTransform(t);
}

void AbstractMovingRectView::setImageToControlTransform(const gui::GuiTransform& t) {
    BaseOverlayView::setImageToControlTransform(t);
    _knob.setImageToControlTransform(t);
}

void AbstractMovingRectView::setActive(bool active) {
    BaseOverlayView::setActive(active);
    // Passes on what the base class now reports instead of the raw argument, so the knob and the
    // rectangle agree.
    _knob.setActive(isActive());
}

math::GenRect<double> AbstractMovingRectView::rectInControl() {
    // The corners are built in image pixels and then mapped: centre (100, 80) with size 40 by 20
    // gives (80, 70) and (120, 90), which at a scale of 2 become (160, 140) and (240, 180).
    const Vec c = toDouble(_center->GetAbsoluteValue());
    const Vec half(rectwidth_param_->GetAbsoluteValue() / 2.0,
                   rectheight_param_->GetAbsoluteValue() / 2.0);
    const gui::GuiTransform t = imageToControlTransform();
    return math::GenRect<double>(t.map(c - half), t.map(c + half));
}

void AbstractMovingRectView::paint(gui::Style* style, gui::Canvas* canvas, bool hovered) {
    if (isActive()) {
        drawRect(canvas, rectInControl());
    }
    // Painted last so that it lies on top of the rectangle, and also when inactive.
    _knob.paint(style, canvas, hovered);
}

bool FadingMovingRectView::onMouseDown(const OverlayMouseEvent& event) {
    // A double press clears the flag, so resetting the centre shows no outline.
    _showRect = event.isDrag || (event.clickCount == 1 && (event.button & 1));
    return AbstractMovingRectView::onMouseDown(event);
}

void FadingMovingRectView::onMouseUp(const OverlayMouseEvent& event) {
    AbstractMovingRectView::onMouseUp(event);
    // Cleared on every release, whether or not the knob was being dragged.
    _showRect = false;
}

void FadingMovingRectView::drawRect(gui::Canvas* canvas, const math::GenRect<double>& rect) {
    if (_showRect) {
        // The shape takes half extents from its centre, hence the division by two.
        drawHaloRoundedShape(
            canvas, RoundedShape(rect.center(), Vec(rect.width() / 2.0, rect.height() / 2.0), 0.0),
            false);
    }
}

}  // namespace lumo::plugin_common

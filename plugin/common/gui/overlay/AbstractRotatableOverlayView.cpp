/*
 * Lets a derived overlay view paint and take mouse input in its own unrotated coordinates. Mouse
 * positions go through `controlToLocal` before the derived view's local handlers see them, and
 * painting runs under `localToControl`, so the two transforms must stay inverses or clicks miss
 * what is drawn. The angle lives in a parameter as a percentage of a full turn, beside a base
 * rotation that this class only reads.
 */
#include "plugin/common/gui/overlay/AbstractRotatableOverlayView.h"

#include "common/libs/stdlib/debug/Log.h"
#include "gui/Canvas.h"
#include "plugin/common/gui/overlay/OverlayAngles.h"

namespace lumo::plugin_common {

namespace {

OnImageParameter<1>::Ptr noRotation() {
    OnImageParameter<1>::Ptr p(new OnImageParameter<1>);
    p->SetAbsoluteRange(0.0f, 1.0f);
    p->SetAbsoluteValue(0.0f);
    return p;
}

// A null parameter counts as no turn, and the result is held within 0 to 2π.
double turnFrom(const OnImageParameter<1>::Ptr& p) {
    if (!p) {
        return 0.0;
    }
    const float r = percentageToAbsolute(p->GetPercentage(), 0.0f, kTwoPiF);
    return r < 0.0f ? 0.0 : (r > kTwoPiF ? double(kTwoPiF) : double(r));
}

}  // namespace

AbstractRotatableOverlayView::AbstractRotatableOverlayView(const OnImageParameter<1>::Ptr& rotation)
    : AbstractRotatableOverlayView(rotation, noRotation()) {}

// A null `rotation` is reported and also replaced by a parameter at zero, because the methods
// dereference `_rotation` unchecked. A null `baseRotation` is kept, as it is read only through
// `turnFrom`.
AbstractRotatableOverlayView::AbstractRotatableOverlayView(
    const OnImageParameter<1>::Ptr& rotation, const OnImageParameter<1>::Ptr& baseRotation)
    : _rotation(rotation ? rotation : noRotation()), _baseRotation(baseRotation) {
    if (!rotation) {
        LUMO_FAIL("rotation");
    }
}

double AbstractRotatableOverlayView::rotationAngle() {
    const double s = _invertRotation ? -1.0 : 1.0;
    return wrapAngle(turnFrom(_rotation) * s);
}

// The sign is applied here and again on reading, so the two cancel: with inversion on, setting π/2
// stores the turn -π/2, equal to 3π/2, and `rotationAngle` negates it back.
void AbstractRotatableOverlayView::setRotationAngle(double angle) {
    const double s = _invertRotation ? -1.0 : 1.0;
    _rotation->SetPercentage(
        absoluteToPercentage(static_cast<float>(wrapAngle(angle * s)), 0.0f, kTwoPiF));
}

double AbstractRotatableOverlayView::baseRotationAngle() {
    return turnFrom(_baseRotation);
}

void AbstractRotatableOverlayView::resetRotation() {
    _rotation->ResetToDefault();
}

void AbstractRotatableOverlayView::startRotationChange() {
    _rotation->StartValueChange();
}

void AbstractRotatableOverlayView::finishRotationChange() {
    _rotation->FinishValueChange();
}

gui::GuiTransform AbstractRotatableOverlayView::localToControl() {
    const Vec c = rotationCenter();
    const double s = _invertRotation ? -1.0 : 1.0;
    gui::GuiTransform t;
    t.postTranslate(-c.x, -c.y);
    t.postRotate(baseRotationAngle());
    t.postRotate(s * turnFrom(_rotation));
    t.postTranslate(c.x, c.y);
    return t;
}

gui::GuiTransform AbstractRotatableOverlayView::controlToLocal() {
    const Vec c = rotationCenter();
    const double s = _invertRotation ? -1.0 : 1.0;
    gui::GuiTransform t;
    t.postTranslate(-c.x, -c.y);
    t.postRotate(-baseRotationAngle());
    t.postRotate(-s * turnFrom(_rotation));
    t.postTranslate(c.x, c.y);
    return t;
}

OverlayMouseEvent AbstractRotatableOverlayView::toLocal(const OverlayMouseEvent& event) {
    OverlayMouseEvent local = event;
    local.position = controlToLocal().map(event.position);
    return local;
}

bool AbstractRotatableOverlayView::updateCursor(const OverlayMouseEvent& event,
                                                gui::Widget* widget) {
    return updateCursorLocal(toLocal(event), widget);
}

void AbstractRotatableOverlayView::paint(gui::Style* style, gui::Canvas* canvas, bool hovered) {
    if (!canvas) {
        LUMO_LOGF(ERROR, "NULL pointer to canvas provided.");
        return;
    }
    if (!style) {
        LUMO_LOGF(ERROR, "null pointer to style provided.");
        return;
    }
    // Both null checks return before this push, so a skipped paint leaves the canvas's transform
    // stack balanced.
    canvas->pushTransform(localToControl());
    paintLocal(style, canvas, hovered);
    canvas->popTransform();
}

bool AbstractRotatableOverlayView::onMouseDown(const OverlayMouseEvent& event) {
    return onMouseDownLocal(toLocal(event));
}

void AbstractRotatableOverlayView::onMouseDrag(const OverlayMouseEvent& event) {
    onMouseDragLocal(toLocal(event));
}

void AbstractRotatableOverlayView::onMouseUp(const OverlayMouseEvent& event) {
    onMouseUpLocal(toLocal(event));
}

bool AbstractRotatableOverlayView::hitTest(const Vec& point) {
    return hitTestLocal(controlToLocal().map(point));
}

}  // namespace lumo::plugin_common

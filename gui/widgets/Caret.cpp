/*
 * Draws a text cursor that blinks by means of a viewport timer: each blink() flips the visibility
 * and schedules the next call, and _pendingBlink holds the one call outstanding.
 */
#include "gui/widgets/Caret.h"

#include "gui/Canvas.h"
#include "gui/GenericViewport.h"
#include "gui/TimerHandleObj.h"

namespace lumo::gui {

Caret::Caret(const Color& color) : Widget(false, true), _color(color) {
    hide();
}

Caret::~Caret() {
    // The scheduled callback captures this, so it must not outlive the caret.
    cancelPendingBlink();
}

void Caret::setActive(bool active) {
    _active = active;
    // blink() inverts the visibility, so hiding first makes an activated caret appear at once.
    hide();
    cancelPendingBlink();
    blink();
}

void Caret::cancelPendingBlink() {
    if (!_pendingBlink) {
        return;
    }
    if (viewport()) {
        viewport()->stopTimer(_pendingBlink);
    } else {
        // Left its viewport with a call pending: the handle still stops it.
        _pendingBlink->cancel();
    }
    _pendingBlink = util::SharedPtr<TimerHandleObj>();
}

void Caret::blink() {
    if (!viewport()) {
        return;
    }
    cancelPendingBlink();
    if (!_active) {
        hide();
        return;
    }
    if (visible()) {
        hide();
    } else {
        show();
    }
    _pendingBlink = viewport()->startTimer([this] { blink(); }, 0.6);
}

void Caret::paint(Canvas& canvas) {
    Pen pen;
    pen.color = CanvasColor(_color.x, _color.y, _color.z, _color.w);
    pen.width = width();
    canvas.drawLine(pen, CanvasPoint(0, 0), CanvasPoint(0, height()));
}

}  // namespace lumo::gui

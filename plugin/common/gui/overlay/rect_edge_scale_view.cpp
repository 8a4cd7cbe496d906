#include "plugin/common/gui/overlay/rect_edge_scale_view.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "gui/Widget.h"
#include "plugin/common/gui/overlay/OverlayAngles.h"
#include "plugin/common/gui/overlay/OverlayDrawing.h"
#include "plugin/common/gui/overlay/OverlayGeometry.h"

namespace lumo::plugin_common {

using namespace overlay_geometry;

namespace {

constexpr double kHandleHalf = 6.0;
constexpr double kMinimumSide = 32.0;

}  // namespace

RectEdgeScaleView::RectEdgeScaleView(const OnImageParameter<2>::Ptr& centre,
                                     const OnImageParameter<2>::Ptr& size,
                                     const OnImageParameter<1>::Ptr& rotation)
    : AbstractScaleRectView(centre, size, rotation) {}

bool RectEdgeScaleView::hitTestLocal(const Vec& point) {
    if (!isActive()) {
        return false;
    }
    for (const Vec& c : cornerPoints()) {
        if (Rect(c - Vec(kHandleHalf, kHandleHalf), c + Vec(kHandleHalf, kHandleHalf))
                .contains(point)) {
            return true;
        }
    }
    return false;
}

int RectEdgeScaleView::cursorFor(const Vec& point) {
    const Vec c = rotationCenter();
    gui::GuiTransform back;
    back.postTranslate(-c.x, -c.y);
    back.postRotate(rotationAngle());
    back.postTranslate(c.x, c.y);
    return resizeCursorForPosition(
        positionOfAngle(angleOf(back.map(point) - rectInControl().center())));
}

bool RectEdgeScaleView::updateCursorLocal(const OverlayMouseEvent& event, gui::Widget* widget) {
    if (!widget) {
        LUMO_FAIL("widget");
        return false;
    }
    if (!isActive()) {
        return false;
    }
    int cursor = _dragCursor;
    if (!_inProgress) {
        if (!hitTestLocal(event.position)) {
            return false;
        }
        cursor = cursorFor(event.position);
    }
    widget->setCursorId(cursor);
    return true;
}

void RectEdgeScaleView::paintRect(gui::Style* style, gui::Canvas* canvas, bool hovered) {
    if (!isActive()) {
        return;
    }
    for (const Vec& c : cornerPoints()) {
        drawSmallSquare(style, canvas, c, hovered, true);
    }
}

bool RectEdgeScaleView::onMouseDownLocal(const OverlayMouseEvent& event) {
    if (_inProgress) {
        LUMO_FAIL("!IsInteractionInProgress()");
    }
    if (event.button != 1 || !hitTestLocal(event.position)) {
        return false;
    }
    if (event.clickCount == 2) {
        rect_size_->StartValueChange();
        rect_size_->ResetToDefault();
        rect_size_->FinishValueChange();
    } else if (event.clickCount == 1) {
        _grabOffset = event.position - nearestCorner(event.position);
        _dragCursor = cursorFor(event.position);
        // A press over a running interaction starts afresh: the old change is closed first.
        if (_inProgress) {
            rect_size_->FinishValueChange();
        }
        _inProgress = true;
        rect_size_->StartValueChange();
    }
    return false;
}

void RectEdgeScaleView::onMouseDragLocal(const OverlayMouseEvent& event) {
    if (!_inProgress) {
        return;
    }
    const Rect r = rectInControl();
    const Vec q = event.position - _grabOffset;
    const Vec d = absolute(q - r.center());
    const Vec toWidget = imageToControlTransform().scale();
    const Vecf maximum = rect_size_->GetAbsoluteMax();
    const Vec m(maximum.x * toWidget.x, maximum.y * toWidget.y);
    // A maximum of 0 gives no scale to grow along: the step is skipped.
    if (!(m.x > 0.0 && m.y > 0.0)) {
        return;
    }
    const double f = std::clamp(d.x / m.x, 0.0, 0.5) + std::clamp(d.y / m.y, 0.0, 0.5);
    const Vec wanted = m * f;
    if (wanted.x < kMinimumSide || wanted.y < kMinimumSide) {
        return;
    }
    const Vec toImage = controlToImageTransform().scale();
    const Vec grow((wanted.x - r.width()) * toImage.x, (wanted.y - r.height()) * toImage.y);
    const Vecf size = rect_size_->GetAbsoluteValue();
    rect_size_->SetAbsoluteValue(
        Vecf(size.x + static_cast<float>(grow.x), size.y + static_cast<float>(grow.y)));
}

void RectEdgeScaleView::onMouseUpLocal(const OverlayMouseEvent&) {
    if (_inProgress) {
        rect_size_->FinishValueChange();
        _inProgress = false;
    }
}

}  // namespace lumo::plugin_common

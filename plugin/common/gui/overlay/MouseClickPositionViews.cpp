/*
 * Turns a press into two positions, one in the pixels of the original image and one in those of
 * the filtered image. The plain view accepts presses wherever it is enabled and active. The
 * per-image view wraps a plain one, adds a test against the image areas and hands cursor and
 * presses on to it. Since both are views with their own state, the wrapper must pass each state
 * change and transform on to the inner view.
 */
#include "plugin/common/gui/overlay/MouseClickPositionViews.h"

#include "common/libs/stdlib/debug/Report.h"
#include "gui/Widget.h"
#include "plugin/common/gui/overlay/OverlayGeometry.h"

namespace lumo::plugin_common {

using namespace overlay_geometry;

namespace {

// Lets the constructors dereference parameters later without checks: a null one is reported and
// replaced by a fresh parameter that is not shared with the caller.
OnImageParameter<2>::Ptr orNew(const OnImageParameter<2>::Ptr& p) {
    if (p) {
        return p;
    }
    LUMO_FAIL("position_parameter");
    return OnImageParameter<2>::Ptr(new OnImageParameter<2>);
}

// Start and finish enclose the single write, so a click leaves no change open and needs no release
// handler.
void writeClosed(const OnImageParameter<2>::Ptr& p, const Vec& v) {
    p->StartValueChange();
    p->SetAbsoluteValue(toFloat(v));
    p->FinishValueChange();
}

}  // namespace

MouseClickPositionView::MouseClickPositionView(const OnImageParameter<2>::Ptr& originalPosition,
                                               const OnImageParameter<2>::Ptr& filteredPosition)
    : _originalPosition(orNew(originalPosition)), _filteredPosition(orNew(filteredPosition)) {}

bool MouseClickPositionView::hitTest(const Vec&) {
    return isEnabled() && isActive();
}

bool MouseClickPositionView::updateCursor(const OverlayMouseEvent& event, gui::Widget* widget) {
    if (!widget) {
        LUMO_FAIL("widget");
        return false;
    }
    const bool hit = hitTest(event.position);
    if (hit) {
        widget->setCursorId(static_cast<unsigned>(_cursor));
    }
    return hit;
}

bool MouseClickPositionView::onMouseDown(const OverlayMouseEvent& event) {
    // The second transform belongs to the original image and runs from image to control, hence the
    // inverse. If it scales by 0.5 and shifts by (10, 0), a press at (60, 20) becomes (100, 40).
    const Vec original = secondImageToControlTransform().inverse().map(event.position);
    const Vec filtered = controlToImageTransform().map(event.position);
    // Both positions are worked out before the first write, so whatever that write sets off cannot
    // alter the second one.
    writeClosed(_originalPosition, original);
    writeClosed(_filteredPosition, filtered);
    return false;
}

PerImageMouseClickPositionView::PerImageMouseClickPositionView(
    const OnImageParameter<2>::Ptr& originalPosition,
    const OnImageParameter<2>::Ptr& filteredPosition, const OnImageParameter<2>::Ptr& originalMin,
    const OnImageParameter<2>::Ptr& originalMax, const OnImageParameter<2>::Ptr& filteredMin,
    const OnImageParameter<2>::Ptr& filteredMax)
    : _click(originalPosition, filteredPosition),
      _originalMin(orNew(originalMin)),
      _originalMax(orNew(originalMax)),
      _filteredMin(orNew(filteredMin)),
      _filteredMax(orNew(filteredMax)) {}

// The inner view tests its own active flag in hitTest(), so without this call the two would
// disagree.
void PerImageMouseClickPositionView::setActive(bool active) {
    BaseOverlayView::setActive(active);
    _click.setActive(active);
}

void PerImageMouseClickPositionView::enable() {
    BaseOverlayView::enable();
    _click.enable();
}

void PerImageMouseClickPositionView::disable() {
    BaseOverlayView::disable();
    _click.disable();
}

void PerImageMouseClickPositionView::setControlToImageTransform(const gui::GuiTransform& t) {
    BaseOverlayView::setControlToImageTransform(t);
    _click.setControlToImageTransform(t);
}

void PerImageMouseClickPositionView::setImageToControlTransform(const gui::GuiTransform& t) {
    BaseOverlayView::setImageToControlTransform(t);
    _click.setImageToControlTransform(t);
}

// The inner view needs this transform to find the position in the original image.
void PerImageMouseClickPositionView::setSecondImageToControlTransform(const gui::GuiTransform& t) {
    BaseOverlayView::setSecondImageToControlTransform(t);
    _click.setSecondImageToControlTransform(t);
}

// The corners are read on each call, so the test follows the areas when the owning control moves
// them. They are in control coordinates, like the point, and need no mapping.
bool PerImageMouseClickPositionView::inArea(const Vec& point, const OnImageParameter<2>::Ptr& min,
                                            const OnImageParameter<2>::Ptr& max) {
    return math::GenRect<double>(toDouble(min->GetAbsoluteValue()),
                                 toDouble(max->GetAbsoluteValue()))
        .contains(point);
}

bool PerImageMouseClickPositionView::hitTest(const Vec& point) {
    bool accepted = false;
    switch (_areaMode) {
        case 0:
            accepted = inArea(point, _originalMin, _originalMax);
            break;
        case 1:
            accepted = inArea(point, _filteredMin, _filteredMax);
            break;
        case 2:
            accepted = inArea(point, _originalMin, _originalMax) ||
                       inArea(point, _filteredMin, _filteredMax);
            break;
        // Any other mode refuses every press.
        default:
            break;
    }
    // Being inside an area is not enough; the inner view must also be enabled and active.
    return accepted && _click.hitTest(point);
}

bool PerImageMouseClickPositionView::updateCursor(const OverlayMouseEvent& event,
                                                  gui::Widget* widget) {
    // Goes straight to the inner view and so skips the area test, which is why the cursor also
    // shows between and around the images.
    return _click.updateCursor(event, widget);
}

bool PerImageMouseClickPositionView::onMouseDown(const OverlayMouseEvent& event) {
    return _click.onMouseDown(event);
}

}  // namespace lumo::plugin_common

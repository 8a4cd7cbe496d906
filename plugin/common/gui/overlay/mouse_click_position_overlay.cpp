/*
 * Turns finished changes of two click parameters into signals, and feeds the on-screen rectangles
 * of both images back into parameters. Clicks are stored in image coordinates; the reports map
 * them to the control, and the strict ones first check that the point lies on the image shown.
 * Layout changes renew the rectangles, while image changes renew the limits for clicks.
 */
#include "plugin/common/gui/overlay/mouse_click_position_overlay.h"

#include "common/libs/stdlib/debug/Report.h"
#include "plugin/common/gui/overlay/ControlImage.h"
#include "plugin/common/gui/overlay/OICContainerInterface.h"

namespace lumo::plugin_common {

namespace {
using Vecf = math::GenVec<float, 2>;

Vecf toFloatPoint(const math::GenVec<double, 2>& v) {
    return Vecf(float(v.x), float(v.y));
}
}  // namespace

MouseClickPositionOverlay::MouseClickPositionOverlay(
    const P2& originalClick, const P2& filteredClick, const P2& originalFrameMin,
    const P2& originalFrameMax, const P2& filteredFrameMin, const P2& filteredFrameMax)
    : original_click_param_(originalClick),
      filtered_click_param_(filteredClick),
      original_frame_min_param_(originalFrameMin),
      original_frame_max_param_(originalFrameMax),
      filtered_frame_min_param_(filteredFrameMin),
      filtered_frame_max_param_(filteredFrameMax) {
    // The click parameters are dereferenced at once, so they must not be null. A finished filtered
    // click runs four reports, two of them without the test for lying on the image.
    original_click_param_->ConnectValueChangeFinished(
        [this](const Vecf&) { reportClick(true, true); });
    original_click_param_->ConnectValueChangeFinished(
        [this](const Vecf&) { reportClick(true, false); });
    filtered_click_param_->ConnectValueChangeFinished(
        [this](const Vecf&) { reportClick(false, true); });
    filtered_click_param_->ConnectValueChangeFinished(
        [this](const Vecf&) { reportClick(false, false); });
    filtered_click_param_->ConnectValueChangeFinished(
        [this](const Vecf&) { reportFilteredClickAnywhere(false); });
    filtered_click_param_->ConnectValueChangeFinished(
        [this](const Vecf&) { reportFilteredClickAnywhere(true); });
}

// The original image has its own transform and frame, so the same image point can land elsewhere
// in the control than on the filtered image. Without the extended container interface nothing is
// reported.
void MouseClickPositionOverlay::reportClick(bool original, bool relative) {
    auto* c = dynamic_cast<OICContainerInterface*>(container());
    if (!c) {
        return;
    }
    const Vecf v = (original ? original_click_param_ : filtered_click_param_)->GetAbsoluteValue();
    const gui::GuiTransform t =
        original ? c->originalImageToControlTransform(this) : c->imageToControlTransform(this);
    const math::GenRect<double> r = viewportRectIn(
        *this, original ? c->originalImageFrameRect(this) : c->visibleImageRect(this));
    const Point p = t.map(Point(v.x, v.y));
    // Point and rectangle are both in control coordinates here, so the test follows what is on
    // screen.
    if (!r.contains(p)) {
        return;
    }
    // The relative form divides the stored image position, not the mapped one, and so does not
    // depend on the zoom: x = 200 in an 800-pixel-wide image gives 0.25.
    if (relative) {
        const Point size = c->imageSize(this);
        (original ? originalClickedRelative : filteredClickedRelative)
            .emit(Point(v.x / size.x, v.y / size.y));
    } else {
        (original ? originalClicked : filteredClicked).emit(p);
    }
}

// Needs just the basic container and does not test whether the point is on the image.
void MouseClickPositionOverlay::reportFilteredClickAnywhere(bool relative) {
    guiext::IOnImageControlContainer* c = container();
    if (!c) {
        return;
    }
    const Vecf v = filtered_click_param_->GetAbsoluteValue();
    const Point p = c->imageToControlTransform(this).map(Point(v.x, v.y));
    if (relative) {
        // Relative here means to the control's own size, unlike in reportClick: a mapped x of 125
        // in a control 500 wide gives 0.25.
        filteredClickedAnywhereRelative.emit(Point(p.x / size().x, p.y / size().y));
    } else {
        filteredClickedAnywhere.emit(p);
    }
}

// The frame corners are control coordinates, so their limits come from the control's size and not
// from the image.
void MouseClickPositionOverlay::updateFrameRanges() {
    const Vecf extent = toFloatPoint(size());
    for (const P2& p : {original_frame_min_param_, original_frame_max_param_,
                        filtered_frame_min_param_, filtered_frame_max_param_}) {
        p->SetAbsoluteRange(Vecf(0, 0), extent);
    }
}

void MouseClickPositionOverlay::updateFromImage() {
    if (!container()) {
        LUMO_FAIL("oic_container");
        // These limits need no container, so they are renewed even on this failure path.
        updateFrameRanges();
        return;
    }
    updateFrameRanges();
    // A click may lie up to one pixel outside the image.
    const Point size = container()->imageSize(this);
    // An 800 x 600 image accepts x from -1 to 801 and y from -1 to 601.
    const Vecf lo(-1, -1);
    const Vecf hi(float(size.x + 1), float(size.y + 1));
    original_click_param_->SetAbsoluteRange(lo, hi);
    filtered_click_param_->SetAbsoluteRange(lo, hi);
}

void MouseClickPositionOverlay::layoutChanged() {
    // The ranges come first so that the new corners are set against the current control size, not
    // the one before the layout change.
    updateFrameRanges();
    auto* c = dynamic_cast<OICContainerInterface*>(container());
    if (!c) {
        return;
    }
    const math::GenRect<double> original = viewportRectIn(*this, c->originalImageFrameRect(this));
    original_frame_min_param_->SetAbsoluteValue(toFloatPoint(original.mins));
    original_frame_max_param_->SetAbsoluteValue(toFloatPoint(original.maxs));
    const math::GenRect<double> filtered = viewportRectIn(*this, c->visibleImageRect(this));
    filtered_frame_min_param_->SetAbsoluteValue(toFloatPoint(filtered.mins));
    filtered_frame_max_param_->SetAbsoluteValue(toFloatPoint(filtered.maxs));
}

}  // namespace lumo::plugin_common

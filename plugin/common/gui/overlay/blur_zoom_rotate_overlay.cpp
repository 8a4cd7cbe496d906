/*
 * Keeps two dependent circle radii within limits that follow the image, the zoom and each other. A
 * change of either radius recomputes the ranges and copies both radii into their scalar mirrors;
 * the copying runs one way, so the setters write the two-component parameters and not the mirrors.
 * The outer range starts from the current inner radius, which is why a change of the inner one has
 * to renew it.
 */
#include "plugin/common/gui/overlay/blur_zoom_rotate_overlay.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "plugin/common/gui/overlay/ControlImage.h"

namespace lumo::plugin_common {

BlurZoomRotateOverlay::BlurZoomRotateOverlay(const P2& centre, const P2& innerRadius,
                                             const P2& outerRadius, const P1& rotateAngle,
                                             const P1& overlayRotation)
    : centerpos_param_(centre),
      inner_radius_param_(innerRadius),
      outer_radius_param_(outerRadius),
      inner_radius_scalar_param_(new OnImageParameter<1>),
      outer_radius_scalar_param_(new OnImageParameter<1>),
      rotateangle_param_(rotateAngle),
      overlay_rotation_param_(overlayRotation) {
    LUMO_ASSERT_MSG(centerpos_param_, "Parameter for center position is NULL.");
    LUMO_ASSERT_MSG(inner_radius_param_, "Parameter for inner radius is NULL.");
    LUMO_ASSERT_MSG(outer_radius_param_, "Parameter for outer radius is NULL.");
    LUMO_ASSERT_MSG(rotateangle_param_, "Parameter for knob rotation is NULL.");
    LUMO_ASSERT_MSG(overlay_rotation_param_, "Parameter for overlay rotation is NULL");
    // The two radii are the parameters dereferenced below; without them no callback is connected.
    if (!inner_radius_param_ || !outer_radius_param_) {
        return;
    }
    inner_radius_param_->ConnectValueChanged(0, [this](float) { updateRanges(); });
    outer_radius_param_->ConnectValueChanged(0, [this](float) { updateRanges(); });
    inner_radius_param_->ConnectValueChanged(0, [this](float) { syncScalarRadii(); });
    // The mirrors get the start and finish of a drag as well as its values, so a listener on a
    // mirror can treat the drag as one change.
    inner_radius_param_->ConnectValueChangeStarted(
        [this] { inner_radius_scalar_param_->StartValueChange(); });
    inner_radius_param_->ConnectValueChangeFinished(
        [this](const Vecf&) { inner_radius_scalar_param_->FinishValueChange(); });
    outer_radius_param_->ConnectValueChanged(0, [this](float) { syncScalarRadii(); });
    outer_radius_param_->ConnectValueChangeStarted(
        [this] { outer_radius_scalar_param_->StartValueChange(); });
    outer_radius_param_->ConnectValueChangeFinished(
        [this](const Vecf&) { outer_radius_scalar_param_->FinishValueChange(); });
}

void BlurZoomRotateOverlay::setCenterPosition(const Vecf& percentage) {
    setPercentageAndRepaint(*centerpos_param_, percentage);
}
void BlurZoomRotateOverlay::setCenterPositionDefault(const Vecf& percentage) {
    centerpos_param_->SetDefaultPercentage(percentage);
}
void BlurZoomRotateOverlay::setInnerRadius(float percentage) {
    setPercentageAndRepaint(*inner_radius_param_, uniformf(percentage));
}
// The default setters store the default and request no repaint themselves, unlike the value
// setters.
void BlurZoomRotateOverlay::setInnerRadiusDefault(float percentage) {
    inner_radius_param_->SetDefaultPercentage(uniformf(percentage));
}
// The percentage is a position in a range that moves with the inner radius: if that range is 114
// to 250, 0.5 means a radius of 182.
void BlurZoomRotateOverlay::setOuterRadius(float percentage) {
    setPercentageAndRepaint(*outer_radius_param_, uniformf(percentage));
}
void BlurZoomRotateOverlay::setOuterRadiusDefault(float percentage) {
    outer_radius_param_->SetDefaultPercentage(uniformf(percentage));
}
void BlurZoomRotateOverlay::setRotateAngle(float percentage) {
    setPercentageAndRepaint(*rotateangle_param_, percentage);
}
void BlurZoomRotateOverlay::setRotateAngleDefault(float percentage) {
    rotateangle_param_->SetDefaultPercentage(percentage);
}
void BlurZoomRotateOverlay::setOverlayRotation(float percentage) {
    setPercentageAndRepaint(*overlay_rotation_param_, percentage);
}
void BlurZoomRotateOverlay::setOverlayRotationDefault(float percentage) {
    overlay_rotation_param_->SetDefaultPercentage(percentage);
}

// The setters and ranges here give both components equal values, so x stands for the whole radius.
// Both mirrors are refreshed whichever radius changed.
void BlurZoomRotateOverlay::syncScalarRadii() {
    inner_radius_scalar_param_->SetAbsoluteValue(inner_radius_param_->GetAbsoluteValue().x);
    outer_radius_scalar_param_->SetAbsoluteValue(outer_radius_param_->GetAbsoluteValue().x);
}

// Also runs from the radius callbacks, so it has to cope with a missing image size; the ranges
// then stay as they are.
void BlurZoomRotateOverlay::updateRanges() {
    ImageVec size;
    if (!nonEmptyImageSize(this, size)) {
        return;
    }
    // Converts control pixels to image pixels, so the minimum gaps keep their size on screen at
    // any zoom. At 2 image pixels per control pixel a is 28 and the inner radius starts at 56.
    const double s = imagePixelsPerControlPixel(this).x;
    const double d = std::sqrt(size.x * size.x + size.y * size.y);
    const float a = float(14 * s);
    const float b = float(0.15 * d);

    const float innerLo = a + a;
    // On a small or strongly reduced image half the diagonal can fall below the minimum. With a
    // diagonal of 40 and a scale of 1, 20 is raised to 28 and the range shrinks to one value
    // instead of inverting.
    const float innerHi = std::max(innerLo, float(0.5 * d));
    inner_radius_scalar_param_->SetAbsoluteRange(innerLo, innerHi);
    inner_radius_param_->SetAbsoluteRange(uniformf(innerLo), uniformf(innerHi));

    // Read after the inner range is set, so the outer range builds on the value that holds under
    // the new limits. For an 800 x 600 image at scale 1, an inner radius of 100 gives 114 to 250.
    const float r = inner_radius_param_->GetAbsoluteValue().x;
    const float outerLo = r + a;
    const float outerHi = std::max(r + a, r + b);
    outer_radius_scalar_param_->SetAbsoluteRange(outerLo, outerHi);
    outer_radius_param_->SetAbsoluteRange(uniformf(outerLo), uniformf(outerHi));
}

void BlurZoomRotateOverlay::updateFromImage() {
    ImageVec size;
    if (!imageSizeForRanges(this, size, "")) {
        return;
    }
    // The centre is held in image pixels, from the origin corner to the full image size.
    centerpos_param_->SetAbsoluteRange(Vecf(0, 0), toFloats(size));
    updateRanges();
}

}  // namespace lumo::plugin_common

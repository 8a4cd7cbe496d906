/*
 * Keeps the parameters of a two-ellipse bokeh control consistent with each other and with the
 * image. The image size and zoom set the limits of the inner radii, and the inner radii in turn
 * set the limits of the outer ones. Changes of the outer x radius are copied to a separate scalar
 * parameter, whose signals callers receive in place of those of the two-axis one.
 */
#include "plugin/common/gui/overlay/BokehEllipseOverlay.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "plugin/common/gui/overlay/ControlImage.h"

namespace lumo::plugin_common {

BokehEllipseOverlay::BokehEllipseOverlay(const P2& centre, const P2& radii, const P2& outerRadii,
                                         const P1& rotation)
    : ellipse_center_param_(centre),
      ellipse_radii_param_(radii),
      outer_ellipse_radii_param_(outerRadii),
      outer_radius_factor_param_(new OnImageParameter<1>),
      ellipse_rotation_param_(rotation) {
    // Either inner radius moves the outer limits, so both components lead to a fresh range
    // computation.
    ellipse_radii_param_->ConnectValueChanged(0, [this](float) { updateRanges(); });
    ellipse_radii_param_->ConnectValueChanged(1, [this](float) { updateRanges(); });
    // Component 0 alone is mirrored, since the scalar's range is also built from the x radius.
    // Start and finish are passed on below, so a listener of the scalar sees the whole edit
    // bracketed as one change.
    outer_ellipse_radii_param_->ConnectValueChanged(0, [this](float) {
        outer_radius_factor_param_->SetAbsoluteValue(
            outer_ellipse_radii_param_->GetAbsoluteValue().x);
    });
    outer_ellipse_radii_param_->ConnectValueChangeStarted(
        [this] { outer_radius_factor_param_->StartValueChange(); });
    outer_ellipse_radii_param_->ConnectValueChangeFinished(
        [this](const Vecf&) { outer_radius_factor_param_->FinishValueChange(); });
}

void BokehEllipseOverlay::setCenterPosition(const Vecf& percentage) {
    setPercentageAndRepaint(*ellipse_center_param_, percentage);
}
void BokehEllipseOverlay::setCenterPositionDefault(const Vecf& percentage) {
    ellipse_center_param_->SetDefaultPercentage(percentage);
}
void BokehEllipseOverlay::setRadii(const Vecf& percentage) {
    setPercentageAndRepaint(*ellipse_radii_param_, percentage);
}
void BokehEllipseOverlay::setRadiiDefault(const Vecf& percentage) {
    ellipse_radii_param_->SetDefaultPercentage(percentage);
}
// One percentage goes to both axes. Each axis has a range of 1.5 to 5 times its own inner radius,
// so equal percentages keep the outer ellipse in proportion to the inner one.
void BokehEllipseOverlay::setOuterRadius(float percentage) {
    setPercentageAndRepaint(*outer_ellipse_radii_param_, uniformf(percentage));
}
void BokehEllipseOverlay::setOuterRadiusDefault(float percentage) {
    outer_ellipse_radii_param_->SetDefaultPercentage(uniformf(percentage));
}
void BokehEllipseOverlay::setRotation(float percentage) {
    setPercentageAndRepaint(*ellipse_rotation_param_, percentage);
}
void BokehEllipseOverlay::setRotationDefault(float percentage) {
    ellipse_rotation_param_->SetDefaultPercentage(percentage);
}

void BokehEllipseOverlay::updateRanges() {
    ImageVec size;
    if (!nonEmptyImageSize(this, size)) {
        return;
    }
    // Control pixels per image pixel here: the knob margin shrinks as the image is zoomed out.
    const double s = controlPixelsPerImagePixel(this).x;
    const double d = std::sqrt(size.x * size.x + size.y * size.y);
    // For a 3000 by 4000 image d is 5000, so at a scale of 0.5 the lower limit is 50 + 7 = 57 and
    // the upper one 2500.
    const float lo = float(double(0.02f) * d * 0.5 + 14 * s);
    // On a tiny image the margin can exceed half the diagonal: d = 20 at scale 1 gives lo = 14.2
    // against 10. Taking the larger keeps the range from being reversed.
    const float hi = std::max(lo, float(0.5 * d));
    ellipse_radii_param_->SetAbsoluteRange(uniformf(lo), uniformf(hi));

    // Read only after the inner range is set, because the outer limits must follow the radii as
    // they stand under the new limits.
    const Vecf r = ellipse_radii_param_->GetAbsoluteValue();
    outer_ellipse_radii_param_->SetAbsoluteRange(Vecf(1.5f * r.x, 1.5f * r.y),
                                                 Vecf(5.0f * r.x, 5.0f * r.y));
    outer_radius_factor_param_->SetAbsoluteRange(1.5f * r.x, 5.0f * r.x);
}

void BokehEllipseOverlay::updateFromImage() {
    ImageVec size;
    if (!imageSizeForRanges(this, size, "OnImageControl must have a valid IOnImageContainer")) {
        return;
    }
    // The centre may lie anywhere from the image's top left corner to its full size in image
    // pixels.
    ellipse_center_param_->SetAbsoluteRange(Vecf(0, 0), toFloats(size));
    updateRanges();
}

}  // namespace lumo::plugin_common

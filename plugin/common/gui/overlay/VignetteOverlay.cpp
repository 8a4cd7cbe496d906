/*
 * Couples two-component radii with a scalar size that mirrors them. A new size is written to the
 * radii as a percentage (applySize), and a change of the radii comes back as the size's range and
 * value (applyRadius). Mirroring twice gives the starting value, so the two agree. Shape and image
 * size together set the radii's range.
 */
#include "plugin/common/gui/overlay/VignetteOverlay.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "plugin/common/gui/overlay/ControlImage.h"

namespace lumo::plugin_common {

VignetteOverlay::VignetteOverlay(const P2& centre, const P2& radii, const P1& shape)
    : centerpos_param_(centre),
      radius_param_(radii),
      shape_param_(shape),
      _size(new OnImageParameter<1>) {
    LUMO_ASSERT_MSG(centerpos_param_,
                    "BoundaryShapeOverlay not initialized correctly. centerpos_param_ missing.");
    LUMO_ASSERT_MSG(radius_param_, "Radius parameter is NULL");
    LUMO_ASSERT_MSG(shape_param_,
                    "BoundaryShapeOverlay not initialized correctly. shape_param_ missing.");
    if (!centerpos_param_ || !radius_param_ || !shape_param_) {
        return;
    }
    shape_param_->ConnectValueChanged(0, [this](float) { updateRadiusRange(); });
    _size->ConnectValueChanged(0, [this](float) { applySize(); });
    radius_param_->ConnectValueChanged(0, [this](float) { applyRadius(); });
    // Start and finish are forwarded so that listeners on the size see a drag of the radii as one
    // bracketed change.
    radius_param_->ConnectValueChangeStarted([this] { _size->StartValueChange(); });
    radius_param_->ConnectValueChangeFinished([this](const Vecf&) { _size->FinishValueChange(); });
}

void VignetteOverlay::setCenter(const Vecf& percentage) {
    setPercentageAndRepaint(*centerpos_param_, percentage);
}

void VignetteOverlay::setSize(float percentage) {
    setPercentageAndRepaint(*_size, percentage);
}

// The default is kept by the radii, so it is mirrored here: a default size of 0.2 becomes 0.8 for
// both radii.
void VignetteOverlay::setSizeDefault(float percentage) {
    const float r = 1.0f - std::clamp(percentage, 0.0f, 1.0f);
    radius_param_->SetDefaultPercentage(uniformf(r));
}

void VignetteOverlay::setShape(float percentage) {
    setPercentageAndRepaint(*shape_param_, percentage);
}

void VignetteOverlay::updateRadiusRange() {
    if (!container()) {
        return;
    }
    const ImageVec size = container()->imageSize(this);
    const double m = std::max(size.x, size.y);
    // An empty image would divide by zero below; the previous range stays.
    if (m <= 0) {
        return;
    }
    const double s = std::clamp(double(shape_param_->GetPercentage()), 0.0, 1.0);
    // For a 400 x 300 image a is (0, 0.25) and d is 500. Shape 0 gives 125 to 250 on both axes;
    // shape 1 keeps that for x and gives 93.75 to 187.5 for y, the image's 4:3 ratio.
    const ImageVec a(1 - size.x / m, 1 - size.y / m);
    const double d = std::sqrt(size.x * size.x + size.y * size.y);
    radius_param_->SetAbsoluteRange(
        Vecf(float(0.25 * d * (1 - s * a.x)), float(0.25 * d * (1 - s * a.y))),
        Vecf(float(0.5 * d * (1 - s * a.x)), float(0.5 * d * (1 - s * a.y))));
}

// The size mirrored inside its range is the radii's position in theirs.
void VignetteOverlay::applySize() {
    const float v = _size->GetAbsoluteValue();
    const float lo = _size->GetAbsoluteMin();
    const float hi = _size->GetAbsoluteMax();
    const float r = absoluteToPercentage(lo + hi - v, lo, hi);
    radius_param_->SetPercentage(uniformf(r));
}

// Reads x alone because applySize gives both axes the same percentage. In a range of 125 to 250, a
// radius of 225 becomes a size of 150.
void VignetteOverlay::applyRadius() {
    const float v = radius_param_->GetAbsoluteValue().x;
    const float lo = radius_param_->GetAbsoluteMin().x;
    const float hi = radius_param_->GetAbsoluteMax().x;
    _size->SetAbsoluteRange(lo, hi);
    _size->SetAbsoluteValue(lo + hi - v);
}

void VignetteOverlay::updateFromImage() {
    ImageVec size;
    if (!imageSizeForRanges(this, size, "OnImageControl must have a valid container.")) {
        return;
    }
    centerpos_param_->SetAbsoluteRange(Vecf(0, 0), toFloats(size));
    const double d = std::sqrt(size.x * size.x + size.y * size.y);
    // The size needs its range before applySize, which turns its absolute value into a position in
    // that range.
    _size->SetAbsoluteRange(float(0.25 * d), float(0.5 * d));
    updateRadiusRange();
    applySize();
}

}  // namespace lumo::plugin_common

/*
 * Keeps the inner and outer distance of a band in order by letting each one limit the range of the
 * other. An image update first sets the full ranges from the image diagonal and then narrows them
 * to the current values; later value or layout changes only redo the narrowing.
 */
#include "plugin/common/gui/overlay/TiltShiftOverlay.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "plugin/common/gui/overlay/ControlImage.h"

namespace lumo::plugin_common {

TiltShiftOverlay::TiltShiftOverlay(const P2& centre, const P1& innerDistance,
                                   const P1& outerDistance, const P1& rotation)
    : _centre(centre), _inner(innerDistance), _outer(outerDistance), _rotation(rotation) {
    // The connections cross over: a new inner distance moves the outer one's lower limit, and a
    // new outer distance the inner one's upper limit.
    _inner->ConnectValueChanged(0, [this](float) { updateOuterLimits(); });
    _outer->ConnectValueChanged(0, [this](float) { updateBandLimits(); });
}

void TiltShiftOverlay::setCenter(const Vecf& percentage) {
    setPercentageAndRepaint(*_centre, percentage);
}
void TiltShiftOverlay::setInnerDistance(float percentage) {
    setPercentageAndRepaint(*_inner, percentage);
}
void TiltShiftOverlay::setOuterDistance(float percentage) {
    setPercentageAndRepaint(*_outer, percentage);
}
void TiltShiftOverlay::setRotation(float percentage) {
    setPercentageAndRepaint(*_rotation, percentage);
}

float TiltShiftOverlay::minimumBandGap() {
    guiext::IOnImageControlContainer* c = container();
    if (!c) {
        return 0.0f;
    }
    const ImageVec size = c->imageSize(this);
    const double d = std::sqrt(size.x * size.x + size.y * size.y);
    const double s = imagePixelsPerControlPixel(this).x;
    // For a 2000 by 1500 image the diagonal part is 12.5; at 2 image pixels per control pixel the
    // other part, 22, wins.
    return float(std::max(0.5 * d * 0.01, 11 * s));
}

void TiltShiftOverlay::updateBandLimits() {
    const float gap = minimumBandGap();
    _inner->LimitAbsoluteValueRange(gap, _outer->GetAbsoluteValue() - gap);
}

void TiltShiftOverlay::updateOuterLimits() {
    _outer->LimitAbsoluteValueRange(_inner->GetAbsoluteValue() + minimumBandGap(),
                                    _outer->GetAbsoluteUpperLimit());
}

void TiltShiftOverlay::updateLimits() {
    // Without a container the gap would be 0, so the limits stay as they are.
    if (!container()) {
        return;
    }
    updateBandLimits();
    updateOuterLimits();
}

void TiltShiftOverlay::updateFromImage() {
    ImageVec size;
    if (!imageSizeForRanges(this, size, "OnImageControl must have a valid container.")) {
        return;
    }
    _centre->SetAbsoluteRange(Vecf(0, 0), toFloats(size));
    const double diagonal = std::sqrt(size.x * size.x + size.y * size.y);
    // The floor of 0.5 keeps the upper end above zero for an empty image.
    const float h2 = diagonal < 1 ? 0.5f : float(diagonal * 0.5);
    const float gap = minimumBandGap();
    // Each range leaves room for the other distance: with h2 = 1250 and a gap of 12.5, inner spans
    // 12.5 to 1237.5 and outer 25 to 1250.
    _inner->SetAbsoluteRange(gap, h2 - gap);
    _outer->SetAbsoluteRange(2 * gap, h2);
    updateLimits();
}

}  // namespace lumo::plugin_common

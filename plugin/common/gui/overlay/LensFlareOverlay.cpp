/*
 * Sets a flare's two points as percentages and ties their absolute ranges to the image size. Each
 * setter repaints after writing, while updateFromImage() changes the ranges alone.
 */
#include "plugin/common/gui/overlay/LensFlareOverlay.h"

#include "common/libs/stdlib/debug/Report.h"
#include "plugin/common/gui/overlay/ControlImage.h"

namespace lumo::plugin_common {

namespace {
void setPoint(OnImageParameter<2>& p, const math::GenVec<float, 2>& percentage, bool alsoDefault) {
    // Without this step a later reset still returns to the earlier default.
    if (alsoDefault) {
        p.SetDefaultPercentage(percentage);
    }
    p.SetPercentage(percentage);
}
}  // namespace

LensFlareOverlay::LensFlareOverlay(const P2& centre, const P2& direction)
    : flare_center_param_(centre), flare_direction_param_(direction) {}

void LensFlareOverlay::setFlareCenter(const Vecf& percentage, bool alsoDefault) {
    setPoint(*flare_center_param_, percentage, alsoDefault);
    repaint();
}

void LensFlareOverlay::setFlareDirection(const Vecf& percentage, bool alsoDefault) {
    setPoint(*flare_direction_param_, percentage, alsoDefault);
    repaint();
}

void LensFlareOverlay::updateFromImage() {
    ImageVec size;
    // If no size can be had, both ranges stay as they were.
    if (!imageSizeForRanges(this, size, "Every OnImageControl must have a valid container.")) {
        return;
    }
    // Both points share the range from (0, 0) to the full image size, so neither limits the other.
    flare_center_param_->SetAbsoluteRange(Vecf(0, 0), toFloats(size));
    flare_direction_param_->SetAbsoluteRange(Vecf(0, 0), toFloats(size));
}

}  // namespace lumo::plugin_common

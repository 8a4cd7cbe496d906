/*
 * Fits the knob position and the rectangle's size to the image whenever updateFromImage runs. The
 * knob setters take percentages, whose absolute meaning follows from the ranges set there.
 */
#include "plugin/common/gui/overlay/texture_move_overlay.h"

#include "common/libs/stdlib/debug/Report.h"
#include "plugin/common/gui/overlay/ControlImage.h"

namespace lumo::plugin_common {

TextureMoveOverlay::TextureMoveOverlay(const P2& knobPosition, const P1& width, const P1& height)
    : knob_pos_param_(knobPosition), rectwidth_param_(width), rectheight_param_(height) {
    LUMO_ASSERT_MSG(knob_pos_param_, "Parameter for knob pos is NULL.");
    LUMO_ASSERT_MSG(rectwidth_param_, "Parameter for rect width is NULL.");
    LUMO_ASSERT_MSG(rectheight_param_, "Parameter for rect height is NULL.");
}

void TextureMoveOverlay::setKnobPosition(const Vecf& percentage) {
    setPercentageAndRepaint(*knob_pos_param_, percentage);
}

void TextureMoveOverlay::setKnobPositionDefault(const Vecf& percentage) {
    knob_pos_param_->SetDefaultPercentage(percentage);
}

// Without an image size, ranges and values stay as they were. For 600 x 400 the centre may move
// from (150, 100) to (450, 300) and the rectangle becomes 300 x 200, so at the lowest centre its
// corner is exactly at (0, 0).
void TextureMoveOverlay::updateFromImage() {
    ImageVec size;
    if (!imageSizeForRanges(this, size, "")) {
        return;
    }
    const Vecf quarter(float(0.25 * size.x), float(0.25 * size.y));
    const Vecf threeQuarters(float(0.75 * size.x), float(0.75 * size.y));
    knob_pos_param_->SetAbsoluteRange(quarter, threeQuarters);
    rectwidth_param_->SetAbsoluteRange(0, float(size.x));
    rectheight_param_->SetAbsoluteRange(0, float(size.y));
    rectwidth_param_->SetAbsoluteValue(threeQuarters.x - quarter.x);
    rectheight_param_->SetAbsoluteValue(threeQuarters.y - quarter.y);
}

}  // namespace lumo::plugin_common

/*
 * Keeps a two-component rectangle size and a single scale value in step. Changes of the size reach
 * the scale through syncScale, while setScale goes the other way and writes a size, so the scale
 * follows by the size's own change signal. updateFromImage renews the ranges from the image and
 * then derives the size from the scale again.
 */
#include "plugin/common/gui/overlay/move_and_scale_overlay.h"

#include "common/libs/stdlib/debug/Report.h"
#include "plugin/common/gui/overlay/ControlImage.h"

namespace lumo::plugin_common {

namespace {
constexpr float kSmallest = 0.3f;
constexpr float kLargest = 0.8f;
}  // namespace

MoveAndScaleOverlay::MoveAndScaleOverlay(const P2& centre, const P2& size)
    : rect_center_(centre), rect_size_(size), scale_param_(new OnImageParameter<1>) {
    LUMO_ASSERT(rect_center_);
    LUMO_ASSERT(rect_size_);
    if (!rect_size_) {
        return;
    }
    rect_size_->ConnectValueChanged(0, [this](float) { syncScale(); });
    rect_size_->ConnectValueChanged(1, [this](float) { syncScale(); });
    // Start and finish are passed on as well, so listeners of the scale see a drag of the size as
    // one change.
    rect_size_->ConnectValueChangeStarted([this] { scale_param_->StartValueChange(); });
    rect_size_->ConnectValueChangeFinished(
        [this](const Vecf&) { scale_param_->FinishValueChange(); });
    scale_param_->SetAbsoluteRange(kSmallest, kLargest);
    rect_size_->LimitPercentageRange(uniformf(kSmallest), uniformf(kLargest));
}

void MoveAndScaleOverlay::setRectCenter(const Vecf& percentage) {
    setPercentageAndRepaint(*rect_center_, percentage);
}

void MoveAndScaleOverlay::setRectCenterDefault(const Vecf& percentage) {
    rect_center_->SetDefaultPercentage(percentage);
}

// Percentage 0 gives 0.3 and percentage 1 gives 0.8.
float MoveAndScaleOverlay::scaleFromPercentage(float percentage) {
    return percentageToAbsolute(percentage, scale_param_->GetAbsoluteMin(),
                                scale_param_->GetAbsoluteMax());
}

// The size's percentage of the image is the scale itself, the same along both axes.
void MoveAndScaleOverlay::setScale(float percentage) {
    setPercentageAndRepaint(*rect_size_, uniformf(scaleFromPercentage(percentage)));
}

void MoveAndScaleOverlay::setScaleDefault(float percentage) {
    rect_size_->SetDefaultPercentage(uniformf(scaleFromPercentage(percentage)));
}

void MoveAndScaleOverlay::syncScale() {
    // The maximum is the image width once updateFromImage has run; a zero maximum would divide by
    // zero. A width of 400 in an image 1000 wide gives 0.4.
    const float maxWidth = rect_size_->GetAbsoluteMax().x;
    if (maxWidth == 0.0f) {
        return;
    }
    scale_param_->SetAbsoluteValue(rect_size_->GetAbsoluteValue().x / maxWidth);
}

void MoveAndScaleOverlay::updateFromImage() {
    if (!container()) {
        LUMO_FAIL("oic_container");
        return;
    }
    ImageVec size;
    if (nonEmptyImageSize(this, size)) {
        rect_center_->SetAbsoluteRange(Vecf(0, 0), toFloats(size));
        rect_size_->SetAbsoluteRange(Vecf(0, 0), toFloats(size));
    }
    // Must follow the new ranges, because the percentage is taken relative to them.
    rect_size_->SetPercentage(uniformf(scaleFromPercentage(scale_param_->GetPercentage())));
}

}  // namespace lumo::plugin_common

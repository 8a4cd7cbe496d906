#pragma once

#include "plugin/common/gui/overlay/OnImageControl.h"
#include "plugin/common/gui/overlay/OverlayParameterSignals.h"

namespace lumo::plugin_common {

// A rectangle with the image's proportions, moved by its centre and scaled by its edges between
// 30 % and 80 % of the image. The scale the module binds is the width over the image width.
class MoveAndScaleOverlay : public OnImageControl {
public:
    using P1 = OnImageParameter<1>::Ptr;
    using P2 = OnImageParameter<2>::Ptr;
    using Vecf = math::GenVec<float, 2>;

    MoveAndScaleOverlay(const P2& centre, const P2& size);
    ~MoveAndScaleOverlay() override { releaseGrab(); }

    void setRectCenter(const Vecf& percentage);
    void setRectCenterDefault(const Vecf& percentage);
    OverlayParameterSignals<2> rectCenterSignals() { return signalsOf(rect_center_); }
    void setScale(float percentage);
    void setScaleDefault(float percentage);
    OverlayParameterSignals<1> scaleSignals() { return signalsOf(scale_param_); }

    void updateFromImage() override;

private:
    void syncScale();
    float scaleFromPercentage(float percentage);

    P2 rect_center_;
    P2 rect_size_;
    P1 scale_param_;
};

}  // namespace lumo::plugin_common

#pragma once

#include "plugin/common/gui/overlay/OnImageControl.h"
#include "plugin/common/gui/overlay/OverlayParameterSignals.h"

namespace lumo::plugin_common {

// Shifts a texture over the image: a rectangle of half the image's width and height dragged by
// its centre, which stays in the middle half, so the rectangle always lies inside the image.
class TextureMoveOverlay : public OnImageControl {
public:
    using P1 = OnImageParameter<1>::Ptr;
    using P2 = OnImageParameter<2>::Ptr;
    using Vecf = math::GenVec<float, 2>;

    TextureMoveOverlay(const P2& knobPosition, const P1& width, const P1& height);

    void setKnobPosition(const Vecf& percentage);
    void setKnobPositionDefault(const Vecf& percentage);
    OverlayParameterSignals<2> knobPositionSignals() { return signalsOf(knob_pos_param_); }

    void updateFromImage() override;

private:
    P2 knob_pos_param_;
    P1 rectwidth_param_;
    P1 rectheight_param_;
};

}  // namespace lumo::plugin_common

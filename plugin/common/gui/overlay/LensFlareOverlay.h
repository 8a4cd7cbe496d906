#pragma once

#include "plugin/common/gui/overlay/OnImageControl.h"
#include "plugin/common/gui/overlay/OverlayParameterSignals.h"

namespace lumo::plugin_common {

// A lens flare's origin and the point it points to, both anywhere on the image.
class LensFlareOverlay : public OnImageControl {
public:
    using P2 = OnImageParameter<2>::Ptr;
    using Vecf = math::GenVec<float, 2>;

    LensFlareOverlay(const P2& centre, const P2& direction);

    // With `alsoDefault` the value becomes the reset value too.
    void setFlareCenter(const Vecf& percentage, bool alsoDefault);
    void setFlareDirection(const Vecf& percentage, bool alsoDefault);
    OverlayParameterSignals<2> flareCenterSignals() { return signalsOf(flare_center_param_); }
    OverlayParameterSignals<2> flareDirectionSignals() { return signalsOf(flare_direction_param_); }

    void updateFromImage() override;

private:
    P2 flare_center_param_;
    P2 flare_direction_param_;
};

}  // namespace lumo::plugin_common

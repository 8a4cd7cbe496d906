#pragma once

#include "plugin/common/gui/overlay/OnImageControl.h"
#include "plugin/common/gui/overlay/OverlayParameterSignals.h"

namespace lumo::plugin_common {

// An elliptic vignette: a centre, two radii that move together and a shape from a circle (0)
// to an ellipse with the image's aspect ratio (1). The radii span a quarter to a half of the
// diagonal, scaled per axis by the shape. The module binds a size that runs opposite to the
// radii: a larger size is a smaller vignette.
class VignetteOverlay : public OnImageControl {
public:
    using P1 = OnImageParameter<1>::Ptr;
    using P2 = OnImageParameter<2>::Ptr;
    using Vecf = math::GenVec<float, 2>;

    VignetteOverlay(const P2& centre, const P2& radii, const P1& shape);
    ~VignetteOverlay() override { releaseGrab(); }

    void setCenter(const Vecf& percentage);
    void setCenterDefault(const Vecf& percentage) {
        centerpos_param_->SetDefaultPercentage(percentage);
    }
    void setSize(float percentage);
    void setSizeDefault(float percentage);
    void setShape(float percentage);
    void setShapeDefault(float percentage) { shape_param_->SetDefaultPercentage(percentage); }
    OverlayParameterSignals<2> centerConnector() { return signalsOf(centerpos_param_); }
    OverlayParameterSignals<1> sizeConnector() { return signalsOf(_size); }

    void updateFromImage() override;

private:
    void updateRadiusRange();
    void applySize();
    void applyRadius();

    P2 centerpos_param_;
    P2 radius_param_;
    P1 shape_param_;
    P1 _size;
};

}  // namespace lumo::plugin_common

#pragma once

#include "plugin/common/gui/overlay/OnImageControl.h"
#include "plugin/common/gui/overlay/OverlayParameterSignals.h"

namespace lumo::plugin_common {

// The zoom-and-rotate blur on the image: a centre, an inner circle that protects the centre, an
// outer circle for the zoom strength and rotator knobs for the rotation strength. The views are
// added by the factory; this control keeps the ranges in step with the image and the zoom (the
// inner circle spans 28 control pixels to half the diagonal, the outer one 14 control pixels to
// 15 % of the diagonal beyond it) and offers the entries a filter module binds to. Radii are
// drawn by two-component views, so each one is mirrored into a scalar the module binds.
class BlurZoomRotateOverlay : public OnImageControl {
public:
    using P1 = OnImageParameter<1>::Ptr;
    using P2 = OnImageParameter<2>::Ptr;
    using Vecf = math::GenVec<float, 2>;

    BlurZoomRotateOverlay(const P2& centre, const P2& innerRadius, const P2& outerRadius,
                          const P1& rotateAngle, const P1& overlayRotation);
    ~BlurZoomRotateOverlay() override { releaseGrab(); }

    void setCenterPosition(const Vecf& percentage);
    void setCenterPositionDefault(const Vecf& percentage);
    void setInnerRadius(float percentage);
    void setInnerRadiusDefault(float percentage);
    void setOuterRadius(float percentage);
    void setOuterRadiusDefault(float percentage);
    void setRotateAngle(float percentage);
    void setRotateAngleDefault(float percentage);
    void setOverlayRotation(float percentage);
    void setOverlayRotationDefault(float percentage);

    OverlayParameterSignals<2> centerPositionSignals() { return signalsOf(centerpos_param_); }
    OverlayParameterSignals<1> innerRadiusSignals() {
        return signalsOf(inner_radius_scalar_param_);
    }
    OverlayParameterSignals<1> outerRadiusSignals() {
        return signalsOf(outer_radius_scalar_param_);
    }
    OverlayParameterSignals<1> rotateAngleSignals() { return signalsOf(rotateangle_param_); }

    void updateFromImage() override;
    void layoutChanged() override { updateRanges(); }

protected:
    P2 centerpos_param_;
    P2 inner_radius_param_;
    P2 outer_radius_param_;
    P1 inner_radius_scalar_param_;
    P1 outer_radius_scalar_param_;
    P1 rotateangle_param_;
    P1 overlay_rotation_param_;

private:
    void syncScalarRadii();
    void updateRanges();
};

}  // namespace lumo::plugin_common

#pragma once

#include "plugin/common/gui/overlay/OnImageControl.h"
#include "plugin/common/gui/overlay/OverlayParameterSignals.h"

namespace lumo::plugin_common {

// The elliptical bokeh on the image: a centre, an inner ellipse with two radii, an outer ellipse
// between 1.5 and 5 times the inner one along each axis, and a rotation. The smallest inner
// radius is 1 % of the diagonal plus 14 pixels scaled by the zoom. The outer x radius is
// mirrored into the scalar factor the module binds.
class BokehEllipseOverlay : public OnImageControl {
public:
    using P1 = OnImageParameter<1>::Ptr;
    using P2 = OnImageParameter<2>::Ptr;
    using Vecf = math::GenVec<float, 2>;

    BokehEllipseOverlay(const P2& centre, const P2& radii, const P2& outerRadii,
                        const P1& rotation);
    ~BokehEllipseOverlay() override { releaseGrab(); }

    void setCenterPosition(const Vecf& percentage);
    void setCenterPositionDefault(const Vecf& percentage);
    void setRadii(const Vecf& percentage);
    void setRadiiDefault(const Vecf& percentage);
    void setOuterRadius(float percentage);
    void setOuterRadiusDefault(float percentage);
    void setRotation(float percentage);
    void setRotationDefault(float percentage);

    OverlayParameterSignals<2> centerPositionSignals() { return signalsOf(ellipse_center_param_); }
    OverlayParameterSignals<2> radiiSignals() { return signalsOf(ellipse_radii_param_); }
    OverlayParameterSignals<1> outerRadiusSignals() {
        return signalsOf(outer_radius_factor_param_);
    }
    OverlayParameterSignals<1> rotationSignals() { return signalsOf(ellipse_rotation_param_); }

    void updateFromImage() override;
    void layoutChanged() override { updateRanges(); }

private:
    void updateRanges();

    P2 ellipse_center_param_;
    P2 ellipse_radii_param_;
    P2 outer_ellipse_radii_param_;
    P1 outer_radius_factor_param_;
    P1 ellipse_rotation_param_;
};

}  // namespace lumo::plugin_common

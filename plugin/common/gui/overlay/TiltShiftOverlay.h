#pragma once

#include "plugin/common/gui/overlay/OnImageControl.h"
#include "plugin/common/gui/overlay/OverlayParameterSignals.h"

namespace lumo::plugin_common {

// The band of the tilt-shift blur: a centre, a rotation, the half-width of the sharp band and
// the distance where the transition ends, both from the centre line. The control keeps the two
// distances at least a gap apart (0.5 % of the image diagonal, and never under 11 screen
// pixels) and within half the diagonal; its views draw and edit them.
class TiltShiftOverlay : public OnImageControl {
public:
    using P1 = OnImageParameter<1>::Ptr;
    using P2 = OnImageParameter<2>::Ptr;
    using Vecf = math::GenVec<float, 2>;

    TiltShiftOverlay(const P2& centre, const P1& innerDistance, const P1& outerDistance,
                     const P1& rotation);
    ~TiltShiftOverlay() override { releaseGrab(); }

    OverlayParameterSignals<2> centerConnector() { return signalsOf(_centre); }
    OverlayParameterSignals<1> innerDistanceConnector() { return signalsOf(_inner); }
    OverlayParameterSignals<1> outerDistanceConnector() { return signalsOf(_outer); }
    OverlayParameterSignals<1> rotationConnector() { return signalsOf(_rotation); }
    void setCenter(const Vecf& percentage);
    void setInnerDistance(float percentage);
    void setOuterDistance(float percentage);
    void setRotation(float percentage);
    void setCenterDefault(const Vecf& percentage) { _centre->SetDefaultPercentage(percentage); }
    void setInnerDistanceDefault(float percentage) { _inner->SetDefaultPercentage(percentage); }
    void setOuterDistanceDefault(float percentage) { _outer->SetDefaultPercentage(percentage); }
    void setRotationDefault(float percentage) { _rotation->SetDefaultPercentage(percentage); }

    // The smallest distance between the two edges, image pixels; 0 without a container.
    float minimumBandGap();

    void updateFromImage() override;
    // The gap's 11-pixel part depends on the zoom.
    void layoutChanged() override { updateLimits(); }

private:
    void updateBandLimits();
    void updateOuterLimits();
    void updateLimits();

    P2 _centre;
    P1 _inner;
    P1 _outer;
    P1 _rotation;
};

}  // namespace lumo::plugin_common

#pragma once

#include "plugin/common/gui/overlay/OnImageControl.h"
#include "plugin/common/gui/overlay/OverlayParameterSignals.h"

namespace lumo::plugin_common {

// A single rotation turned by its click-to-rotate view. Pointer moves pass through to the
// controls below it.
class DragToRotateOverlay : public OnImageControl {
public:
    explicit DragToRotateOverlay(const OnImageParameter<1>::Ptr& rotation);

    void setRotation(float percentage);
    void setRotationDefault(float percentage);
    OverlayParameterSignals<1> rotationSignals() { return signalsOf(rotation_); }

    // The rotation has no range that depends on the image.
    void updateFromImage() override {}
    bool mouseMoveResult(const Vec&) override { return false; }

private:
    OnImageParameter<1>::Ptr rotation_;
};

}  // namespace lumo::plugin_common

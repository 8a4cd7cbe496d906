#pragma once

#include "plugin/common/gui/overlay/blur_zoom_rotate_overlay.h"

namespace lumo::plugin_common {

// The zoom-and-rotate blur of the double exposure. While the centre or a circle is dragged it
// reports false, so the module can show the unblurred input, and true once the drag ends.
class DoubleExposureBlurOverlay : public BlurZoomRotateOverlay {
public:
    DoubleExposureBlurOverlay(const P2& centre, const P2& innerRadius, const P2& outerRadius,
                              const P1& rotateAngle, const P1& overlayRotation);
    ~DoubleExposureBlurOverlay() override { releaseGrab(); }

    util::Connection connectShowResultChanged(const util::Function1<void, bool>& slot) {
        return showResultChanged.connect(slot);
    }

private:
    util::Signal1<bool> showResultChanged;
};

}  // namespace lumo::plugin_common

/*
 * Tells listeners when to hide and show the blur result during an edit. The start of a change to
 * the centre or either radius emits false, its finish emits true.
 */
#include "plugin/common/gui/overlay/DoubleExposureBlurOverlay.h"

namespace lumo::plugin_common {

DoubleExposureBlurOverlay::DoubleExposureBlurOverlay(const P2& centre, const P2& innerRadius,
                                                     const P2& outerRadius, const P1& rotateAngle,
                                                     const P1& overlayRotation)
    : BlurZoomRotateOverlay(centre, innerRadius, outerRadius, rotateAngle, overlayRotation) {
    const P2 dragged[] = {centerpos_param_, inner_radius_param_, outer_radius_param_};
    for (const P2& p : dragged) {
        // Null parameters are skipped, and the rotation parameters are not connected, so changing
        // an angle emits nothing here.
        if (p) {
            p->ConnectValueChangeStarted([this] { showResultChanged.emit(false); });
        }
    }
    for (const P2& p : dragged) {
        if (p) {
            p->ConnectValueChangeFinished([this](const Vecf&) { showResultChanged.emit(true); });
        }
    }
}

}  // namespace lumo::plugin_common

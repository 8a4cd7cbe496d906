/*
 * Computes the widget state for one moment of a shrink-then-grow transition.
 */
#include "gui/ScaleAnimation.h"

namespace lumo::gui {

WidgetState ScaleAnimation::stateAt(const WidgetState& from, const WidgetState& to,
                                    double elapsed) const {
    const double f = elapsed / duration(elapsed);
    WidgetState s = to;
    const double cx = to.size.x / 2.0, cy = to.size.y / 2.0;
    s.transform = f < 0.5 ? from.transform : to.transform;
    s.transform.preTranslate(cx, cy);
    // At 0.125 s f is 0.25 and the scale 0.5; it reaches 0 at 0.25 s and 1 at 0.5 s.
    s.transform.preScale(f < 0.5 ? (0.5 - f) * 2.0 : (f - 0.5) * 2.0);
    s.transform.preTranslate(-cx, -cy);
    if (from.visible != to.visible) {
        s.color[3] = static_cast<float>(from.visible ? 1.0 - f : f);
        // A target being hidden would otherwise be invisible for the whole fade-out.
        s.visible = true;
    }
    return s;
}

}  // namespace lumo::gui

/*
 * Computes the state of a turning widget from f, the elapsed fraction of the duration. Both
 * animations start from the target state, narrow its width, add a perspective step about a
 * vertical edge at mid-height and blend the colour with grey. Whether the widget turns in or away
 * follows from to.visible. f is not clamped, so it is up to the caller to keep elapsed within a
 * non-zero duration.
 */
#include "gui/TurnAnimations.h"

#include <cmath>

namespace lumo::gui {

namespace {

const math::GenVec<float, 4> kGrey{0.5f, 0.5f, 0.5f, 0.0f};

math::GenVec<float, 4> blend(const math::GenVec<float, 4>& a, const math::GenVec<float, 4>& b,
                             double t) {
    math::GenVec<float, 4> out;
    for (int i = 0; i < 4; ++i) {
        out[i] = a[i] + static_cast<float>(t) * (b[i] - a[i]);
    }
    return out;
}

// translate(x, y) · P · translate(−x, −y) · t: the perspective step about (x, y) after t.
GuiTransform turned(const GuiTransform& t, double x, double y, bool positive, double distance) {
    GuiTransform out = t;
    out.postTranslate(-x, -y);
    out.postPerspectiveX(positive, distance);
    out.postTranslate(x, y);
    return out;
}

}  // namespace

WidgetState TurnCenterAnimation::stateAt(const WidgetState& from, const WidgetState& to,
                                         double elapsed) const {
    const double f = elapsed / _duration;
    const double h = to.size.y;
    WidgetState s = to;
    if (to.visible) {
        if (f < 0.5) {
            s.visible = false;
            return s;
        }
        // The width resumes at half, not at zero: with a width of 200, f = 0.5 gives 100 and f =
        // 0.75 gives 150.
        s.size.x = to.size.x * f;
        s.transform = turned(to.transform, 0.0, h / 2.0, true, std::exp(24.0 * (f - 0.5) + 2.0));
        s.color = blend(kGrey, to.color, std::sin((f - 0.5) * M_PI));
    } else if (f < 0.5) {
        const double w = (1.0 - f) * to.size.x;
        s.visible = true;
        s.size.x = w;
        s.transform = turned(to.transform, w, h / 2.0, false, std::exp((0.5 - f) * 24.0 + 2.0));
        s.color = blend(from.color, kGrey, std::sin(f * M_PI));
    }
    return s;
}

WidgetState TurnCubeAnimation::stateAt(const WidgetState& from, const WidgetState& to,
                                       double elapsed) const {
    const double f = elapsed / _duration;
    const double h = to.size.y;
    WidgetState s = to;
    s.visible = true;
    if (to.visible) {
        const double w = to.size.x * f;
        s.size.x = w;
        s.transform = turned(to.transform, 0.0, h / 2.0, true, std::exp(11.0 * f));
        // Keeps the right edge in place while the face widens: with a width of 200 and f = 0.25
        // the face is 50 wide and moves by 150.
        s.transform.postTranslate(to.size.x - w, 0.0);
        s.color = blend(kGrey, to.color, std::sin(f * M_PI / 2.0));
    } else {
        const double w = to.size.x * (1.0 - f);
        s.size.x = w;
        s.transform = turned(to.transform, w, h / 2.0, false, std::exp(11.0 * (1.0 - f)));
        s.color = blend(from.color, kGrey, std::sin(f * M_PI / 2.0));
    }
    return s;
}

}  // namespace lumo::gui

/*
 * Blends two widget states by the elapsed fraction of the duration. The transform gets a
 * correction on top of the plain blend, and the alpha takes visibility into account. The smooth
 * variant only remaps the time and leaves the blending to the linear one.
 */
#include "gui/LinearFadeAnimation.h"

#include <cmath>

namespace lumo::gui {

namespace {

using Vec = GuiTransform::Vec;

double columnLength(const GuiTransform::Linear& m, int column) {
    return std::hypot(m(0, column), m(1, column));
}

GuiTransform interpolate(const GuiTransform& from, const GuiTransform& to, double f) {
    GuiTransform::Matrix m;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            m(row, column) = from(row, column) + f * (to(row, column) - from(row, column));
        }
    }
    const GuiTransform plain(m);

    // The point both transforms map alike, when there is exactly one.
    const double a = from(0, 0) - to(0, 0), b = from(0, 1) - to(0, 1);
    const double c = from(1, 0) - to(1, 0), d = from(1, 1) - to(1, 1);
    const double det = a * d - b * c;
    // Without a single common point, as for a pure shift (det = 0), the element-wise blend is the
    // result.
    if (std::fabs(det) < 1e-10) {
        return plain;
    }
    const double tx = from(0, 2) - to(0, 2), ty = from(1, 2) - to(1, 2);
    // Solves from(p) = to(p). For the identity and a scale of 3 with shift (-20, -20), det is 4
    // and p is (10, 10).
    const Vec fixed((-d * tx + b * ty) / det, (c * tx - a * ty) / det);

    GuiTransform::Linear linear = plain.linearPart();
    const GuiTransform::Linear fromLinear = from.linearPart(), toLinear = to.linearPart();
    for (int column = 0; column < 2; ++column) {
        // Blending elements shortens the columns during a rotation: halfway through 90 degrees (1,
        // 0) becomes (0.5, 0.5), of length 0.71, and is stretched back to 1. A column of length 0,
        // as halfway through 180 degrees, has no direction to stretch and stays 0.
        const double wanted =
            (1.0 - f) * columnLength(fromLinear, column) + f * columnLength(toLinear, column);
        const double length = columnLength(linear, column);
        if (length > 0.0) {
            linear(0, column) *= wanted / length;
            linear(1, column) *= wanted / length;
        }
    }
    const Vec anchor = from.map(fixed);
    const Vec moved(linear(0, 0) * fixed.x + linear(0, 1) * fixed.y,
                    linear(1, 0) * fixed.x + linear(1, 1) * fixed.y);
    // The shift is chosen last, from the corrected linear part, so that the common point lands
    // exactly on its anchor.
    return GuiTransform(linear, Vec(anchor.x - moved.x, anchor.y - moved.y));
}

}  // namespace

WidgetState LinearFadeAnimation::stateAt(const WidgetState& from, const WidgetState& to,
                                         double elapsed) const {
    const double f = elapsed / _duration;
    const float g = static_cast<float>(f);
    WidgetState s;
    s.transform = interpolate(from.transform, to.transform, f);
    for (int i = 0; i < 4; ++i) {
        s.color[i] = from.color[i] + g * (to.color[i] - from.color[i]);
    }
    // A hidden end counts as alpha 0, replacing the value from the loop: from hidden to alpha 0.8,
    // a quarter of the way gives 0.2.
    const float alphaFrom = from.visible ? from.color[3] : 0.0f;
    const float alphaTo = to.visible ? to.color[3] : 0.0f;
    s.color[3] = alphaFrom + g * (alphaTo - alphaFrom);
    s.visible = from.visible || to.visible;
    s.size = Vec(from.size.x + f * (to.size.x - from.size.x),
                 from.size.y + f * (to.size.y - from.size.y));
    return s;
}

WidgetState SmoothFadeAnimation::stateAt(const WidgetState& from, const WidgetState& to,
                                         double elapsed) const {
    const double f = elapsed / _duration;
    // The base divides by the duration again, so the eased fraction is multiplied by it here: f =
    // 0.25 becomes 0.15625. The qualified call matters, as a virtual one would come back to this
    // method endlessly.
    return LinearFadeAnimation::stateAt(from, to, _duration * f * f * (3.0 - 2.0 * f));
}

}  // namespace lumo::gui

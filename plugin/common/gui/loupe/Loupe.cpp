/*
 * Sets the view's centre from image pixels or from fractions of the image, which are turned into
 * pixels first.
 */
#include "plugin/common/gui/loupe/Loupe.h"

namespace lumo::plugin_common {

Loupe::~Loupe() = default;

void Loupe::setCenter(const Vec& point) {
    // State 1 comes first: on a frozen loupe, setTargetPosition would record the point without
    // showing it.
    applyPinToolState(1);
    setTargetPosition(point);
}

void Loupe::setCenterNormalized(double fx, double fy) {
    if (!image()) {
        setCenter(Vec(0.0, 0.0));
        return;
    }
    const math::Vec2i size = image()->optimalSize();
    setCenter(Vec(size.x * fx, size.y * fy));
}

void Loupe::onResize() {
    sizeChanged.emit(size());
    LoupeBase::onResize();
}

}  // namespace lumo::plugin_common

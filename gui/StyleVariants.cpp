/*
 * Guards that change the canvas on construction and restore it on destruction, so nested guards
 * must end in reverse order of their creation.
 */
#include "gui/StyleVariants.h"

#include "gui/Canvas.h"

namespace lumo::gui {

DevicePixels::DevicePixels(Canvas& canvas, bool active) : _canvas(canvas), _active(active) {
    if (!_active) {
        return;
    }
    _scale = _canvas.transform().scale();
    // A zero or negative scale is replaced by 1, which keeps the divisions below finite.
    if (_scale.x <= 0.0 || _scale.y <= 0.0) {
        _scale = Style::Vec(1.0, 1.0);
    }
    _undo.postScale(1.0 / _scale.x, 1.0 / _scale.y);
    _canvas.pushTransform(_undo);
}

DevicePixels::~DevicePixels() {
    if (_active) {
        _canvas.popTransform();
    }
}

Style::Vec DevicePixels::toDevice(const Style::Vec& logical) const {
    // With a scale of 2 the undo transform halves, so its inverse maps (10, 5) to (20, 10).
    return _active ? _undo.inverse().map(logical) : logical;
}

ColorMultiplier::ColorMultiplier(Canvas& canvas, const Style::Color& color) : _canvas(canvas) {
    _canvas.pushColor(color);
}

ColorMultiplier::~ColorMultiplier() {
    _canvas.popColor();
}

RetinaHighlight::RetinaHighlight(Canvas& canvas, bool hasDoubleResolution)
    : _canvas(canvas), _active(styleDebugHighlight() && !hasDoubleResolution) {
    // The decision is stored so that the pop matches the push even if the switch changes
    // meanwhile.
    if (_active) {
        _canvas.pushColor(Style::Color(1.0f, 0.411f, 0.705f, 1.0f));
    }
}

RetinaHighlight::~RetinaHighlight() {
    if (_active) {
        _canvas.popColor();
    }
}

}  // namespace lumo::gui

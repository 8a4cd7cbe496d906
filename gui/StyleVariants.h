#pragma once

#include <map>
#include <utility>

#include "gui/GuiTransform.h"
#include "gui/Style.h"

namespace lumo::gui {

class Canvas;

// The variant of a table keyed by display scale factor that serves `factor`: the entry of that
// very factor (exact: drawn pixel for pixel), else the entry of factor 1 (scaled: drawn at its
// pixel size in logical units and enlarged by the canvas). Throws StyleException
// "Resource not found in map" when there is neither.
template <class Value>
std::pair<typename std::map<double, Value>::const_iterator, bool> selectByFactor(
    const std::map<double, Value>& variants, double factor) {
    auto found = variants.find(factor);
    if (found != variants.end()) {
        return {found, true};
    }
    found = variants.find(1.0);
    if (found != variants.end()) {
        return {found, false};
    }
    throw StyleException("Resource not found in map");
}

// While it lives, the canvas draws in device pixels: it pushes a transform that undoes the
// scale of the canvas's current transform, and maps logical positions to device positions.
// Inactive, it pushes nothing and maps positions unchanged.
class DevicePixels {
public:
    DevicePixels(Canvas& canvas, bool active);
    ~DevicePixels();
    DevicePixels(const DevicePixels&) = delete;
    DevicePixels& operator=(const DevicePixels&) = delete;

    Style::Vec toDevice(const Style::Vec& logical) const;
    // Device pixels per logical unit along each axis; (1, 1) when inactive.
    const Style::Vec& scale() const { return _scale; }

private:
    Canvas& _canvas;
    bool _active;
    Style::Vec _scale{1.0, 1.0};
    GuiTransform _undo;
};

// While it lives, the canvas colour is multiplied by `color`.
class ColorMultiplier {
public:
    ColorMultiplier(Canvas& canvas, const Style::Color& color);
    ~ColorMultiplier();
    ColorMultiplier(const ColorMultiplier&) = delete;
    ColorMultiplier& operator=(const ColorMultiplier&) = delete;

private:
    Canvas& _canvas;
};

// While it lives and the style debug highlight is on, images of a variant table without a
// factor-2 entry are tinted hot pink, whatever the canvas's scale.
class RetinaHighlight {
public:
    RetinaHighlight(Canvas& canvas, bool hasDoubleResolution);
    ~RetinaHighlight();
    RetinaHighlight(const RetinaHighlight&) = delete;
    RetinaHighlight& operator=(const RetinaHighlight&) = delete;

private:
    Canvas& _canvas;
    bool _active;
};

}  // namespace lumo::gui

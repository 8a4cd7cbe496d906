#pragma once

#include <cstdint>

#include "common/libs/stdlib/util/Signal.h"
#include "gui/Widget.h"

namespace lumo::plugin_common {

// The thin red line across the picture in the divide views: the original image shows on one
// side, the filtered one on the other. The user drags it with the left button; the preview
// mode keeps it inside the picture. A strip 5 units thick and as long as its parent, placed by
// a translation of its centre minus 2.5 along the axis it moves on.
class SplitLineWidget : public gui::Widget {
public:
    SplitLineWidget();

    // After every drag step.
    util::Signal0 moved;

    double centreCoordinate() const;
    // The centre should be a whole number; a fractional one is reported and still used.
    void setPosition(bool animate, double centre);
    // A vertical line moves along x, a horizontal one along y.
    void setVertical(bool vertical);
    bool isVertical() const { return _vertical; }
    // Stretches the line over its parent; nothing without one.
    void fitToParent();
    // Where the painted line starts along its length, from the next paint.
    void setStartOffset(int32_t offset);

    void paint(gui::Canvas& canvas) override;
    bool onMouseDown(const gui::MouseButtonEvent& event) override;
    bool onMouseUp(const gui::MouseButtonEvent& event) override;
    bool onDrag(const gui::MouseEvent& event) override;

private:
    bool _vertical = true;
    bool _ignoreDrag = false;
    int32_t _startOffset = 0;
};

}  // namespace lumo::plugin_common

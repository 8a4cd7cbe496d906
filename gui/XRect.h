#pragma once

#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/util/SharedPtr.h"

namespace lumo::imaging {
class Image;
}

namespace lumo::gui {

class Canvas;

// A frame image cut once into nine pieces along an inner rectangle, drawn stretched to any
// size: corners keep their size, edges stretch along one axis, the centre along both. Copies
// share the piece images.
class XRect {
public:
    using ImagePtr = util::SharedPtr<imaging::Image>;
    using Vec = math::GenVec<double, 2>;
    using Rect = math::GuiRect;

    // Nine null pieces and zero borders.
    XRect() = default;
    // `outerRect` and `innerRect` in the image's pixels. Limits are rounded to whole pixels and
    // kept within the image, so no piece reaches outside it.
    XRect(const ImagePtr& image, const Rect& outerRect, const Rect& innerRect, bool drawCenter);

    // Draws the pieces into `rect` with the borders scaled by `borderScale`; with `edgeFlags`
    // each piece tells the canvas which outer edges of the frame it lies on.
    void draw(Canvas& canvas, const Rect& rect, bool edgeFlags, double borderScale) const;
    // Null when empty or when row or column is greater than 2.
    ImagePtr piece(unsigned row, unsigned column) const;
    // Sets the draw parameters (1, 1, 1) on the first tile of every piece.
    void applyDrawParameters() const;

    const Vec& borderLeftTop() const { return _borderLeftTop; }
    const Vec& borderRightBottom() const { return _borderRightBottom; }

private:
    ImagePtr _pieces[3][3];
    Vec _borderLeftTop{0.0, 0.0};
    Vec _borderRightBottom{0.0, 0.0};
};

}  // namespace lumo::gui

/*
 * Paints a single-colour rectangle: `draw` shrinks the target by the margins, tints the stored
 * colour, then picks one of four canvas calls by outline width and corner radius.
 */
#include "gui/ColorDrawer.h"

#include "gui/Canvas.h"

namespace lumo::gui {

// Nothing is clamped: margins of 6 on both sides of a span from 0 to 10 give 6 to 4, an inverted
// rectangle.
Style::Rect insetBy(const Style::Rect& rect, const Margins& margins) {
    return Style::Rect(Style::Vec(rect.mins.x + margins.left, rect.mins.y + margins.top),
                       Style::Vec(rect.maxs.x - margins.right, rect.maxs.y - margins.bottom));
}

ColorDrawer::ColorDrawer(const ColorPtr& color, double cornerRadius, int outlineWidth,
                         const Margins& margins)
    : _color(color), _cornerRadius(cornerRadius), _outlineWidth(outlineWidth), _margins(margins) {}

void ColorDrawer::draw(Canvas& canvas, const DrawArgs& args) {
    const Style::Rect rect = insetBy(args.rect, _margins);
    // The product is a new value, so the shared colour stays untouched; `_color` must not be null.
    const Style::Color color = multiplied(*_color, args.tint);
    if (_outlineWidth == 0) {
        if (_cornerRadius > 0.0) {
            canvas.fillRoundedRect(rect, color, _cornerRadius);
        } else {
            canvas.fillRectGradient(rect, CornerColors{color, color, color, color});
        }
        return;
    }
    Pen pen;
    pen.color = color;
    pen.width = static_cast<double>(_outlineWidth);
    if (_cornerRadius > 0.0) {
        canvas.drawRoundedRect(rect, pen, _cornerRadius);
    } else {
        canvas.drawRect(rect, pen);
    }
}

}  // namespace lumo::gui

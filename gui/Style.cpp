#include "gui/Style.h"

#include "common/libs/stdlib/debug/Report.h"
#include "gui/Canvas.h"

namespace lumo::gui {

void Style::drawPart(Canvas& canvas, const Rect& rect, const String&, const String&,
                     const String&) {
    LUMO_FAIL("0");
    drawFallback(canvas, rect);
}

void Style::drawFallback(Canvas& canvas, const Rect& rect) {
    const CanvasColor red(1.0f, 0.0f, 0.0f, 1.0f);
    canvas.fillRectGradient(rect, CornerColors{red, red, red, red});
}

}  // namespace lumo::gui

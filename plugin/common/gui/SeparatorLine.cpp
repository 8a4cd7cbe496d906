/*
 * Chooses on each paint between the viewport's style and a gradient whose four corners share one
 * colour and so come out flat, while both one-argument constructors delegate to the default one
 * for the starting size and then store their own part or colour.
 */
#include "plugin/common/gui/SeparatorLine.h"

#include "gui/GenericViewport.h"
#include "gui/Style.h"

namespace lumo::plugin_common {

SeparatorLine::SeparatorLine() : Widget(false, 0.0, 0.0, 1.0, 1.0) {}

SeparatorLine::SeparatorLine(const String& stylePart) : SeparatorLine() {
    setStylePart(stylePart);
}

SeparatorLine::SeparatorLine(const gui::CanvasColor& color) : SeparatorLine() {
    _color = color;
}

void SeparatorLine::paint(gui::Canvas& canvas) {
    const Rect all(size());
    const util::SharedPtr<gui::Style> s =
        viewport() ? viewport()->style() : util::SharedPtr<gui::Style>();
    if (stylePart().length() > 0 && s) {
        s->drawPart(canvas, all, stylePart(), styleState(), String());
        return;
    }
    canvas.fillRectGradient(all, {_color, _color, _color, _color});
}

}  // namespace lumo::plugin_common

/*
 * Draws and measures text in one font, colour and wrap mode. Both paths look the font up through
 * the style first; painting then hands the inset rectangle to the canvas, while measuring runs
 * layoutText() itself and takes the extent of the resulting lines.
 */
#include "gui/TextDrawer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "gui/Canvas.h"
#include "gui/ColorDrawer.h"
#include "gui/TextLayout.h"

namespace lumo::gui {

TextDrawer::TextDrawer(Style* style, const String& fontId, int flags, const ColorPtr& color,
                       const Margins& margins, int wrapMode)
    : _style(style),
      _fontId(fontId),
      _flags(flags),
      _color(color),
      _margins(margins),
      _wrapMode(wrapMode) {}

void TextDrawer::draw(Canvas& canvas, const DrawArgs& args) {
    TextStyle style;
    style.font = _style->font(_fontId);
    // A missing font or empty text paints nothing and is not an error.
    if (!style.font || args.text.empty()) {
        return;
    }
    style.color = multiplied(*_color, args.tint);
    style.flags = _flags;
    canvas.drawTextWrapped(args.text, style, _wrapMode, insetBy(args.rect, _margins));
}

TextDrawer::Vec TextDrawer::size(const Vec& size, const String& text) {
    TextStyle style;
    style.font = _style->font(_fontId);
    if (!style.font) {
        return Vec(0.0, 0.0);
    }
    style.color = *_color;
    style.flags = _flags;
    std::vector<TextLine> lines;
    layoutText(Style::Rect(Vec(0.0, 0.0), size), text, style, _wrapMode, lines);
    if (lines.empty()) {
        return Vec(0.0, 0.0);
    }
    double width = 0.0;
    for (const TextLine& line : lines) {
        width = std::max(width, line.rect.width());
    }
    // Taking the height from the first line's top to the last one's bottom cancels any shift from
    // vertical alignment.
    return Vec(std::ceil(width), std::ceil(lines.back().rect.maxs.y - lines.front().rect.mins.y));
}

}  // namespace lumo::gui

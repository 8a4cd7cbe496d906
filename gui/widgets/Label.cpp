#include "gui/widgets/Label.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "gui/Canvas.h"
#include "gui/Style.h"

namespace lumo::gui {

Label::Label()
    : Label(String("Default", text::MrmStatic), TextColor(0.62f, 0.62f, 0.62f, 1.0f), 0, false,
            false) {}

Label::Label(const String& fontId, const TextColor& color, int textFlags, bool focusOnClick,
             bool acceptsClicks)
    : CaptionControl(focusOnClick, acceptsClicks),
      _fontId(fontId),
      _textFlags(textFlags),
      _color(color) {
    setAutoResize(true);
}

void Label::setFontName(const String& fontId) {
    _fontId = fontId;
    _font = Font::Ref();
    _pendingFont = Font::Ref();
    if (style()) {
        setFont(style()->font(fontId));
    }
}

void Label::setFont(const Font::Ref& font) {
    if (style()) {
        _font = font;
    } else {
        _pendingFont = font;
    }
    _fontId = String();
    updateAutoSize();
}

void Label::setColor(const TextColor& color) {
    _color = color;
    _colorName = String();
    repaint();
}

void Label::setColorName(const String& name) {
    _colorName = name;
    if (style()) {
        setColor(style()->color(name));
    }
}

Widget::Vec Label::preferredSize() {
    return preferredSizeFor(size());
}

Widget::Vec Label::preferredSizeFor(const Vec& bounds) {
    SizeCacheKey key;
    key.style = style().get();
    key.bounds = bounds;
    key.stylePart = stylePart();
    key.caption = caption();
    key.wrapMode = _wrapMode;
    key.font = _font.get();
    if (_cacheValid && key == _cacheKey) {
        return _cachedSize;
    }
    _cachedSize = measure(bounds);
    _cacheKey = key;
    _cacheValid = true;
    return _cachedSize;
}

Widget::Vec Label::measure(const Vec& bounds) {
    ++_measurements;
    if (!_font) {
        if (stylePart().empty()) {
            return Vec(0, 0);
        }
        return style() ? style()->partSize(stylePart(), bounds, caption()) : bounds;
    }
    if (_wrapMode == WrapWord) {
        TextStyle ts;
        ts.font = _font;
        // Laid out from the top-left corner, so that the right edges are the line widths (the
        // layout centres lines that carry no alignment).
        ts.flags = AlignLeft | AlignTop;
        std::vector<TextLine> lines;
        layoutText(math::GenRect<double>(0, 0, bounds.x, bounds.y), caption(), ts, _wrapMode,
                   lines);
        if (lines.empty()) {
            return Vec(0, 0);
        }
        double right = 0;
        for (const TextLine& l : lines) {
            right = std::max(right, l.rect.maxs.x);
        }
        return Vec(std::ceil(right), std::ceil(lines.back().rect.maxs.y));
    }
    const math::GenRect<double> b = _font->boundingBox(caption());
    Vec s(b.maxs.x - b.mins.x, b.maxs.y - b.mins.y);
    if (_wrapMode >= WrapFrontEllipsis && _wrapMode <= WrapWordEllipsis) {
        s.x = std::min(s.x, bounds.x);
    }
    return s;
}

void Label::paint(Canvas& canvas) {
    const Rect r(0, 0, width(), height());
    if (!stylePart().empty()) {
        if (style()) {
            style()->drawPart(canvas, r, stylePart(), styleState(), caption());
        }
        return;
    }
    // Without a font there is nothing to lay the text out with: the label stays empty.
    if (!_font) {
        return;
    }
    TextStyle ts;
    ts.font = _font;
    ts.color = _color;
    ts.flags = _textFlags;
    canvas.drawTextWrapped(caption(), ts, _wrapMode, r);
}

void Label::styleChanged() {
    if (!style()) {
        return;
    }
    if (_pendingFont) {
        _font = _pendingFont;
        _pendingFont = Font::Ref();
    } else if (!_fontId.empty()) {
        _font = style()->font(_fontId);
    }
    if (!_colorName.empty()) {
        _color = style()->color(_colorName);
    }
    updateAutoSize();
}

}  // namespace lumo::gui

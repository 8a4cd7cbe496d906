/*
 * Draws the coloured face, the wrapped text and the one-line entry of the back end's windows, with
 * one font family looked up by panelFont. That lookup can come back empty, so the font is tested
 * first and no text is drawn or measured without it. The entry field edits only the end of its
 * text: onChar goes through appended and onKeyDown through withoutLast, and both repaint before
 * emitting changed.
 */
#include "gui/mac/PanelWidgets.h"

#include <algorithm>
#include <string>
#include <vector>

#include "gui/Canvas.h"
#include "gui/Event.h"
#include "gui/FontManager.h"
#include "gui/TextLayout.h"

namespace lumo::gui {

namespace {

// Debian's default sans-serif face.
const char* const kPanelFamily = "DejaVu Sans";

using Rgba = math::GenColorRGBA<float>;

void outline(Canvas& canvas, const math::GenRect<double>& r, const Rgba& c) {
    Pen pen;
    pen.color = c;
    canvas.drawRect(r, pen);
}

}  // namespace

void fillPanelRect(Canvas& canvas, const math::GenRect<double>& r, const Rgba& c) {
    // Four equal corner colours make the gradient a solid fill.
    canvas.fillRectGradient(r, CornerColors{c, c, c, c});
}

Font::Ref panelFont(int size) {
    FontManager* manager = fontManager();
    if (!manager) {
        return Font::Ref();
    }
    return manager->getFont(text::FastString<char>(std::string(kPanelFamily)), size);
}

PanelFace::PanelFace(const Color& color) : Widget(false, true), _color(color) {}

void PanelFace::setColor(const Color& color) {
    _color = color;
    repaint();
}

void PanelFace::paint(Canvas& canvas) {
    fillPanelRect(canvas, Rect(0, 0, width(), height()), _color);
    // The base class paints after the fill, or the face would cover what it draws.
    Widget::paint(canvas);
}

PanelText::PanelText(const String& text, int size)
    : Widget(false, false), _text(text), _size(size) {}

void PanelText::setText(const String& text) {
    _text = text;
    repaint();
}

void PanelText::setColor(const Color& color) {
    _color = color;
    repaint();
}

// Shared by measure and paint, so that a measured size matches the lines drawn later.
TextStyle PanelText::textStyle() const {
    TextStyle style;
    style.font = panelFont(_size);
    style.color = _color;
    style.flags = AlignLeft | AlignTop;
    return style;
}

Widget::Vec PanelText::measure(const Vec& bounds) const {
    const TextStyle style = textStyle();
    std::vector<TextLine> lines;
    if (style.font && !_text.empty()) {
        layoutText(Rect(0, 0, bounds.x, bounds.y), _text, style, WrapWord, lines);
    }
    // Lines are laid out from 0, 0, so the furthest edges are the size: lines ending at 120 and 80
    // with bottoms at 14 and 28 give 120 by 28.
    Vec size(0.0, 0.0);
    for (const TextLine& line : lines) {
        size.x = std::max(size.x, line.rect.maxs.x);
        size.y = std::max(size.y, line.rect.maxs.y);
    }
    return size;
}

void PanelText::paint(Canvas& canvas) {
    const TextStyle style = textStyle();
    if (style.font && !_text.empty()) {
        canvas.drawTextWrapped(_text, style, WrapWord, Rect(0, 0, width(), height()));
    }
}

PanelTextField::PanelTextField(const String& text) : Widget(true, true), _text(text) {}

void PanelTextField::setText(const String& text) {
    _text = text;
    repaint();
}

PanelTextField::String PanelTextField::appended(const String& text, unsigned c) {
    std::string out = text.c_str();
    if (c < 0x20 || c == 0x7F || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        return text;
    }
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // The euro sign, 0x20AC, takes this branch and becomes E2 82 AC.
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    return String(out);
}

PanelTextField::String PanelTextField::withoutLast(const String& text) {
    std::string s = text.c_str();
    if (s.empty()) {
        return text;
    }
    auto continuation = [&s](size_t i) {
        return (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80;
    };
    // Back over at most three continuation bytes to the lead byte of the last character.
    size_t at = s.size() - 1;
    // For an ASCII letter and a euro sign, four bytes, this steps from index 3 to the lead byte at
    // 1, and the erase below leaves the letter.
    while (at > 0 && continuation(at) && s.size() - at < 4) {
        --at;
    }
    // A plain ASCII byte is no lead but stands last, so it is erased itself. An ASCII byte
    // followed by loose continuation bytes is kept and only the bytes after it go.
    const bool lead = static_cast<unsigned char>(s[at]) >= 0xC0;
    // Continuation bytes without their lead go as one broken character.
    s.erase(lead || at == s.size() - 1 ? at : at + 1);
    return String(s);
}

bool PanelTextField::onChar(unsigned codePoint) {
    const String next = appended(_text, codePoint);
    // An accepted character lengthens the text, so an equal text means it was refused and the
    // event is reported as not handled.
    if (next == _text) {
        return false;
    }
    _text = next;
    repaint();
    changed.emit();
    return true;
}

bool PanelTextField::onKeyDown(const KeyEvent& event) {
    if (event.keyCode != KcBackspace) {
        return false;
    }
    // Backspace is taken even when the text is empty, but then nothing changes and no signal goes
    // out.
    if (!_text.empty()) {
        _text = withoutLast(_text);
        repaint();
        changed.emit();
    }
    return true;
}

void PanelTextField::paint(Canvas& canvas) {
    const Rect r(0, 0, width(), height());
    fillPanelRect(canvas, r, Rgba(1.0f, 1.0f, 1.0f, 1.0f));
    outline(canvas, r, hasFocus() ? Rgba(0.2f, 0.4f, 0.9f, 1.0f) : Rgba(0.45f, 0.45f, 0.5f, 1.0f));
    TextStyle style;
    style.font = panelFont(12);
    style.color = Rgba(0.1f, 0.1f, 0.12f, 1.0f);
    style.flags = AlignLeft | AlignVCenter;
    if (style.font) {
        canvas.drawText(_text, style, Rect(4, 0, width() - 4, height()));
    }
}

}  // namespace lumo::gui

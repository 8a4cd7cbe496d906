#include "gui/Font.h"

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/text/utf.h"

namespace lumo::gui {

bool Font::hasGlyphs(const Utf8&) const {
    LUMO_FAIL_MSG("false", "this font cannot tell its glyphs");
    return false;
}

Font::Rect Font::boundingBox(const Utf8& text) const {
    return boundingBox(text::utf8_to_ucs4(text));
}

Font::Rect Font::boundingBox(const Utf16& text) const {
    return boundingBox(text::utf16_to_ucs4(text));
}

Font::Point Font::textAdvance(const Utf8& text) const {
    return textAdvance(text::utf8_to_ucs4(text));
}

Font::Point Font::textAdvance(const Utf16& text) const {
    return textAdvance(text::utf16_to_ucs4(text));
}

void Font::characterPositions(const Utf16& text, std::vector<Point>& positions) const {
    characterPositions(text::utf16_to_ucs4(text), positions);
}

size_t Font::charactersFitting(const Utf16& text, bool roundHalf, double maxWidth) const {
    return charactersFitting(text::utf16_to_ucs4(text), roundHalf, maxWidth);
}

void Font::drawText(Canvas& canvas, const Rect& rect, const Utf8& text, const Color& color,
                    int32_t flags) {
    drawText(canvas, rect, text::utf8_to_ucs4(text), color, flags);
}

void Font::drawText(Canvas& canvas, const Point& origin, const Utf8& text, const Color& color,
                    int32_t flags) {
    drawText(canvas, origin, text::utf8_to_ucs4(text), color, flags);
}

void Font::drawText(Canvas& canvas, const Rect& rect, const Utf16& text, const Color& color,
                    int32_t flags) {
    drawText(canvas, rect, text::utf16_to_ucs4(text), color, flags);
}

void Font::drawText(Canvas& canvas, const Point& origin, const Utf16& text, const Color& color,
                    int32_t flags) {
    drawText(canvas, origin, text::utf16_to_ucs4(text), color, flags);
}

}  // namespace lumo::gui

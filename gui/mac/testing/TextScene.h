/*
 * Draws a fixed scene of text on the given canvas, with fonts from the given manager. Single lines
 * go to set points through `drawText`; a table of boxes then drives `drawTextWrapped`, one wrap
 * mode for each box.
 */
#pragma once

#include "gui/Canvas.h"
#include "gui/TextLayout.h"
#include "gui/mac/FontMac.h"

namespace lumo::gui::testing {

// 220 x 140: one kerned text at three sizes; an underlined one with a character beyond U+FFFF
// and a combining accent; texts elided and wrapped into framed rectangles. `manager` knows
// DejaVu Sans.
inline void drawTextScene(Canvas& canvas, FontManagerMac& manager) {
    using Utf8 = text::FastString<char>;
    // `flags` select the font, such as underlining, while `align` is what lands in the style's own
    // `flags`.
    auto style = [&manager](int size, uint32_t flags = 0, int align = 5) {
        TextStyle s;
        s.font = manager.getFont(Utf8("DejaVu Sans", text::MrmStatic), size, flags);
        s.color = CanvasColor(0.1f, 0.1f, 0.15f, 1);
        s.flags = align;
        return s;
    };
    auto rect = [](double x0, double y0, double x1, double y1) {
        return math::GuiRect(math::GuiVec2(x0, y0), math::GuiVec2(x1, y1));
    };
    canvas.clear(CanvasColor(0.96f, 0.95f, 0.9f, 1));
    const Utf8 kerned("AVATAR Wave To", text::MrmStatic);
    canvas.drawText(kerned, style(11), 4, 14);
    canvas.drawText(kerned, style(16), 4, 34);
    canvas.drawText(kerned, style(24), 4, 62);
    // A hex escape runs on through any hex digits after it; the space and the "t" end the escapes
    // here.
    canvas.drawText(Utf8("Under \xf0\x90\x8c\x80 e\xcc\x81t\xc3\xa9", text::MrmStatic),
                    style(13, FontUnderline), 4, 82);
    Pen frame;
    frame.color = CanvasColor(0.6f, 0.6f, 0.7f, 1);
    const Utf8 longText("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", text::MrmStatic);
    const struct {
        math::GuiRect box;
        int mode;
        int align;
    } boxes[] = {
        {rect(4, 90, 104, 106), WrapBackEllipsis, 5},
        {rect(112, 90, 216, 106), WrapCenterEllipsis, 3 | 12},
        {rect(4, 110, 104, 136), WrapPathEllipsis, 5},
        {rect(112, 110, 216, 136), WrapWordEllipsis, 2 | 4},
    };
    for (const auto& b : boxes) {
        // The frame uses the same rectangle as the text, so text that leaves its box shows.
        canvas.drawRect(b.box, frame);
        // Wrapping by words needs spaces, and the path has none, so that mode gets a sentence.
        const Utf8 text = b.mode == WrapWordEllipsis
                              ? Utf8("Words wrap onto lines and the rest is cut", text::MrmStatic)
                              : longText;
        canvas.drawTextWrapped(text, style(10, 0, b.align), b.mode, b.box);
    }
}

}  // namespace lumo::gui::testing

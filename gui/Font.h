#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/math/GenColor.h"
#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"

namespace lumo::gui {

class Canvas;

// Style flags of a font request.
enum FontFlags : uint32_t {
    FontBold = 1,
    FontItalic = 2,
    FontUnderline = 4,
    FontBlurred = 8,
    FontNoSubpixel = 0x20,
};

// Alignment of texts: bits 0-1 horizontal, bits 2-3 vertical.
enum TextAlignment : int32_t {
    AlignLeft = 1,
    AlignRight = 2,
    AlignHCenter = 3,
    AlignHMask = 3,
    AlignTop = 4,
    AlignBottom = 8,
    AlignVCenter = 12,
    AlignVMask = 12,
};

// The abstract font through which all text is measured and drawn. Lengths are canvas units, y
// downwards; a text's origin is the pen start on the baseline of its first line. The UTF-32
// forms are the primary ones; the UTF-8 and UTF-16 forms convert and forward.
class Font {
public:
    using Ref = util::SharedPtr<Font>;
    using Utf8 = text::FastString<char>;
    using Utf16 = text::FastString<unsigned short>;
    using Utf32 = text::FastString<unsigned int>;
    using Rect = math::GenRect<double>;
    using Point = math::GenVec<double, 2>;
    using Color = math::GenColorRGBA<float>;

    Font() = default;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    virtual ~Font() = default;

    virtual double ascent() const { return 0; }
    virtual double descent() const { return 0; }
    virtual double capHeight() const { return 0; }
    virtual double leading() const { return 0; }
    virtual double underlinePosition() const { return 0; }
    virtual double underlineThickness() const { return 0; }
    // Whether a glyph exists for every code point of the text.
    virtual bool hasGlyphs(const Utf8& text) const;

    virtual Rect boundingBox(const Utf32& text) const = 0;
    virtual Rect boundingBox(const Utf8& text) const;
    virtual Rect boundingBox(const Utf16& text) const;
    // The pen position after the text: x the width of the last line, y its baseline offset.
    virtual Point textAdvance(const Utf32& text) const = 0;
    virtual Point textAdvance(const Utf8& text) const;
    virtual Point textAdvance(const Utf16& text) const;
    // Length + 1 pen positions.
    virtual void characterPositions(const Utf32& text, std::vector<Point>& positions) const = 0;
    virtual void characterPositions(const Utf16& text, std::vector<Point>& positions) const;
    // How many leading characters fit `maxWidth`; with `roundHalf` a character counts when
    // its first half fits.
    virtual size_t charactersFitting(const Utf32& text, bool roundHalf, double maxWidth) const = 0;
    virtual size_t charactersFitting(const Utf16& text, bool roundHalf, double maxWidth) const;

    virtual void drawText(Canvas& canvas, const Rect& rect, const Utf8& text, const Color& color,
                          int32_t flags);
    virtual void drawText(Canvas& canvas, const Point& origin, const Utf8& text, const Color& color,
                          int32_t flags);
    virtual void drawText(Canvas& canvas, const Rect& rect, const Utf16& text, const Color& color,
                          int32_t flags);
    virtual void drawText(Canvas& canvas, const Point& origin, const Utf16& text,
                          const Color& color, int32_t flags);
    virtual void drawText(Canvas& canvas, const Rect& rect, const Utf32& text, const Color& color,
                          int32_t flags) = 0;
    virtual void drawText(Canvas& canvas, const Point& origin, const Utf32& text,
                          const Color& color, int32_t flags) = 0;
};

// What the canvas's text operations take.
struct TextStyle {
    Font::Ref font;
    math::GenColorRGBA<float> color{0.0f, 0.0f, 0.0f, 1.0f};
    int32_t flags = 0;
};

}  // namespace lumo::gui

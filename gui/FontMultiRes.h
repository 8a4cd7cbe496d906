#pragma once

#include <map>
#include <memory>

#include "gui/FontManager.h"

namespace lumo::gui {

// A font that measures with its base font at the nominal size and draws with a variant made at
// the nominal size times the canvas's pixel scale, in a transform that cancels the canvas's
// scaling, so that glyph images land one to one on device pixels.
class FontMultiRes : public Font {
public:
    // Throws lumo::Exception when the inner manager makes no base font.
    FontMultiRes(FontManager* inner, const FontDescriptor& descriptor);

    double ascent() const override;
    double descent() const override;
    double capHeight() const override;
    double leading() const override;
    double underlinePosition() const override;
    double underlineThickness() const override;
    bool hasGlyphs(const Utf8& text) const override;

    using Font::boundingBox;
    using Font::characterPositions;
    using Font::charactersFitting;
    using Font::drawText;
    using Font::textAdvance;
    Rect boundingBox(const Utf32& text) const override;
    Point textAdvance(const Utf32& text) const override;
    void characterPositions(const Utf32& text, std::vector<Point>& positions) const override;
    size_t charactersFitting(const Utf32& text, bool roundHalf, double maxWidth) const override;
    void drawText(Canvas& canvas, const Rect& rect, const Utf32& text, const Color& color,
                  int32_t flags) override;
    void drawText(Canvas& canvas, const Point& origin, const Utf32& text, const Color& color,
                  int32_t flags) override;

    // The font that draws at `scale`: the base font at 1, else a variant made on first use;
    // empty when it cannot be made.
    Ref onScaleChanged(double scale);
    double height() const { return ascent() + descent(); }
    double lineHeight() const { return ascent() + descent() + leading(); }

private:
    // What the inner manager's release empties; the slot holds it weakly, so that a font gone
    // before the release is not reached.
    struct Fonts {
        Ref base;
        std::map<double, Ref> variants;
    };

    FontManager* _inner;
    FontDescriptor _descriptor;
    std::shared_ptr<Fonts> _fonts;
};

// The font manager that hands out multi-resolution fonts over the platform's manager, which it
// owns.
class FontManagerMultiRes : public FontManager {
public:
    explicit FontManagerMultiRes(FontManager* inner);
    ~FontManagerMultiRes() override;

    bool includeFontFile(const text::FastString<char>& path) override;
    Font::Ref createFont(const FontDescriptor& descriptor) override;

private:
    FontManager* _inner;
};

}  // namespace lumo::gui

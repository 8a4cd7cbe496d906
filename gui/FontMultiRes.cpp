#include "gui/FontMultiRes.h"

#include <cmath>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/util/Exception.h"
#include "gui/Canvas.h"
#include "gui/FontSingleGlyph.h"

namespace lumo::gui {

FontMultiRes::FontMultiRes(FontManager* inner, const FontDescriptor& descriptor)
    : _inner(inner), _descriptor(descriptor), _fonts(std::make_shared<Fonts>()) {
    _fonts->base = inner ? inner->createFont(descriptor) : Ref();
    if (!_fonts->base) {
        throw Exception("Could not load base font in FontMultiRes");
    }
    const std::weak_ptr<Fonts> fonts = _fonts;
    inner->releaseSignal().connect(util::Function0<void>([fonts] {
        if (const std::shared_ptr<Fonts> f = fonts.lock()) {
            f->variants.clear();
            f->base = Ref();
        }
    }));
}

// After the release the font answers neutral values and draws nothing.
double FontMultiRes::ascent() const {
    return _fonts->base ? _fonts->base->ascent() : 0;
}
double FontMultiRes::descent() const {
    return _fonts->base ? _fonts->base->descent() : 0;
}
double FontMultiRes::capHeight() const {
    return _fonts->base ? _fonts->base->capHeight() : 0;
}
double FontMultiRes::leading() const {
    return _fonts->base ? _fonts->base->leading() : 0;
}
double FontMultiRes::underlinePosition() const {
    return _fonts->base ? _fonts->base->underlinePosition() : 0;
}
double FontMultiRes::underlineThickness() const {
    return _fonts->base ? _fonts->base->underlineThickness() : 0;
}

bool FontMultiRes::hasGlyphs(const Utf8& text) const {
    return _fonts->base && _fonts->base->hasGlyphs(text);
}

Font::Rect FontMultiRes::boundingBox(const Utf32& text) const {
    return _fonts->base ? _fonts->base->boundingBox(text) : Rect();
}

Font::Point FontMultiRes::textAdvance(const Utf32& text) const {
    return _fonts->base ? _fonts->base->textAdvance(text) : Point(0, 0);
}

void FontMultiRes::characterPositions(const Utf32& text, std::vector<Point>& positions) const {
    if (_fonts->base) {
        _fonts->base->characterPositions(text, positions);
    } else {
        positions.assign(text.length() + 1, Point(0, 0));
    }
}

size_t FontMultiRes::charactersFitting(const Utf32& text, bool roundHalf, double maxWidth) const {
    return _fonts->base ? _fonts->base->charactersFitting(text, roundHalf, maxWidth) : 0;
}

void FontMultiRes::drawText(Canvas& canvas, const Rect& rect, const Utf32& text, const Color& color,
                            int32_t flags) {
    const auto* single = dynamic_cast<const FontSingleGlyph*>(_fonts->base.get());
    if (!single) {
        return;
    }
    drawText(canvas, single->textOrigin(rect, text, flags), text, color, flags);
}

void FontMultiRes::drawText(Canvas& canvas, const Point& origin, const Utf32& text,
                            const Color& color, int32_t flags) {
    if (!_fonts->base) {
        return;
    }
    const double s = canvas.pixelScale();
    const Point scale = canvas.transform().scale();
    GuiTransform cancel;
    cancel.postScale(1 / scale.x, 1 / scale.y);
    canvas.pushTransform(cancel);
    const Ref f = onScaleChanged(s);
    if (f) {
        f->drawText(canvas, Point(origin.x * scale.x, origin.y * scale.y), text, color, flags);
        canvas.popTransform();
        return;
    }
    LUMO_FAIL("f != Font::Ref()");
    canvas.popTransform();
    _fonts->base->drawText(canvas, origin, text, color, flags);
}

Font::Ref FontMultiRes::onScaleChanged(double scale) {
    if (scale == 0) {
        LUMO_FAIL("scale != 0");
        return Ref();
    }
    if (scale == 1.0) {
        return _fonts->base;
    }
    const auto found = _fonts->variants.find(scale);
    if (found != _fonts->variants.end()) {
        return found->second;
    }
    FontDescriptor scaled = _descriptor;
    scaled.size = int32_t(std::trunc(double(_descriptor.size) * scale));
    scaled.leadingOffset = int32_t(std::trunc(double(_descriptor.leadingOffset) * scale));
    const Ref variant = _fonts->base && _inner ? _inner->createFont(scaled) : Ref();
    if (!variant) {
        LUMO_LOGF(DEBUG,
                  "Could not create Higer/Lower resolution font with size %* Scale %* in "
                  "onScaleChanged") %
            _descriptor.size % scale;
        LUMO_LOGF(DEBUG, "Reverting back to normal font");
        return Ref();
    }
    _fonts->variants.emplace(scale, variant);
    return variant;
}

FontManagerMultiRes::FontManagerMultiRes(FontManager* inner) : _inner(inner) {}

FontManagerMultiRes::~FontManagerMultiRes() {
    if (_inner) {
        _inner->releaseFonts();
        delete _inner;
    }
}

bool FontManagerMultiRes::includeFontFile(const text::FastString<char>& path) {
    return _inner && _inner->includeFontFile(path);
}

Font::Ref FontManagerMultiRes::createFont(const FontDescriptor& descriptor) {
    try {
        return Font::Ref(new FontMultiRes(_inner, descriptor));
    } catch (const Exception& e) {
        LUMO_LOGF(TRACE, "FontManagerMultiRes::createFont(%*): failed with '%*'") %
            descriptor.family.c_str() % e.what();
        return Font::Ref();
    }
}

}  // namespace lumo::gui

#include "gui/FontSingleGlyph.h"

#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/text/UniCase.h"
#include "common/libs/stdlib/text/utf.h"
#include "gpu/DrawState.h"
#include "gpu/Renderer.h"
#include "gui/Canvas.h"

namespace lumo::gui {

namespace {

constexpr int kAtlasPage = 512;
constexpr int kAtlasFontSize = 50;

Font::Utf32 withX(const Font::Utf32& text) {
    Font::Utf32 out = text;
    const unsigned int x[] = {'x'};
    out += Font::Utf32(x, 1, text::MrmCopy);
    return out;
}

const CornerColors kWhite = {CanvasColor(1, 1, 1, 1), CanvasColor(1, 1, 1, 1),
                             CanvasColor(1, 1, 1, 1), CanvasColor(1, 1, 1, 1)};

}  // namespace

bool isClusterMark(unsigned int codePoint) {
    return text::isUniCombiningChar(codePoint);
}

bool isSpanningMark(unsigned int codePoint) {
    return text::isUniDoubleCombiningChar(codePoint);
}

FontManagerSingleGlyph::FontManagerSingleGlyph()
    : _atlas(new imaging::SmallImageAllocator(math::Vec2i(kAtlasPage, kAtlasPage))) {}

FontManagerSingleGlyph::~FontManagerSingleGlyph() {
    dropFonts();
    delete _atlas;
}

void FontManagerSingleGlyph::dropFonts() {
    clearFonts();
}

FontSingleGlyph::FontSingleGlyph(FontManagerSingleGlyph* manager, int32_t subPixelSteps)
    : _manager(manager), _atlas(manager ? &manager->atlas() : nullptr), _dispSteps(subPixelSteps) {
    if (_dispSteps < 1) {
        LUMO_FAIL("_dispSteps >= 1");
    }
}

bool FontSingleGlyph::hasGlyphs(const Utf8& text) const {
    const Utf32 wide = text::utf8_to_ucs4(text);
    for (unsigned int c : wide) {
        int32_t id = 0;
        if (!glyphIdForCodePoint(c, id)) {
            return false;
        }
    }
    return true;
}

bool FontSingleGlyph::renderCluster(const Utf32& cluster, GlyphInfo& out, double offset) {
    return !cluster.empty() && renderCodePoint(cluster[0], out, offset);
}

bool FontSingleGlyph::measureCluster(const Utf32& cluster, GlyphInfo& out, double offset) {
    return !cluster.empty() && measureCodePoint(cluster[0], out, offset);
}

bool FontSingleGlyph::renderGlyphId(int32_t, GlyphInfo&, double) {
    LUMO_FAIL_MSG("false", "this font cannot render glyph ids");
    return false;
}

bool FontSingleGlyph::shapeLine(const Utf32&, std::vector<int32_t>& glyphIds,
                                std::vector<Point>& advances, std::vector<Point>& positions,
                                std::vector<int32_t>& charIndices) {
    glyphIds.clear();
    advances.clear();
    positions.clear();
    charIndices.clear();
    LUMO_FAIL_MSG("false", "this font cannot shape lines");
    return false;
}

bool FontSingleGlyph::glyphIdForCodePoint(unsigned int, int32_t&) const {
    LUMO_FAIL_MSG("false", "this font has no glyph ids");
    return false;
}

imaging::Image::Ptr FontSingleGlyph::atlasImage(const GlyphInfo& info, bool& keep) const {
    keep = false;
    if (!info.imageData) {
        LUMO_FAIL("glyph.imageData");
        return imaging::Image::Ptr();
    }
    if (_atlas && _size <= kAtlasFontSize && info.imageData->width() <= kAtlasPage &&
        info.imageData->height() <= kAtlasPage) {
        imaging::Image::Ptr block = _atlas->allocate(info.imageData);
        if (block) {
            keep = true;
            return block;
        }
    }
    return imaging::Image::create(info.imageData);
}

template <class Key, class Measure, class Render>
FontSingleGlyph::GlyphRef FontSingleGlyph::cached(std::map<Key, size_t>& index, const Key& key,
                                                  int subPos, Measure measure,
                                                  Render render) const {
    if (subPos < 0 || subPos >= displacements()) {
        LUMO_FAIL("subPos >= 0 && subPos < displacements()");
        return GlyphRef();
    }
    const auto found = index.find(key);
    if (found != index.end() && _glyphs[found->second][subPos]) {
        return _glyphs[found->second][subPos];
    }
    const double offset = double(subPos) / _dispSteps;
    GlyphInfo info;
    measure(key, info, offset);
    // The glyph's record keeps no pixels; its image is rendered again when needed.
    info.imageData = util::SharedPtr<imaging::ImageData<uint8_t, 4>>();
    FontSingleGlyph* self = const_cast<FontSingleGlyph*>(this);
    const GlyphRef glyph(new Glyph(info, Glyph::Maker([self, key, offset, render](bool& keep) {
                                       GlyphInfo rendered;
                                       render(self, key, rendered, offset);
                                       return self->atlasImage(rendered, keep);
                                   })));
    size_t slot;
    if (found == index.end()) {
        slot = _glyphs.size();
        _glyphs.emplace_back(size_t(_dispSteps));
        index.emplace(key, slot);
    } else {
        slot = found->second;
    }
    _glyphs[slot][subPos] = glyph;
    return glyph;
}

FontSingleGlyph::GlyphRef FontSingleGlyph::glyphById(int32_t glyphId, double fraction) const {
    if (_dispSteps < 1) {
        return GlyphRef();
    }
    FontSingleGlyph* self = const_cast<FontSingleGlyph*>(this);
    const GlyphRef glyph = cached(
        _glyphIdIndex, glyphId, int(std::floor(_dispSteps * fraction)),
        [self](int32_t id, GlyphInfo& info, double offset) {
            return self->measureGlyphId(id, info, offset);
        },
        [](FontSingleGlyph* font, int32_t id, GlyphInfo& info, double offset) {
            return font->renderGlyphId(id, info, offset);
        });
    if (!glyph) {
        LUMO_FAIL("glyph");
    }
    return glyph;
}

FontSingleGlyph::GlyphRef FontSingleGlyph::glyphFor(const Utf32& cluster, double fraction) const {
    if (cluster.length() == 1 && cluster[0] == 9) {
        if (!_tabGlyph) {
            const unsigned int space[] = {' '};
            const GlyphRef spaceGlyph = glyphFor(Utf32(space, 1, text::MrmCopy), 0.0);
            if (!spaceGlyph) {
                LUMO_FAIL("spaceGlyph");
                return GlyphRef();
            }
            _tabGlyph = GlyphRef(new Glyph(*spaceGlyph));
            _tabGlyph->info().advance.x = 16.0;
        }
        return _tabGlyph;
    }
    if (cluster.empty() || _dispSteps < 1) {
        return GlyphRef();
    }
    const int subPos = int(std::floor(_dispSteps * fraction));
    FontSingleGlyph* self = const_cast<FontSingleGlyph*>(this);
    GlyphRef glyph;
    if (cluster.length() == 1) {
        glyph = cached(
            _codePointIndex, cluster[0], subPos,
            [self](unsigned int c, GlyphInfo& info, double offset) {
                return self->measureCodePoint(c, info, offset);
            },
            [](FontSingleGlyph* font, unsigned int c, GlyphInfo& info, double offset) {
                return font->renderCodePoint(c, info, offset);
            });
    } else {
        glyph = cached(
            _clusterIndex, cluster, subPos,
            [self](const Utf32& c, GlyphInfo& info, double offset) {
                return self->measureCluster(c, info, offset);
            },
            [](FontSingleGlyph* font, const Utf32& c, GlyphInfo& info, double offset) {
                return font->renderCluster(c, info, offset);
            });
    }
    if (!glyph) {
        LUMO_FAIL("glyph");
    }
    return glyph;
}

Font::Rect FontSingleGlyph::boundingBox(const Utf32& text) const {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    forEachGlyph(
        text,
        [&](size_t, const Utf32&, const Point& p, Glyph& glyph) {
            const GlyphInfo& info = glyph.info();
            const int gx0 = int(std::floor(p.x)) + info.bearingX;
            const int gx1 = gx0 + info.width;
            const int gy0 = int(std::floor(p.y)) + int(std::floor(-_ascent));
            const int gy1 = int(std::floor(p.y)) + int(std::ceil(_descent));
            x0 = std::min(x0, gx0);
            y0 = std::min(y0, gy0);
            x1 = std::max(x1, gx1);
            y1 = std::max(y1, gy1);
            x1 = std::max(x1, int(std::ceil(p.x + info.advance.x)));
        },
        nullptr, [](const Point&, const Point&) {});
    return Rect(Point(x0, y0), Point(x1, y1));
}

Font::Point FontSingleGlyph::textAdvance(const Utf32& text) const {
    Point at(0, 0);
    const size_t last = text.length();
    forEachGlyph(
        withX(text),
        [&](size_t index, const Utf32&, const Point& p, Glyph&) {
            if (index == last) {
                at = Point(std::trunc(p.x), std::trunc(p.y));
            }
        },
        nullptr, [](const Point&, const Point&) {});
    return at;
}

void FontSingleGlyph::characterPositions(const Utf32& text, std::vector<Point>& positions) const {
    positions.assign(text.length() + 1, Point(0, 0));
    std::vector<bool> set(positions.size(), false);
    forEachGlyph(
        withX(text),
        [&](size_t index, const Utf32&, const Point& p, Glyph&) {
            if (index >= positions.size()) {
                LUMO_FAIL("charIndex >= 0 && (size_t)charIndex < positions->size()");
                return;
            }
            positions[index] = p;
            set[index] = true;
        },
        nullptr, [](const Point&, const Point&) {});
    for (size_t i = 1; i < positions.size(); ++i) {
        if (!set[i]) {
            positions[i] = positions[i - 1];
        }
    }
}

size_t FontSingleGlyph::charactersFitting(const Utf32& text, bool roundHalf,
                                          double maxWidth) const {
    size_t result = 0;
    forEachGlyph(
        text,
        [&](size_t index, const Utf32&, const Point& p, Glyph& glyph) {
            const double advance = glyph.info().advance.x;
            if (p.x + advance <= maxWidth + (roundHalf ? advance / 2 : 0.0)) {
                result = index + 1;
            }
        },
        nullptr, [](const Point&, const Point&) {});
    return result;
}

Font::Point FontSingleGlyph::textOrigin(const Rect& r, const Utf32& text, int32_t flags) const {
    const Rect b = boundingBox(text);
    const Point c = r.center();
    double x;
    switch (flags & AlignHMask) {
        case AlignLeft:
            x = r.mins.x;
            break;
        case AlignRight:
            x = r.maxs.x - b.width();
            break;
        default:
            x = c.x - (b.mins.x + b.maxs.x) / 2;
            break;
    }
    x -= b.mins.x;
    if (b.mins.x < 0) {
        x -= 1;
    }
    double y;
    switch (flags & AlignVMask) {
        case AlignTop:
            y = r.mins.y + _ascent;
            break;
        case AlignBottom:
            y = r.maxs.y - _descent;
            break;
        default:
            y = c.y + _capHeight / 2;
            break;
    }
    return Point(x, y);
}

void FontSingleGlyph::drawText(Canvas& canvas, const Rect& rect, const Utf32& text,
                               const Color& color, int32_t flags) {
    drawText(canvas, textOrigin(rect, text, flags), text, color, flags);
}

void FontSingleGlyph::drawText(Canvas& canvas, const Point& origin, const Utf32& text,
                               const Color& color, int32_t) {
    const util::SharedPtr<gpu::Renderer> renderer = gpu::renderer();
    const uint32_t twoPassBits =
        gpu::Renderer::BlendFunctionSeparateBit | gpu::Renderer::BlendColorBit;
    const bool twoPass = renderer && (renderer->getSystemInfo() & twoPassBits) == twoPassBits;
    const GuiTransform t = canvas.transform();
    Point d = t.map(origin);
    d.y = std::floor(d.y + 0.5);
    const Point snapped = t.inverse().map(d);
    const float a = canvas.color().a * color.a;
    if (!twoPass) {
        drawGlyphs(canvas, gpu::BlendPremultipliedAlpha,
                   Color(color.r * a, color.g * a, color.b * a, a), text, snapped);
        return;
    }
    drawGlyphs(canvas, gpu::BlendMultiplyInverseSrcColor, Color(a, a, a, 0), text, snapped);
    drawGlyphs(canvas, gpu::BlendAddConstantAlpha, Color(color.r * a, color.g * a, color.b * a, a),
               text, snapped);
}

void FontSingleGlyph::drawGlyphs(Canvas& canvas, int32_t mode, const Color& color,
                                 const Utf32& text, const Point& origin) {
    if (text.empty()) {
        return;
    }
    const GuiTransform t = canvas.transform();
    const GuiTransform back = t.inverse();
    auto onGlyph = [&](size_t, const Utf32& cluster, const Point& p, Glyph&) {
        const Point d = t.map(p);
        const double ix = std::floor(d.x);
        const GlyphRef glyph = glyphFor(cluster, d.x - ix);
        if (!glyph) {
            return;
        }
        const GlyphInfo& info = glyph->info();
        const Point q0 = back.map(Point(ix + info.bearingX, d.y - info.bearingY));
        const Point q1 =
            back.map(Point(ix + info.bearingX + info.width, d.y - info.bearingY + info.height));
        const Rect quad(q0, q1);
        const int32_t saved = canvas.blendMode();
        canvas.setBlendMode(mode);
        canvas.pushColor(color);
        if (const imaging::Image::Ptr image = glyph->image()) {
            canvas.drawImageTiles(image, quad, false, kWhite, 1);
        } else {
            canvas.pushColor(CanvasColor(1, 0, 0, 0));
            canvas.drawImage(quad, kWhite, 15, imaging::Image::Ptr(), false, 1);
            canvas.popColor();
        }
        canvas.popColor();
        canvas.setBlendMode(saved);
    };
    auto onLine = [&](const Point& s, const Point& e) {
        if (!(_flags & FontUnderline)) {
            return;
        }
        const double thickness = std::floor(_underlineThickness + 0.5);
        Pen pen;
        pen.color = color;
        pen.width = thickness / canvas.pixelScale();
        Point ds = t.map(s);
        Point de = t.map(e);
        ds.y += _underlinePosition;
        de.y += _underlinePosition;
        const double m = std::fmod(thickness, 2.0);
        const double h = m > 0 && m <= 1 ? 0.5 : 0.0;
        ds.y = std::floor(ds.y - h + 0.5) + h;
        de.y = std::floor(de.y - h + 0.5) + h;
        const int32_t saved = canvas.blendMode();
        canvas.setBlendMode(mode);
        canvas.drawLine(pen, back.map(ds), back.map(de));
        canvas.setBlendMode(saved);
    };
    forEachGlyph(text, onGlyph, &origin, onLine);
}

}  // namespace lumo::gui

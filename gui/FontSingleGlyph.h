#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "common/libs/stdlib/util/Function.h"
#include "gui/Font.h"
#include "gui/FontManager.h"
#include "gui/Glyph.h"
#include "imaging/SmallImageAllocator.h"

namespace lumo::gui {

class FontSingleGlyph;

// One positioned glyph of a shaped line.
struct RunGlyph {
    int32_t charIndex = 0;
    int32_t glyphId = 0;
    math::GenVec<double, 2> position{0.0, 0.0};
    util::SharedPtr<Glyph> glyph;
};
using GlyphRun = std::vector<RunGlyph>;

// The manager of single-glyph fonts: owns the glyph atlas that all its fonts share.
class FontManagerSingleGlyph : public FontManager {
public:
    FontManagerSingleGlyph();
    ~FontManagerSingleGlyph() override;

    imaging::SmallImageAllocator& atlas() { return *_atlas; }

protected:
    // Fonts go before the atlas they draw from.
    void dropFonts();

private:
    imaging::SmallImageAllocator* _atlas;
};

// A font that draws every character cluster (a character and its combining marks) as one
// textured glyph image. The platform back end supplies metrics, kerning and glyph images
// through the hooks; this class walks texts, measures, caches glyphs with their sub-pixel
// variants in the shared atlas and draws them on the canvas.
class FontSingleGlyph : public Font {
public:
    using GlyphRef = util::SharedPtr<Glyph>;

    FontSingleGlyph(FontManagerSingleGlyph* manager, int32_t subPixelSteps);

    double ascent() const override { return _ascent; }
    double descent() const override { return _descent; }
    double capHeight() const override { return _capHeight; }
    double leading() const override { return _leading; }
    double underlinePosition() const override { return _underlinePosition; }
    double underlineThickness() const override { return _underlineThickness; }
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

    // Back-end hooks.
    virtual bool hasKerning() const = 0;
    virtual int roundedKerning(unsigned int previous, unsigned int codePoint) const = 0;
    virtual double kerning(unsigned int previous, unsigned int codePoint) const {
        return roundedKerning(previous, codePoint);
    }
    virtual bool renderCodePoint(unsigned int codePoint, GlyphInfo& out, double subPixelOffset) = 0;
    virtual bool renderCluster(const Utf32& cluster, GlyphInfo& out, double subPixelOffset);
    virtual bool measureCodePoint(unsigned int codePoint, GlyphInfo& out, double subPixelOffset) {
        return renderCodePoint(codePoint, out, subPixelOffset);
    }
    virtual bool measureCluster(const Utf32& cluster, GlyphInfo& out, double subPixelOffset);
    virtual bool glyphIdForCodePoint(unsigned int codePoint, int32_t& id) const;
    virtual bool renderGlyphId(int32_t glyphId, GlyphInfo& out, double subPixelOffset);
    virtual bool measureGlyphId(int32_t glyphId, GlyphInfo& out, double subPixelOffset) {
        return renderGlyphId(glyphId, out, subPixelOffset);
    }
    // Shapes one line into glyph ids with their advances, offsets from the pen and character
    // indices; the base has no shaper.
    virtual bool shapeLine(const Utf32& line, std::vector<int32_t>& glyphIds,
                           std::vector<Point>& advances, std::vector<Point>& positions,
                           std::vector<int32_t>& charIndices);

    // Shaped runs, one per line that could be shaped, from `origin` ((0, 0) when null).
    void layoutGlyphRuns(const Utf32& text,
                         const util::Function1<void, std::vector<GlyphRun>>& done,
                         const Point* origin);
    // `onGlyph`(character index, one-character text of the glyph id, position, glyph) for
    // every glyph of the runs.
    template <class OnGlyph>
    void forEachRunGlyph(OnGlyph onGlyph, const std::vector<GlyphRun>& runs) const;
    // Draws the runs; glyphs whose images overlap are composed into one image first.
    void drawGlyphRuns(const std::vector<GlyphRun>& runs, Canvas& canvas, const Color& color,
                       int32_t blendMode);
    GlyphRef glyphById(int32_t glyphId, double fraction) const;
    // Indices of the run's glyphs grouped by overlapping device ranges [start, end).
    static std::vector<std::vector<size_t>> groupOverlapping(const std::vector<int>& starts,
                                                             const std::vector<int>& ends);

    // Where the origin goes so that the text sits in the rectangle by the alignment flags.
    Point textOrigin(const Rect& rect, const Utf32& text, int32_t flags) const;
    int32_t displacements() const { return _dispSteps; }
    // Walks the text glyph by glyph from `origin` ((0, 0) when null): `onGlyph`(character
    // index, cluster, pen, glyph) for every glyph, `onLine`(start, end) at every line's end.
    template <class OnGlyph, class OnLine>
    void forEachGlyph(const Utf32& text, OnGlyph onGlyph, const Point* origin, OnLine onLine) const;
    // The glyph of a cluster at a sub-pixel fraction in [0, 1); null when there is none.
    GlyphRef glyphFor(const Utf32& cluster, double fraction) const;

    const text::FastString<char>& family() const { return _family; }
    int32_t size() const { return _size; }
    int32_t flags() const { return _flags; }

protected:
    text::FastString<char> _family;
    int32_t _size = 0;
    int32_t _flags = 0;
    double _ascent = 0;
    double _descent = 0;
    double _capHeight = 0;
    double _leading = 0;
    float _letterSpacing = 0.0f;
    double _underlinePosition = 0;
    double _underlineThickness = 0;

private:
    template <class Key, class Measure, class Render>
    GlyphRef cached(std::map<Key, size_t>& index, const Key& key, int subPos, Measure measure,
                    Render render) const;
    imaging::Image::Ptr atlasImage(const GlyphInfo& info, bool& keep) const;
    void drawGlyphs(Canvas& canvas, int32_t mode, const Color& color, const Utf32& text,
                    const Point& origin);

    FontManagerSingleGlyph* _manager;
    imaging::SmallImageAllocator* _atlas;
    mutable std::vector<std::vector<GlyphRef>> _glyphs;
    mutable GlyphRef _tabGlyph;
    int32_t _dispSteps;
    mutable std::map<unsigned int, size_t> _codePointIndex;
    mutable std::map<Utf32, size_t> _clusterIndex;
    mutable std::map<int32_t, size_t> _glyphIdIndex;
    util::SharedPtr<imaging::ImageData<uint8_t, 4>> _scratch;
    math::Recti _scratchRect;
};

template <class OnGlyph>
void FontSingleGlyph::forEachRunGlyph(OnGlyph onGlyph, const std::vector<GlyphRun>& runs) const {
    for (const GlyphRun& run : runs) {
        for (const RunGlyph& g : run) {
            const unsigned int id = unsigned(g.glyphId);
            if (g.glyph) {
                onGlyph(size_t(g.charIndex), Utf32(&id, 1, text::MrmCopy), g.position, *g.glyph);
            }
        }
    }
}

bool isClusterMark(unsigned int codePoint);
bool isSpanningMark(unsigned int codePoint);

template <class OnGlyph, class OnLine>
void FontSingleGlyph::forEachGlyph(const Utf32& text, OnGlyph onGlyph, const Point* origin,
                                   OnLine onLine) const {
    const bool kern = hasKerning();
    const Point start = origin ? *origin : Point(0, 0);
    Point pen = start;
    bool hasPrevious = false;
    unsigned int previous = 0;
    const float spacing = _letterSpacing * float(_size);
    for (size_t i = 0; i < text.length(); ++i) {
        const unsigned int c = text[i];
        if (c == 10) {
            onLine(Point(start.x, pen.y), pen);
            pen = Point(start.x, pen.y + _ascent + _descent + _leading);
            continue;
        }
        const size_t first = i;
        while (i + 1 < text.length() && isClusterMark(text[i + 1])) {
            ++i;
            if (isSpanningMark(text[i]) && i + 1 < text.length()) {
                ++i;
            }
        }
        const Utf32 cluster(text, first, i - first + 1);
        if (hasPrevious && kern) {
            pen.x += kerning(previous, c);
        }
        const GlyphRef glyph = glyphFor(cluster, 0.0);
        if (glyph) {
            onGlyph(first, cluster, pen, *glyph);
            pen.x += glyph->info().advance.x + double(spacing);
            hasPrevious = true;
            previous = c;
        }
    }
    onLine(Point(start.x, pen.y), pen);
}

}  // namespace lumo::gui
